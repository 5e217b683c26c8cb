/*
 * Converts between WAV bytes and AudioClip, in memory or on disk. Reading goes through FindChunks,
 * which checks the chunk sizes and has ParseFormat vet the format; DecodeSamples then relies on
 * that format without checking it again. Open looks only at the head of a file and streams 16-bit
 * PCM from disk, while other encodings, or a head that does not reach far enough, go through
 * ReadWhole and Decode. Writing builds a header with Header and adds samples with AppendFrames, at
 * once in Encode and piece by piece in Write. Load failures come back as a null clip with a text.
 */
#include "engine/audio/WavFile.h"

#include "engine/audio/WavStream.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

namespace lex {
namespace {

constexpr std::uint16_t TAG_PCM = 1;
constexpr std::uint16_t TAG_FLOAT = 3;
constexpr std::uint16_t TAG_EXTENSIBLE = 0xFFFE;
// The tail shared by the sub-format GUIDs of WAVE_FORMAT_EXTENSIBLE; the
// first two bytes carry the plain format tag.
constexpr std::array<std::uint8_t, 14> GUID_TAIL = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// WAV numbers are little-endian, and building them from shifts gives the same value on any host:
// bytes 0x44 0xAC give 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, so a shorter name needs its padding: the format chunk is "fmt "
// with the space.
bool Tag(const std::uint8_t* p, const char* fourcc) { return std::memcmp(p, fourcc, 4) == 0; }

// What DecodeSamples needs to step through the data. After ParseFormat succeeds, blockAlign is the
// bytes of one frame, that is one sample for every channel, and is above zero, so it can be
// divided by.
struct Format {
    std::uint16_t tag = 0;  // TAG_PCM or TAG_FLOAT once resolved
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;  // container size of one sample
    int blockAlign = 0;
};

AudioClipLoad Fail(const std::string& name, const std::string& why) {
    return {nullptr, fmt::format("WAV '{}': {}", name, why)};
}

// Parses the fmt chunk; returns an error text, empty when the format is usable.
std::string ParseFormat(std::span<const std::uint8_t> chunk, Format& f) {
    // 16 bytes is the plain PCM layout; the fields below sit at fixed offsets inside it.
    if (chunk.size() < 16) return "the format chunk is too short";
    const std::uint8_t* p = chunk.data();
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // Capped at the largest int so that a huge rate does not turn negative; the range check below
    // then rejects it with a sensible number.
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(U32(p + 4), 0x7FFFFFFF));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == TAG_EXTENSIBLE) {
        // The extension needs 16 bytes of plain fields, 2 for its own size and 22 of content, 40
        // in all. The sub-format starts at 24, and its 14-byte tail runs from 26 to the end.
        if (chunk.size() < 40 || U16(p + 16) < 22) return "the extensible format chunk is too short";
        if (std::memcmp(p + 26, GUID_TAIL.data(), GUID_TAIL.size()) != 0) return "unknown sub-format";
        // From here on the tag is the real encoding, so the checks below treat extensible and
        // plain files alike.
        f.tag = U16(p + 24);
    }
    if (f.tag != TAG_PCM && f.tag != TAG_FLOAT) return fmt::format("unsupported encoding (format tag {})", f.tag);
    if (f.channels < 1 || f.channels > AudioClip::MAX_CHANNELS)
        return fmt::format("{} channels (only mono and stereo are played)", f.channels);
    if (f.sampleRate < AudioClip::MIN_SAMPLE_RATE || f.sampleRate > AudioClip::MAX_SAMPLE_RATE)
        return fmt::format("unusable sample rate {} Hz", f.sampleRate);
    bool pcmBits = f.tag == TAG_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool floatBits = f.tag == TAG_FLOAT && (f.bits == 32 || f.bits == 64);
    if (!pcmBits && !floatBits) return fmt::format("unsupported sample size of {} bits", f.bits);
    // Decoding steps by sample size but counts by block, so the two have to agree: 2 channels of
    // 16 bits need a block of 4.
    if (f.blockAlign != f.channels * f.bits / 8)
        return fmt::format("block size {} does not match {} channels of {} bits", f.blockAlign, f.channels, f.bits);
    return {};
}

