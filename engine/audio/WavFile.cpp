#include "engine/audio/WavFile.h"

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

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* fourcc) { return std::memcmp(p, fourcc, 4) == 0; }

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
    if (chunk.size() < 16) return "the format chunk is too short";
    const std::uint8_t* p = chunk.data();
    f.tag = U16(p);
    f.channels = U16(p + 2);
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(U32(p + 4), 0x7FFFFFFF));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == TAG_EXTENSIBLE) {
        if (chunk.size() < 40 || U16(p + 16) < 22) return "the extensible format chunk is too short";
        if (std::memcmp(p + 26, GUID_TAIL.data(), GUID_TAIL.size()) != 0) return "unknown sub-format";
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
    if (f.blockAlign != f.channels * f.bits / 8)
        return fmt::format("block size {} does not match {} channels of {} bits", f.blockAlign, f.channels, f.bits);
    return {};
}

float DecodeWide(const std::uint8_t* p, const Format& f) {
    if (f.tag == TAG_FLOAT && f.bits == 32) {
        std::uint32_t u = U32(p);
        float v;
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
        std::int32_t v = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<std::uint32_t>(p[2]) << 24));
        return static_cast<float>(v / 2147483648.0);
    }
    return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
}

AudioClipLoad DecodeSamples(std::span<const std::uint8_t> data, const Format& f, const std::string& name) {
    std::size_t bytesPerSample = static_cast<std::size_t>(f.bits / 8);
    std::size_t count = (data.size() / static_cast<std::size_t>(f.blockAlign)) * static_cast<std::size_t>(f.channels);
    if (count == 0) return Fail(name, "it holds no samples");
    const std::uint8_t* p = data.data();
    if (f.tag == TAG_PCM && f.bits <= 16) {
        std::vector<std::int16_t> samples(count);
        for (std::size_t i = 0; i < count; ++i, p += bytesPerSample)
            samples[i] = f.bits == 8 ? static_cast<std::int16_t>((p[0] - 128) << 8) : static_cast<std::int16_t>(U16(p));
        return {AudioClip::FromInt16(name, std::move(samples), f.channels, f.sampleRate), {}};
    }
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i, p += bytesPerSample) samples[i] = DecodeWide(p, f);
    return {AudioClip::FromFloat(name, std::move(samples), f.channels, f.sampleRate), {}};
}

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

AudioClipLoad WavFile::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
        return Fail(name, "not a RIFF/WAVE file");
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size() && !(format && data)) {
        const std::uint8_t* header = bytes.data() + pos;
        std::size_t size = U32(header + 4);
        std::size_t left = bytes.size() - pos - 8;
        if (size > left) {
            // A cut-off data chunk is the common way a file ends up truncated.
            return Fail(name, fmt::format("chunk '{}' claims {} bytes but only {} remain (truncated file?)",
                                          std::string(reinterpret_cast<const char*>(header), 4), size, left));
        }
        std::span<const std::uint8_t> body = bytes.subspan(pos + 8, size);
        if (Tag(header, "fmt ") && !format) {
            Format f;
            std::string why = ParseFormat(body, f);
            if (!why.empty()) return Fail(name, why);
            format = f;
        } else if (Tag(header, "data") && !data) {
            data = body;
        }
        pos += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!format) return Fail(name, "no format chunk");
    if (!data) return Fail(name, "no data chunk");
    return DecodeSamples(*data, *format, name);
}

AudioClipLoad WavFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(path, "cannot open the file");
    std::streamoff size = in.tellg();
    if (size < 0) return Fail(path, "cannot read the file");
    if (static_cast<std::uint64_t>(size) > MAX_FILE_BYTES)
        return Fail(path, fmt::format("the file is larger than {} bytes", MAX_FILE_BYTES));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail(path, "cannot read the file");
    return Decode(bytes, path);
}

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
    bool isFloat = clip.SampleFormat() == AudioClip::Format::Float32;
    std::uint32_t bytesPerSample = isFloat ? 4 : 2;
    std::uint32_t channels = static_cast<std::uint32_t>(clip.Channels());
    std::uint32_t rate = static_cast<std::uint32_t>(clip.SampleRate());
    if (clip.Frames() * channels * bytesPerSample > MAX_FILE_BYTES) return {};
    std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.Frames() * channels * bytesPerSample);
    std::uint32_t fmtBytes = isFloat ? 18 : 16;  // float files carry cbSize and a fact chunk
    std::uint32_t factBytes = isFloat ? 12 : 0;

    std::vector<std::uint8_t> out;
    out.reserve(44 + 2 + factBytes + dataBytes + 1);
    PutTag(out, "RIFF");
    Put32(out, 4 + (8 + fmtBytes) + factBytes + (8 + dataBytes + (dataBytes & 1)));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, fmtBytes);
    Put16(out, isFloat ? TAG_FLOAT : TAG_PCM);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * bytesPerSample);
    Put16(out, channels * bytesPerSample);
    Put16(out, bytesPerSample * 8);
    if (isFloat) {
        Put16(out, 0);
        PutTag(out, "fact");
        Put32(out, 4);
        Put32(out, static_cast<std::uint32_t>(clip.Frames()));
    }
    PutTag(out, "data");
    Put32(out, dataBytes);
    if (isFloat) {
        for (float v : clip.FloatSamples()) {
            std::uint32_t u;
            std::memcpy(&u, &v, sizeof u);
            Put32(out, u);
        }
    } else {
        for (std::int16_t v : clip.Int16Samples()) Put16(out, static_cast<std::uint16_t>(v));
    }
    if (dataBytes & 1) out.push_back(0);
    return out;
}

bool WavFile::Write(const AudioClip& clip, const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes = Encode(clip);
    if (bytes.empty()) {
        if (error) *error = fmt::format("WAV '{}': the clip is too long for one file", path);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    if (!out && error) *error = fmt::format("WAV '{}': cannot write the file", path);
    return static_cast<bool>(out);
}

}  // namespace lex
