#pragma once
// The OpenAL side of the audio device: one device and context, a fixed pool
// of sources and the buffers cached per clip, all owned here and released in
// the destructor. A streamed clip gets no buffer of its own: its source plays
// a short queue of small buffers, refilled from the clip once a frame
// (ServiceStreams), so only a second or two of it is ever with OpenAL. Only
// engine/audio includes this header, so the rest of the program never sees
// OpenAL.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lex {

class OpenAlBackend {
public:
    // A stream is queued this far ahead of where it plays: longer than any
    // frame the clock lets pass (a third of a second).
    static constexpr int STREAM_BUFFERS = 6;
    static constexpr float STREAM_BUFFER_SECONDS = 0.25f;

    // Opens the named device (empty: the default one) with up to maxSources
    // sources whose gain may reach maxGain. Returns null when no device or
    // context can be had.
    static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName, int maxSources, float maxGain);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    explicit OpenAlBackend(Key) {}

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;
    ~OpenAlBackend();

    int SourceCount() const { return static_cast<int>(_sources.size()); }
    const std::string& DeviceName() const { return _deviceName; }
    // False once the device has gone away (unplugged headset and the like).
    bool Connected() const;

    // Starts clip on a source from offsetSeconds. A clip that cannot be
    // uploaded leaves the source quiet.
    void Start(int source, const std::shared_ptr<const AudioClip>& clip, bool loop, float offsetSeconds);
    // Stops the source and lets go of its buffer.
    void Release(int source);
    bool IsSounding(int source) const;

    void SetGain(int source, float gain);
    void SetPitch(int source, float pitch);
    void SetLooping(int source, bool loop);
    void SetOffset(int source, float seconds);
    // Spatial sources sit at position in the world with the given falloff;
    // the others play relative to the listener, as 2D sounds.
    void SetPlacement(int source, bool spatial, const Vec3& position, float minDistance, float maxDistance);
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);

    // Once a frame: tops up the queues of streamed clips, and starts again a
    // stream that ran dry while a frame took long.
    void ServiceStreams();
    // Deletes the buffers of clips nobody holds any more.
    void PurgeBuffers();
    std::size_t CachedBuffers() const { return _buffers.size(); }

private:
    struct DeviceCloser {
        void operator()(ALCdevice* device) const { alcCloseDevice(device); }
    };
    struct ContextDestroyer {
        void operator()(ALCcontext* context) const;
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    struct Stream {
        std::shared_ptr<const AudioClip> clip;  // null: the source plays a whole buffer, or nothing
        std::array<ALuint, STREAM_BUFFERS> buffers{};
        std::size_t next = 0;  // the next frame to queue
        bool loop = false;
    };

    void StartStream(int source, const std::shared_ptr<const AudioClip>& clip, bool loop, float offsetSeconds);
    // Fills buffer with the stream's next frames; false when a one-shot has nothing left.
    bool Fill(Stream& stream, ALuint buffer);
    void MakeCurrent() const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    ALuint Upload(const AudioClip& clip);
    void CheckError(const char* what) const;

    // Declared in this order so the context goes before the device.
    std::unique_ptr<ALCdevice, DeviceCloser> _device;
    std::unique_ptr<ALCcontext, ContextDestroyer> _context;
    std::string _deviceName;
    bool _canDisconnect = false;
    bool _floatBuffers = false;
    std::vector<ALuint> _sources;
    std::vector<Stream> _streams;  // one per source
    std::vector<std::int16_t> _chunk;
    std::map<const AudioClip*, CachedBuffer> _buffers;
    mutable bool _errorLogged = false;
};

}  // namespace lex