// Decodes one sample that does not fit 16 bits. It relies on ParseFormat having narrowed the
// choice to 32- and 64-bit float and 24- and 32-bit PCM, so each test only has to rule out one
// case. Integers are divided by 2^31, which puts them in [-1, 1).
float DecodeWide(const std::uint8_t* p, const Format& f) {
    if (f.tag == TAG_FLOAT && f.bits == 32) {
        std::uint32_t u = U32(p);
        float v;
        // U32 has already put the bytes in host order, so copying the bits gives the float without
        // breaking aliasing rules.
        std::memcpy(&v, &u, sizeof v);
        return v;
    }
    if (f.tag == TAG_FLOAT) {
        std::uint64_t u = U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
        double v;
        std::memcpy(&v, &u, sizeof v);
        return static_cast<float>(v);
    }
    if (f.bits == 24) {
        // The three bytes go into the top of the 32-bit value, so the sign bit lands in place: FF
        // FF FF becomes -256, and -256 / 2^31 is the smallest negative 24-bit step.
        std::int32_t v = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<std::uint32_t>(p[2]) << 24));
        return static_cast<float>(v / 2147483648.0);
    }
    return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
}

AudioClipLoad DecodeSamples(std::span<const std::uint8_t> data, const Format& f, const std::string& name) {
    std::size_t bytesPerSample = static_cast<std::size_t>(f.bits / 8);
    // Counts whole frames only. Ten bytes of 16-bit stereo give 10 / 4 = 2 frames, so 4 samples,
    // and the last two bytes are ignored.
    std::size_t count = (data.size() / static_cast<std::size_t>(f.blockAlign)) * static_cast<std::size_t>(f.channels);
    if (count == 0) return Fail(name, "it holds no samples");
    const std::uint8_t* p = data.data();
    // 8- and 16-bit PCM stays in 16-bit integers, which hold it exactly and take half the memory
    // of floats.
    if (f.tag == TAG_PCM && f.bits <= 16) {
        std::vector<std::int16_t> samples(count);
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (std::size_t i = 0; i < count; ++i, p += bytesPerSample)
            samples[i] = f.bits == 8 ? static_cast<std::int16_t>((p[0] - 128) << 8) : static_cast<std::int16_t>(U16(p));
        return {AudioClip::FromInt16(name, std::move(samples), f.channels, f.sampleRate), {}};
    }
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i, p += bytesPerSample) samples[i] = DecodeWide(p, f);
    return {AudioClip::FromFloat(name, std::move(samples), f.channels, f.sampleRate), {}};
}

// Writes the low byte first and drops everything above 16 bits, whatever the byte order of the
// host.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* fourcc) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(fourcc[i]));
}

}  // namespace

