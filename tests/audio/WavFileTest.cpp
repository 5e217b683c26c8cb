/*
 * Tests WAV reading and writing from both ends: byte vectors put together by hand go through
 * Decode, and clips written to disk come back through LoadWav, Open and Read. Build turns a
 * WavLayout into a whole file, so the reader is tested without relying on the writer. The
 * malformed, cut and scrambled cases mostly start from such a file and damage it. The round-trip
 * and streaming tests compare samples exactly and keep their files in temporary folders.
 */
#include "engine/audio/WavFile.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits with the low byte first, as WAV stores its numbers: 22050, or 0x5622,
// becomes 22 56. The casts drop the higher bits.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A hand-made file, independent of the writer under test.
struct WavLayout {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 0;  // 0: the right one
    Bytes data;
    bool extensible = false;
    bool oddChunkFirst = false;
};

// The chunks are built inside out because each size field stands before the bytes it counts.
// Values go in unchecked, so a layout can describe an impossible format.
Bytes Build(const WavLayout& s) {
    Bytes fmt;
    Put16(fmt, s.extensible ? 0xFFFE : s.tag);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    // Bytes per frame: 2 channels of 16 bits give 2 * 16 / 8 = 4. The division rounds down, so
    // 12-bit mono gets 1.
    std::uint16_t align = s.blockAlign ? s.blockAlign : static_cast<std::uint16_t>(s.channels * s.bits / 8);
    Put32(fmt, s.rate * align);
    Put16(fmt, align);
    Put16(fmt, s.bits);
    // The extensible form has 0xFFFE where the tag was and moves the real tag behind the channel
    // mask. The 22 counts what follows it: 2 bytes of valid bits, 4 of mask, 2 of tag and 14 of
    // tail. That makes fmt 40 bytes long instead of 16.
    if (s.extensible) {
        Put16(fmt, 22);
        Put16(fmt, s.bits);
        Put32(fmt, s.channels == 1 ? 0x4 : 0x3);
        Put16(fmt, s.tag);
        const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), tail, tail + 14);
    }
    Bytes body;
    PutTag(body, "WAVE");
    if (s.oddChunkFirst) {
        PutTag(body, "LIST");
        // The size says 3 although four bytes follow: chunks start at even offsets and the pad
        // byte is not counted. A reader that skipped only three would look for fmt one byte early.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    PutTag(body, "fmt ");
    Put32(body, static_cast<std::uint32_t>(fmt.size()));
    body.insert(body.end(), fmt.begin(), fmt.end());
    PutTag(body, "data");
    Put32(body, static_cast<std::uint32_t>(s.data.size()));
    body.insert(body.end(), s.data.begin(), s.data.end());
    Bytes file;
    PutTag(file, "RIFF");
    // Counts everything after this field, WAVE included, so it is 8 less than the file's length.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavFile, ReadsEverySupportedEncoding) {
    struct Case {
        const char* what;
        WavLayout layout;
        AudioClip::Format format;
        float first;
        float second;
    };
    const Bytes float32 = {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBE};  // 0.5, -0.25
    const Bytes float64 = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0xD0, 0xBF};  // 0.5, -0.25
    // 8-bit samples are unsigned around 128, so 0xC0 is (192 - 128) / 128 = 0.5. The wider
    // integers are signed with the low byte first, so 00 E0 is -8192 / 32768 = -0.25. Integer
    // files of 24 and 32 bits are expected as Float32, the smaller ones as Int16.
    const std::vector<Case> cases = {
        {"8-bit", {.bits = 8, .data = {0xC0, 0x40}}, AudioClip::Format::Int16, 0.5f, -0.5f},
        {"16-bit", {.bits = 16, .data = {0x00, 0x40, 0x00, 0xE0}}, AudioClip::Format::Int16, 0.5f, -0.25f},
        {"24-bit", {.bits = 24, .data = {0, 0, 0x40, 0, 0, 0xE0}}, AudioClip::Format::Float32, 0.5f, -0.25f},
        {"32-bit", {.bits = 32, .data = {0, 0, 0, 0x40, 0, 0, 0, 0xE0}}, AudioClip::Format::Float32, 0.5f, -0.25f},
        {"float", {.tag = 3, .bits = 32, .data = float32}, AudioClip::Format::Float32, 0.5f, -0.25f},
        {"double", {.tag = 3, .bits = 64, .data = float64}, AudioClip::Format::Float32, 0.5f, -0.25f},
        {"extensible float", {.tag = 3, .bits = 32, .data = float32, .extensible = true}, AudioClip::Format::Float32, 0.5f, -0.25f},
        {"after an odd chunk", {.bits = 16, .data = {0x00, 0x40, 0x00, 0xE0}, .oddChunkFirst = true},
         AudioClip::Format::Int16, 0.5f, -0.25f},
        {"stereo", {.channels = 2, .bits = 16, .data = {0x00, 0x40, 0x00, 0xE0}}, AudioClip::Format::Int16, 0.5f, -0.25f},
    };
    for (const Case& c : cases) {
        AudioClipLoad load = WavFile::Decode(Build(c.layout), c.what);
        ASSERT_TRUE(load) << c.what << ": " << load.error;
        const AudioClip& clip = *load.clip;
        EXPECT_EQ(clip.SampleFormat(), c.format) << c.what;
        EXPECT_EQ(clip.SampleRate(), 22050) << c.what;
        EXPECT_EQ(clip.Channels(), c.layout.channels) << c.what;
        bool stereo = c.layout.channels == 2;
        // The same four bytes are two mono frames or one stereo frame, so the second value sits in
        // frame 1 or in channel 1.
        EXPECT_EQ(clip.Frames(), stereo ? 1u : 2u) << c.what;
        EXPECT_FLOAT_EQ(clip.Sample(0, 0), c.first) << c.what;
        EXPECT_FLOAT_EQ(stereo ? clip.Sample(0, 1) : clip.Sample(1, 0), c.second) << c.what;
    }
}

