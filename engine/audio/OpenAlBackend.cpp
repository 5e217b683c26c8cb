/*
 * Plays clips through OpenAL on a fixed pool of sources that callers address by index, from 0 to
 * SourceCount() - 1. Start sends a whole clip through a buffer that is uploaded once and cached,
 * or hands a streamed clip to StartStream, whose short queue lasts only while ServiceStreams keeps
 * refilling it. Whether a source's Stream holds a clip is the shared state that decides how
 * SetLooping, SetOffset and ServiceStreams treat that source, so Start and Release both clear it.
 * OpenAL calls act on the current context, which is why the methods that touch sources, buffers or
 * the listener call MakeCurrent first.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/core/Log.h"

#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace lex {

void OpenAlBackend::ContextDestroyer::operator()(ALCcontext* context) const {
    // OpenAL will not destroy a context that is current, so it is made not current first; another
    // backend's current context is left alone.
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}

// Builds the backend step by step and returns null at the first step it cannot do without. The
// early returns rely on the destructor coping with a half-built object: with no context it does
// nothing, and with no sources it skips deleting them.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName, int maxSources, float maxGain) {
    auto backend = std::make_unique<OpenAlBackend>(Key{});
    backend->_device.reset(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
    ALCdevice* device = backend->_device.get();
    if (!device) return nullptr;

    // The output limiter keeps many loud voices at once from clipping hard.
    std::vector<ALCint> attributes;
    // No voice sends to effect slots: none are used, and each send costs
    // every voice OpenAL Soft keeps (it keeps 256 whatever is asked) its filters.
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        // The attributes are pairs of a name and a value, so the two pushes belong together and
        // must stay in this order.
        attributes.push_back(ALC_MAX_AUXILIARY_SENDS);
        attributes.push_back(0);
    }
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
        attributes.push_back(ALC_OUTPUT_LIMITER_SOFT);
        attributes.push_back(ALC_TRUE);
    }
    // The list ends with a single zero; without it OpenAL would read past the end of the vector.
    attributes.push_back(0);
    backend->_context.reset(alcCreateContext(device, attributes.data()));
    if (!backend->_context || !alcMakeContextCurrent(backend->_context.get())) return nullptr;

    backend->_deviceName = deviceName.empty() ? "the default device" : deviceName;
    backend->_canDisconnect = alcIsExtensionPresent(device, "ALC_EXT_disconnect");
    // Unlike the alc query above, this one asks the current context, so it must come after the
    // context has been made current.
    backend->_floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
    // No Doppler shift: the game's clock of a voice assumes its pitch is the one set.
    alDopplerFactor(0.0f);
    // Gain is min / (min + rolloff * (distance - min)), with the distance held between min and
    // max. With min 2, max 10 and rolloff 1, a source 4 away plays at 2 / (2 + 2) = 0.5, and from
    // 10 outwards it stays at 0.2.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Clears any error left by the setup, so that the check in the loop sees only its own
    // alGenSources.
    alGetError();
    for (int i = 0; i < maxSources; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // The first refusal ends the loop and the pool keeps what it has, so SourceCount() may be
        // less than maxSources.
        if (alGetError() != AL_NO_ERROR) break;
        // OpenAL caps a source's gain at 1 unless told otherwise; this lets SetGain go as high as
        // maxGain.
        alSourcef(source, AL_MAX_GAIN, maxGain);
        backend->_sources.push_back(source);
    }
    alGetError();
    if (backend->_sources.empty()) return nullptr;
    // Keeps _streams parallel to _sources: the same index means the same voice in both. Neither
    // changes size after this.
    backend->_streams.resize(backend->_sources.size());
    return backend;
}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources are
// stopped, emptied and deleted before the stream and cached buffers. The context and device are
// members and go after this body has run.
OpenAlBackend::~OpenAlBackend() {
    if (!_context) return;
    MakeCurrent();
    for (ALuint source : _sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!_sources.empty()) alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
    for (Stream& stream : _streams) {
        // A zero first name means this source never streamed, so there is nothing to delete.
        if (stream.buffers[0] != 0) alDeleteBuffers(STREAM_BUFFERS, stream.buffers.data());
    }
    for (auto& [clip, cached] : _buffers) alDeleteBuffers(1, &cached.buffer);
}

// Without the disconnect extension there is no way to ask, so the device counts as connected.
bool OpenAlBackend::Connected() const {
    if (!_canDisconnect) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(_device.get(), ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
}

void OpenAlBackend::MakeCurrent() const {
    // Cheap when already current; matters only when two devices live at once (tests).
    if (alcGetCurrentContext() != _context.get()) alcMakeContextCurrent(_context.get());
}

// Reads and clears OpenAL's error flag even once a line has been logged. The flag may have been
// set by an earlier call that did not check, so what names the place where the error was noticed.
void OpenAlBackend::CheckError(const char* what) const {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR || _errorLogged) return;
    _errorLogged = true;  // one line is enough to find it; a flood helps nobody
    Log::Warning("OpenAL error 0x{:x} while {}", static_cast<unsigned>(error), what);
}

// Returns a new buffer holding the whole clip, or 0 when the clip is empty, too large or refused.
// Float samples go up as they are if the extension is there and are otherwise converted to 16
// bits.
ALuint OpenAlBackend::Upload(const AudioClip& clip) {
    bool stereo = clip.Channels() == 2;
    bool asFloat = clip.SampleFormat() == AudioClip::Format::Float32 && _floatBuffers;
    std::vector<std::int16_t> converted;
    const void* data = clip.Int16Samples().data();
    std::size_t bytes = clip.Int16Samples().size() * sizeof(std::int16_t);
    ALenum format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (asFloat) {
        data = clip.FloatSamples().data();
        bytes = clip.FloatSamples().size() * sizeof(float);
        format = stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    } else if (clip.SampleFormat() == AudioClip::Format::Float32) {
        converted.reserve(clip.FloatSamples().size());
        // Full scale 1.0 becomes 32767, and -0.5 becomes -16384, as lround rounds halves away from
        // zero.
        for (float v : clip.FloatSamples()) converted.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
        data = converted.data();
        bytes = converted.size() * sizeof(std::int16_t);
    }
    // alBufferData takes its size as a signed 32-bit count of bytes, so a larger clip would not
    // survive the cast.
    if (bytes == 0 || bytes > static_cast<std::size_t>(INT_MAX)) return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, data, static_cast<ALsizei>(bytes), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio clip '{}' could not be handed to the sound card; it plays silent", clip.Name());
        alDeleteBuffers(1, &buffer);
        alGetError();
        return 0;
    }
    return buffer;
}

// The cache is keyed by the clip's address but holds only a weak reference, so it keeps no clip
// alive. An address can be reused, so a hit counts only if the weak reference still leads to this
// very clip.
ALuint OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end()) {
        if (it->second.clip.lock() == clip) return it->second.buffer;
        // A new clip at the address of one that is gone.
        alDeleteBuffers(1, &it->second.buffer);
        _buffers.erase(it);
    }
    ALuint buffer = Upload(*clip);
    // A failed upload is not remembered, so the next Start of the clip tries again.
    if (buffer != 0) _buffers[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

void OpenAlBackend::Start(int source, const std::shared_ptr<const AudioClip>& clip, bool loop, float offsetSeconds) {
    MakeCurrent();
    ALuint id = _sources[static_cast<std::size_t>(source)];
    // OpenAL changes the buffer only of a source that is not playing, so the stop has to come
    // before either path attaches anything.
    alSourceStop(id);
    // From here the source counts as not streamed, until StartStream sets the clip again.
    _streams[static_cast<std::size_t>(source)].clip.reset();
    if (clip && clip->IsStreamed()) {
        StartStream(source, clip, loop, offsetSeconds);
        return;
    }
    ALuint buffer = clip ? BufferFor(clip) : 0;
    // Buffer 0 detaches whatever was there, so a clip that failed to upload leaves silence and not
    // the previous sound.
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    if (buffer == 0) return;
    alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // An offset given to a stopped source is applied when it starts.
    if (offsetSeconds > 0.0f) alSourcef(id, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(id);
    CheckError("starting a sound");
}

void OpenAlBackend::StartStream(int source, const std::shared_ptr<const AudioClip>& clip, bool loop,
                                float offsetSeconds) {
    ALuint id = _sources[static_cast<std::size_t>(source)];
    alSourcei(id, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
    Stream& stream = _streams[static_cast<std::size_t>(source)];
    // The six buffers are made on the source's first stream and kept for later ones, also across
    // Release.
    if (stream.buffers[0] == 0) alGenBuffers(STREAM_BUFFERS, stream.buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        stream.buffers.fill(0);
        Log::Warning("Audio clip '{}' could not be streamed; it plays silent", clip->Name());
        return;
    }
    stream.clip = clip;
    stream.loop = loop;
    // At 44100 Hz an offset of 1.5 s is frame 66150. A negative offset starts at 0 and one past
    // the end is held at Frames(), where Fill wraps a looping stream and gives a one-shot nothing.
    const double at = std::max(0.0, static_cast<double>(offsetSeconds)) * clip->SampleRate();
    stream.next = std::min(static_cast<std::size_t>(at), clip->Frames());
    // The stream loops itself, buffer by buffer; OpenAL would loop one buffer.
    alSourcei(id, AL_LOOPING, AL_FALSE);
    // Queues up to 6 * 0.25 = 1.5 s. A clip shorter than that uses fewer buffers, and the rest
    // stay out of the queue.
    for (ALuint buffer : stream.buffers) {
        if (!Fill(stream, buffer)) break;
        alSourceQueueBuffers(id, 1, &buffer);
    }
    alSourcePlay(id);
    CheckError("starting a streamed sound");
}

bool OpenAlBackend::Fill(Stream& stream, ALuint buffer) {
    const AudioClip& clip = *stream.clip;
    const auto channels = static_cast<std::size_t>(clip.Channels());
    // Rounded up to whole frames: 11025 at 44100 Hz, 5513 at 22050 Hz.
    const auto wanted = static_cast<std::size_t>(std::ceil(STREAM_BUFFER_SECONDS * clip.SampleRate()));
    // One scratch buffer serves all streams, since alBufferData copies the samples before it
    // returns.
    _chunk.resize(wanted * channels);
    std::size_t filled = 0;
    while (filled < wanted) {
        // For example, a looping clip of 15000 frames with next at 10000 and 11025 wanted gives
        // 5000 frames, wraps, then gives 6025 more and leaves next at 6025.
        if (stream.next >= clip.Frames()) {
            if (!stream.loop) break;
            stream.next = 0;  // the loop's end runs into its start inside one buffer
        }
        const std::size_t read = clip.ReadFrames(stream.next, wanted - filled, _chunk.data() + filled * channels);
        if (read == 0) break;  // the source came up short: play what there is
        stream.next += read;
        filled += read;
    }
    if (filled == 0) return false;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _chunk.data(),
                 static_cast<ALsizei>(filled * channels * sizeof(std::int16_t)), clip.SampleRate());
    return true;
}

void OpenAlBackend::ServiceStreams() {
    MakeCurrent();
    for (std::size_t i = 0; i < _streams.size(); ++i) {
        Stream& stream = _streams[i];
        if (!stream.clip) continue;
        ALuint id = _sources[i];
        ALint processed = 0;
        alGetSourcei(id, AL_BUFFERS_PROCESSED, &processed);
        // OpenAL hands back played buffers in the order they were queued. Each is refilled and put
        // at the back; when a one-shot has run out, Fill returns false and the buffer stays out,
        // so the queue drains and the source stops by itself.
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(id, 1, &buffer);
            if (Fill(stream, buffer)) alSourceQueueBuffers(id, 1, &buffer);
        }
        ALint queued = 0, state = AL_STOPPED;
        alGetSourcei(id, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        // A finished one-shot has nothing queued by now, which is what tells it from a stream that
        // was merely starved.
        if (queued > 0 && state == AL_STOPPED) alSourcePlay(id);  // it ran dry: go on from where the queue is
    }
    CheckError("streaming a sound");
}

// Detaching the buffer matters as well as stopping: a buffer cannot be deleted while a source
// holds it.
void OpenAlBackend::Release(int source) {
    MakeCurrent();
    ALuint id = _sources[static_cast<std::size_t>(source)];
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    _streams[static_cast<std::size_t>(source)].clip.reset();
    CheckError("stopping a sound");
}

// Asks OpenAL itself, so a starved stream reads as not sounding until ServiceStreams starts it
// again.
bool OpenAlBackend::IsSounding(int source) const {
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(_sources[static_cast<std::size_t>(source)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::SetGain(int source, float gain) {
    MakeCurrent();
    alSourcef(_sources[static_cast<std::size_t>(source)], AL_GAIN, gain);
}

void OpenAlBackend::SetPitch(int source, float pitch) {
    MakeCurrent();
    alSourcef(_sources[static_cast<std::size_t>(source)], AL_PITCH, pitch);
}

void OpenAlBackend::SetLooping(int source, bool loop) {
    MakeCurrent();
    Stream& stream = _streams[static_cast<std::size_t>(source)];
    if (stream.clip) {
        // Buffers already queued keep what they hold, up to 1.5 s ahead.
        stream.loop = loop;  // the next refill wraps to the start, or stops at the end
        return;
    }
    alSourcei(_sources[static_cast<std::size_t>(source)], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetOffset(int source, float seconds) {
    MakeCurrent();
    Stream& stream = _streams[static_cast<std::size_t>(source)];
    if (stream.clip) {
        // Start takes the clip by reference and resets stream.clip, so a copy is needed to keep
        // the clip alive and the reference good.
        const std::shared_ptr<const AudioClip> clip = stream.clip;
        Start(source, clip, stream.loop, seconds);
        return;
    }
    alSourcef(_sources[static_cast<std::size_t>(source)], AL_SEC_OFFSET, seconds);
    CheckError("moving a sound's play position");
}

void OpenAlBackend::SetPlacement(int source, bool spatial, const Vec3& position, float minDistance, float maxDistance) {
    MakeCurrent();
    ALuint id = _sources[static_cast<std::size_t>(source)];
    // A 2D sound sits at the listener's own position and has no rolloff, so the distances set
    // below have no effect on it.
    alSourcei(id, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    Vec3 at = spatial ? position : Vec3(0.0f);
    alSource3f(id, AL_POSITION, at.x, at.y, at.z);
    alSourcef(id, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
    alSourcef(id, AL_REFERENCE_DISTANCE, minDistance);
    alSourcef(id, AL_MAX_DISTANCE, maxDistance);
    CheckError("placing a sound");
}

void OpenAlBackend::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    MakeCurrent();
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    // OpenAL takes both directions in one array, forward first and then up.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    CheckError("placing the listener");
}

// Only clips whose last owner has gone lose their buffer; one still held elsewhere keeps its
// upload for the next Start.
void OpenAlBackend::PurgeBuffers() {
    MakeCurrent();
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.buffer);
        // Empties the error flag so that a later CheckError does not report this deletion under
        // another name.
        alGetError();
        it = _buffers.erase(it);
    }
}

}  // namespace lex