namespace {

// What FindChunks learnt. An empty error with the format or data still absent means the head ended
// too soon, not that the file is bad. dataOffset counts from the start of the file, so it also
// serves for seeking.
struct Layout {
    std::optional<Format> format;
    std::size_t dataOffset = 0;
    std::size_t dataBytes = 0;
    bool hasData = false;
    std::string error;
};

// Walks the chunks in head, the first bytes of a file of fileBytes bytes,
// until both the format and the data chunk are found. Sizes are checked
// against the whole file, so a cut-off data chunk is caught even when only
// the head has been read.
Layout FindChunks(std::span<const std::uint8_t> head, std::uint64_t fileBytes) {
    Layout layout;
    if (head.size() < 12 || !Tag(head.data(), "RIFF") || !Tag(head.data() + 8, "WAVE")) {
        layout.error = "not a RIFF/WAVE file";
        return layout;
    }
    std::size_t pos = 12;
    // Needing a full 8-byte chunk header in the head also keeps the subtraction for left from
    // wrapping below zero. Chunks that are neither format nor data are stepped over, and of
    // repeated ones the first counts.
    while (pos + 8 <= head.size() && !(layout.format && layout.hasData)) {
        const std::uint8_t* header = head.data() + pos;
        std::size_t size = U32(header + 4);
        std::uint64_t left = fileBytes - pos - 8;
        if (size > left) {
            // A cut-off data chunk is the common way a file ends up truncated.
            layout.error = fmt::format("chunk '{}' claims {} bytes but only {} remain (truncated file?)",
                                       std::string(reinterpret_cast<const char*>(header), 4), size, left);
            return layout;
        }
        if (Tag(header, "fmt ") && !layout.format) {
            if (pos + 8 + size > head.size()) break;  // beyond the head: the caller reads the whole file
            Format f;
            std::string why = ParseFormat(head.subspan(pos + 8, size), f);
            if (!why.empty()) {
                layout.error = why;
                return layout;
            }
            layout.format = f;
        } else if (Tag(header, "data") && !layout.hasData) {
            // Only the position is noted, since the samples themselves may lie far beyond the
            // head.
            layout.hasData = true;
            layout.dataOffset = pos + 8;
            layout.dataBytes = size;
        }
        pos += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (layout.format && layout.hasData) return layout;
    // A chunk is known to be absent only if the head was the entire file; otherwise the caller has
    // to look further.
    if (head.size() == fileBytes) layout.error = layout.format ? "no data chunk" : "no format chunk";
    return layout;
}

// The whole file in memory, the clip named name.
AudioClipLoad ReadWhole(const std::string& path, const std::string& name) {
    // Opening at the end makes tellg give the size, which is checked against the limit before any
    // memory is taken for it.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(path, "cannot open the file");
    std::streamoff size = in.tellg();
    if (size < 0) return Fail(path, "cannot read the file");
    if (static_cast<std::uint64_t>(size) > WavFile::MAX_FILE_BYTES)
        return Fail(path, fmt::format("the file is larger than {} bytes", WavFile::MAX_FILE_BYTES));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail(path, "cannot read the file");
    return WavFile::Decode(bytes, name);
}

}  // namespace

AudioClipLoad WavFile::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    // The head is the whole file here, so an empty error means both chunks were found and the
    // format can be dereferenced below.
    const Layout layout = FindChunks(bytes, bytes.size());
    if (!layout.error.empty()) return Fail(name, layout.error);
    return DecodeSamples(bytes.subspan(layout.dataOffset, layout.dataBytes), *layout.format, name);
}

// Opens a clip for playing, named after its path if name is empty. The head is enough to decide: a
// 16-bit file whose format and data headers both lie within it is streamed, while one with a large
// chunk in front of them is read whole.
AudioClipLoad WavFile::Open(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(path, "cannot open the file");
    const std::streamoff size = in.tellg();
    if (size < 0) return Fail(path, "cannot read the file");
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::streamoff>(size, HEAD_BYTES)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
        return Fail(path, "cannot read the file");
    const Layout layout = FindChunks(head, static_cast<std::uint64_t>(size));
    if (!layout.error.empty()) return Fail(path, layout.error);
    // Only 16-bit data streams as it lies; anything else is read whole.
    if (!layout.format || !layout.hasData || layout.format->tag != TAG_PCM || layout.format->bits != 16)
        return ReadWhole(path, name.empty() ? path : name);
    const Format& f = *layout.format;
    // A trailing partial frame is left out of the stream, as it is when decoding in memory.
    const std::size_t frames = layout.dataBytes / static_cast<std::size_t>(f.blockAlign);
    if (frames == 0) return Fail(path, "it holds no samples");
    auto stream = WavStream::Open(path, layout.dataOffset, frames, f.channels);
    if (!stream) return Fail(path, "cannot open the file");
    return {AudioClip::Streamed(name.empty() ? path : name, f.channels, f.sampleRate, frames, std::move(stream)), {}};
}

// Loads everything into memory, even 16-bit PCM that Open would stream.
AudioClipLoad WavFile::Read(const std::string& path) { return ReadWhole(path, path); }

