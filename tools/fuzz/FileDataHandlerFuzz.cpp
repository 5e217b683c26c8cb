// libFuzzer target for reading the saved-run file. The first byte picks plain
// or scrambled reading, the rest is the file. Whatever loads must save and
// load again unchanged; nothing may crash, leak or hang. Built by CMake with
// clang (-fsanitize=fuzzer,address,undefined), run by run-fuzz.sh beside this file.
#include "engine/platform/Config.h"
#include "persistence/FileDataHandler.h"
#include "testkit/SaveTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A code word of its own: the fuzzer needs a well-formed one, not the game's.
constexpr const char* FUZZ_CODE_WORD = "\"0123456789abcdef0123456789abcdef\"";
constexpr const char* FILE_NAME = "run.save";

struct Fixture {
    lex::Config config;
    std::filesystem::path dir;
    bool ownDir = false;

    // The folder is emptied after every input, so two fuzzers must never share
    // one: without LEX_FUZZ_DIR each makes its own and removes it at the end.
    Fixture() {
        config.Set(lex::FileDataHandler::CODE_WORD_SETTING, FUZZ_CODE_WORD);
        lex::Config::SetCurrent(&config);
        if (const char* given = std::getenv("LEX_FUZZ_DIR")) {
            dir = given;
        } else {
            std::string pattern = (std::filesystem::temp_directory_path() / "lexidelve-fuzz-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) std::abort();
            dir = pattern;
            ownDir = true;
        }
        std::filesystem::create_directories(dir);
    }
    ~Fixture() {
        std::error_code ec;
        if (ownDir) std::filesystem::remove_all(dir, ec);
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void WriteSeed(const std::filesystem::path& file, char mode, const std::string& text) {
    std::ofstream(file, std::ios::binary) << mode << text;
}

}  // namespace

// With LEX_FUZZ_SEEDS set, writes real files (plain and scrambled, fresh and
// full) there for the fuzzer to start from.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fixture& f = TheFixture();
    if (const char* seeds = std::getenv("LEX_FUZZ_SEEDS")) {
        const std::filesystem::path out(seeds);
        std::filesystem::create_directories(out);
        const lex::FileDataHandler plain(f.dir, FILE_NAME, false);
        const lex::FileDataHandler scrambled(f.dir, FILE_NAME, true);
        WriteSeed(out / "plain-fresh", '\0', plain.ToFileText(lex::GameData{}));
        WriteSeed(out / "plain-full", '\0', plain.ToFileText(lex::test::SampleRecord()));
        WriteSeed(out / "scrambled-fresh", '\1', scrambled.ToFileText(lex::GameData{}));
        WriteSeed(out / "scrambled-full", '\1', scrambled.ToFileText(lex::test::SampleRecord()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Fixture& f = TheFixture();
    const bool scrambled = (data[0] & 1) != 0;
    {
        std::ofstream file(f.dir / FILE_NAME, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    lex::FileDataHandler handler(f.dir, FILE_NAME, scrambled);
    if (const std::optional<lex::GameData> record = handler.Load()) {
        if (!handler.Save(*record)) __builtin_trap();
        const std::optional<lex::GameData> again = handler.Load();
        if (!again || !(*again == *record)) __builtin_trap();
    }
    // Unreadable inputs leave set-aside copies; the next input starts clean.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir, ec)) std::filesystem::remove(entry.path(), ec);
    return 0;
}
