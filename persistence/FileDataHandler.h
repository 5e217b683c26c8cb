#pragma once
// Reads and writes the saved-run file: the record as indented JSON, one member
// per field in declaration order, optionally scrambled with the code word,
// always UTF-8. Saving replaces the file atomically; a file that cannot be
// read is set aside so that the next save does not destroy the player's run.
#include "persistence/GameData.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lex {

class FileDataHandler {
public:
    // A saved run of this game is a few tens of kilobytes; anything much
    // bigger is not one, and is not read into memory.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4u * 1024u * 1024u;
    static constexpr std::size_t CODE_WORD_LENGTH = 32;
    static constexpr const char* CODE_WORD_SETTING = "save.codeWord";
    // Room is left for the suffix a set-aside copy gets (".unreadable-<time>").
    static constexpr std::size_t MAX_FILE_NAME_BYTES = 200;

    // Whether the configured name stays inside the player's folder: no
    // folder part, not "." or "..", no NUL. Any other name is refused, and
    // the saved run is then neither read nor written (one log line each time).
    static bool IsPlainFileName(std::string_view name);

    // What reading the file gave: its bytes, or why not; denied when the
    // system refused access (the file may be a good run the player cannot
    // read just now).
    struct FileRead {
        std::optional<std::string> text;
        std::string error;
        bool denied = false;
    };
    using Reader = std::function<FileRead(const std::filesystem::path&)>;

    // The code word comes from the configuration (CODE_WORD_SETTING). The
    // reader is the disk unless one is given.
    FileDataHandler(std::filesystem::path dataDirPath, std::string dataFileName, bool useEncryption,
                    Reader reader = {});

    // The record in the file; nothing when there is no file or it cannot be
    // read. A file that is damaged or not a saved run is set aside; one whose
    // reading was denied stays, and Save refuses to replace it.
    std::optional<GameData> Load();
    // False (and one log line) when the file could not be written.
    bool Save(const GameData& data);
    // The last Load found a file it was not allowed to read.
    bool ReadDenied() const { return _readDenied; }
    // Exclusive-or of each 16-bit character with the code word's character at
    // the same position modulo its length; its own inverse.
    std::u16string EncryptDecrypt(std::u16string_view data) const;

    // What Save writes and Load reads, without the file.
    std::string ToFileText(const GameData& data) const;
    std::optional<GameData> FromFileText(std::string_view text, std::string* error = nullptr) const;

    std::filesystem::path FullPath() const { return _dataDirPath / _dataFileName; }

private:
    std::optional<GameData> ReadFile(const std::filesystem::path& path, std::string* error, bool* denied) const;
    static FileRead ReadFromDisk(const std::filesystem::path& path);
    static void SetAside(const std::filesystem::path& path);

    std::filesystem::path _dataDirPath;
    std::string _dataFileName;
    bool _useEncryption;
    std::string _encryptionCode;
    std::string _setupProblem;  // why no file can be read or written; empty when all is well
    Reader _reader;
    bool _readDenied = false;
};

}  // namespace lex