namespace {

bool IsFloat(const AudioClip& clip) { return clip.SampleFormat() == AudioClip::Format::Float32; }

std::size_t SampleBytes(const AudioClip& clip) { return IsFloat(clip) ? 4 : 2; }

// The RIFF, format (and for float, fact) chunks and the data chunk's header.
std::vector<std::uint8_t> Header(const AudioClip& clip, std::uint32_t dataBytes) {
    const bool isFloat = IsFloat(clip);
    const auto bytesPerSample = static_cast<std::uint32_t>(SampleBytes(clip));
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    const std::uint32_t fmtBytes = isFloat ? 18 : 16;  // float files carry cbSize and a fact chunk
    const std::uint32_t factBytes = isFloat ? 12 : 0;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes. For 16-bit clips it comes to
    // 36 plus the data bytes, for float clips to 50 plus the data bytes.
    Put32(out, 4 + (8 + fmtBytes) + factBytes + (8 + dataBytes + (dataBytes & 1)));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, fmtBytes);
    Put16(out, isFloat ? TAG_FLOAT : TAG_PCM);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz in 16-bit stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, rate * channels * bytesPerSample);
    Put16(out, channels * bytesPerSample);
    Put16(out, bytesPerSample * 8);
    if (isFloat) {
        Put16(out, 0);
        PutTag(out, "fact");
        Put32(out, 4);
        // The fact chunk holds the length in frames, not in samples across all channels.
        Put32(out, static_cast<std::uint32_t>(clip.Frames()));
    }
    PutTag(out, "data");
    Put32(out, dataBytes);
    return out;
}

// Frames [first, first + count) as the file stores them, appended to out.
void AppendFrames(const AudioClip& clip, std::size_t first, std::size_t count, std::vector<std::uint8_t>& out) {
    const auto channels = static_cast<std::size_t>(clip.Channels());
    if (IsFloat(clip)) {
        // FloatSamples covers the whole clip, so the index starts at first * channels; samples of
        // a frame lie next to each other.
        for (std::size_t i = first * channels; i < (first + count) * channels; ++i) {
            std::uint32_t u;
            std::memcpy(&u, &clip.FloatSamples()[i], sizeof u);
            Put32(out, u);
        }
        return;
    }
    // 16-bit samples are fetched through ReadFrames into a buffer of their own, and only the
    // frames it reports are appended.
    std::vector<std::int16_t> samples(count * channels);
    samples.resize(clip.ReadFrames(first, count, samples.data()) * channels);
    for (std::int16_t v : samples) Put16(out, static_cast<std::uint16_t>(v));
}

// Empty when the samples would pass MAX_FILE_BYTES.
std::optional<std::uint32_t> DataBytes(const AudioClip& clip) {
    const std::size_t bytes = clip.Frames() * static_cast<std::size_t>(clip.Channels()) * SampleBytes(clip);
    if (bytes > WavFile::MAX_FILE_BYTES) return std::nullopt;
    return static_cast<std::uint32_t>(bytes);
}

}  // namespace

// The whole file as bytes, or an empty vector if the clip is too long for one file. The reserve
// leaves room for the samples and a pad byte, so appending does not reallocate.
std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
    const auto dataBytes = DataBytes(clip);
    if (!dataBytes) return {};
    std::vector<std::uint8_t> out = Header(clip, *dataBytes);
    out.reserve(out.size() + *dataBytes + 1);
    AppendFrames(clip, 0, clip.Frames(), out);
    if (*dataBytes & 1) out.push_back(0);
    return out;
}

// Returns whether the file was written and, on failure, fills error if it is not null. The length
// is checked before the file is opened, because opening empties an existing file: a clip that is
// too long leaves the old one untouched.
bool WavFile::Write(const AudioClip& clip, const std::string& path, std::string* error) {
    const auto dataBytes = DataBytes(clip);
    if (!dataBytes) {
        if (error) *error = fmt::format("WAV '{}': the clip is too long for one file", path);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto put = [&out](const std::vector<std::uint8_t>& bytes) {
        // Does nothing once a write has failed, so the calls below need no checks of their own and
        // the final test sees the failure.
        if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    put(Header(clip, *dataBytes));
    // In pieces, so that a long piece of music is never held twice.
    constexpr std::size_t PIECE = 16384;
    std::vector<std::uint8_t> bytes;
    // Counts in frames: 40000 frames go out as 16384, 16384 and 7232. A failed write ends the loop
    // early.
    for (std::size_t first = 0; first < clip.Frames() && out; first += PIECE) {
        bytes.clear();
        AppendFrames(clip, first, std::min(PIECE, clip.Frames() - first), bytes);
        put(bytes);
    }
    if (*dataBytes & 1) put({0});
    // Pushes out what is still buffered, so that a full disk shows up in the result and not only
    // when the stream closes.
    if (out) out.flush();
    if (!out && error) *error = fmt::format("WAV '{}': cannot write the file", path);
    return static_cast<bool>(out);
}

}  // namespace lex