TEST(WavFile, RefusesMalformedFilesSayingWhy) {
    const WavLayout good{.bits = 16, .data = {0x00, 0x40, 0x00, 0xE0}};
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        const char* reason;
    };
    // Returns a maker that changes its own copy of good, so no case sees another's edit. Both
    // captures are by value because the maker runs after this lambda has returned.
    auto with = [good](std::function<void(WavLayout&)> change) {
        return [good, change] {
            WavLayout s = good;
            change(s);
            return Build(s);
        };
    };
    // The good file is 48 bytes: fmt's size is at 16 to 19, and the data chunk is the last 8 + 4
    // bytes, so cutting 12 removes exactly that chunk. One data byte is less than a 2-byte frame,
    // hence no samples.
    const std::vector<Case> cases = {
        {"empty", [] { return Bytes{}; }, "not a RIFF/WAVE"},
        {"text", [] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}; }, "not a RIFF/WAVE"},
        {"truncated data", [good] { Bytes b = Build(good); b.resize(b.size() - 1); return b; }, "truncated"},
        {"huge chunk", [good] { Bytes b = Build(good); b[16] = b[17] = b[18] = b[19] = 0xFF; return b; }, "truncated"},
        {"no data chunk", [good] { Bytes b = Build(good); b.resize(b.size() - 12); return b; }, "no data chunk"},
        {"no samples", with([](WavLayout& s) { s.data = {0x01}; }), "no samples"},
        {"five channels", with([](WavLayout& s) { s.channels = 5; }), "5 channels"},
        {"12-bit", with([](WavLayout& s) { s.bits = 12; }), "12 bits"},
        {"ADPCM", with([](WavLayout& s) { s.tag = 2; }), "format tag 2"},
        {"zero rate", with([](WavLayout& s) { s.rate = 0; }), "sample rate"},
        {"bad block size", with([](WavLayout& s) { s.blockAlign = 3; }), "block size"},
        {"float of 16 bits", with([](WavLayout& s) { s.tag = 3; }), "16 bits"},
    };
    for (const Case& c : cases) {
        AudioClipLoad load = WavFile::Decode(c.make(), "test.wav");
        EXPECT_FALSE(load) << c.what;
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << c.what << ": " << load.error;
        EXPECT_NE(load.error.find("test.wav"), std::string::npos) << c.what;
    }
}

TEST(WavFile, NeverCrashesOnACutOrScrambledFile) {
    Bytes whole = Build({.tag = 3, .channels = 2, .bits = 32, .data = Bytes(64, 0x3E), .extensible = true});
    for (std::size_t size = 0; size < whole.size(); ++size) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        AudioClipLoad load = WavFile::Decode(cut, "cut.wav");
        // Does not say which cuts must fail, only that a clip comes without an error text and a
        // refusal with one.
        EXPECT_EQ(static_cast<bool>(load), load.error.empty()) << size;
    }
    // A fixed seed gives the same 500 damaged files on each run. One state supplies both the
    // position, from bit 8 up, and the new byte, from the top 8 bits.
    std::uint32_t state = 12345;
    for (int round = 0; round < 500; ++round) {
        Bytes scrambled = whole;
        for (int flips = 0; flips < 4; ++flips) {
            state = state * 1664525u + 1013904223u;
            scrambled[(state >> 8) % scrambled.size()] = static_cast<std::uint8_t>(state >> 24);
        }
        AudioClipLoad load = WavFile::Decode(scrambled, "scrambled.wav");
        // Either outcome is fine, since the damage may hit only sample bytes; a clip that loads
        // must still have no more than two channels.
        if (load) {
            EXPECT_LE(load.clip->Channels(), 2);
        }
    }
}

TEST(WavFile, WrittenClipsReadBackSampleForSample) {
    std::vector<std::int16_t> pcm = {0, 1000, -1000, 32767, -32768, 7, 8, 9};
    std::vector<float> floats = {0.0f, 0.125f, -0.5f, 1.0f, -1.0f};
    std::vector<std::shared_ptr<const AudioClip>> clips = {
        AudioClip::FromInt16("stereo16", pcm, 2, 48000),
        AudioClip::FromFloat("monofloat", floats, 1, 44100),
        AudioClip::FromInt16("low", {1, 2, 3}, 1, 8000),
    };
    const test::TempDir temp;
    const std::string dir = temp.Path().string();
    for (const auto& clip : clips) {
        ASSERT_TRUE(clip);
        std::string path = (std::filesystem::path(dir) / (clip->Name() + ".wav")).string();
        std::string error;
        ASSERT_TRUE(WavFile::Write(*clip, path, &error)) << error;
        AudioClipLoad load = AudioClip::LoadWav(path);
        ASSERT_TRUE(load) << load.error;
        // A loaded clip is named after the path given, not the name it was written under.
        EXPECT_EQ(load.clip->Name(), path);
        EXPECT_EQ(load.clip->SampleFormat(), clip->SampleFormat());
        EXPECT_EQ(load.clip->Channels(), clip->Channels());
        EXPECT_EQ(load.clip->SampleRate(), clip->SampleRate());
        EXPECT_EQ(load.clip->Int16Samples(), clip->Int16Samples());
        EXPECT_EQ(load.clip->FloatSamples(), clip->FloatSamples());
    }
}

// Long enough that Write goes in several pieces and Open reads only the head.
std::vector<std::int16_t> Ramp(std::size_t frames, int channels) {
    std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
    // The subtraction wraps in std::size_t and the cast brings it back into range, so sample 0 is
    // -32768 and sample 1 is -32731. As 37 is odd, values repeat only after 65536 samples, so a
    // read at a slightly wrong offset shows.
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>((i * 37) % 65536 - 32768);
    return pcm;
}

TEST(WavFile, OpenStreamsSixteenBitFilesFrameForFrame) {
    const auto dir = std::filesystem::path(::testing::TempDir());
    const std::vector<std::int16_t> pcm = Ramp(70001, 2);
    const auto clip = AudioClip::FromInt16("ramp", pcm, 2, 22050);
    const std::string path = (dir / "ramp.wav").string();
    ASSERT_TRUE(WavFile::Write(*clip, path));

    AudioClipLoad open = WavFile::Open(path, "music");
    ASSERT_TRUE(open) << open.error;
    const AudioClip& streamed = *open.clip;
    EXPECT_TRUE(streamed.IsStreamed());
    EXPECT_TRUE(streamed.Int16Samples().empty());  // nothing of it is in memory
    EXPECT_EQ(streamed.Name(), "music");
    EXPECT_EQ(streamed.Frames(), clip->Frames());
    EXPECT_EQ(streamed.Channels(), 2);
    EXPECT_EQ(streamed.SampleRate(), 22050);
    // Pieces that start anywhere, run off the end, or lie past it.
    struct Piece {
        std::size_t first, count, read;
    };
    // 69990 + 100 runs past the end, so 70001 - 69990 = 11 frames are read; starting at 70001
    // reads none.
    for (Piece p : {Piece{0, 10, 10}, Piece{12345, 4000, 4000}, Piece{69990, 100, 11}, Piece{70001, 5, 0}}) {
        std::vector<std::int16_t> out(p.count * 2, 7);
        ASSERT_EQ(streamed.ReadFrames(p.first, p.count, out.data()), p.read) << p.first;
        for (std::size_t i = 0; i < p.read * 2; ++i) ASSERT_EQ(out[i], pcm[p.first * 2 + i]) << p.first << "+" << i;
    }
    EXPECT_EQ(streamed.Sample(69999, 1), clip->Sample(69999, 1));
    EXPECT_EQ(AudioClip::InMemory(open.clip)->Int16Samples(), pcm);
    // A streamed clip writes out as it reads in.
    const std::string copy = (dir / "copy.wav").string();
    ASSERT_TRUE(WavFile::Write(streamed, copy));
    EXPECT_EQ(WavFile::Read(copy).clip->Int16Samples(), pcm);

    // Float files are read whole; a cut-off file is refused as Read refuses it.
    const std::string floats = (dir / "floats.wav").string();
    ASSERT_TRUE(WavFile::Write(*AudioClip::FromFloat("f", {0.5f, -0.25f}, 1, 44100), floats));
    AudioClipLoad whole = WavFile::Open(floats);
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole.clip->IsStreamed());
    EXPECT_EQ(whole.clip->FloatSamples(), (std::vector<float>{0.5f, -0.25f}));
    // Takes away half of the last 4-byte frame while the header still promises all of it. This
    // comes after the reads of the streamed clip, whose samples are in this file.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 2);
    AudioClipLoad cut = WavFile::Open(path);
    EXPECT_FALSE(cut);
    EXPECT_NE(cut.error.find("truncated"), std::string::npos) << cut.error;
    for (const std::string& f : {path, copy, floats}) std::filesystem::remove(f);
}

TEST(WavFile, MissingFileIsAnError) {
    AudioClipLoad load = AudioClip::LoadWav("/nonexistent/folder/none.wav");
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace lex
