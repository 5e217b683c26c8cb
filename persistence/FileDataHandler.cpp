/*
 * Reads and writes the saved run as one JSON file, scrambled with a repeating XOR when that is
 * switched on. The constructor checks the folder, name and code word, and a problem it notes in
 * _setupProblem stops both Load and Save. Load tells apart a missing file, one it may not read and
 * one that yields no record; only the last is renamed out of the way. A denied read sets
 * _readDenied, which blocks Save until a later Load is not denied.
 */
#include "persistence/FileDataHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "persistence/GameDataJson.h"
#include "persistence/RunRanges.h"
#include "persistence/Utf16.h"

#include <cerrno>
#include <ctime>

namespace lex {

namespace {

bool IsCodeWord(const std::string& word) {
    if (word.size() != FileDataHandler::CODE_WORD_LENGTH) return false;
    for (char c : word) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

void LogLoadError(const std::filesystem::path& path, const std::string& description) {
    Log::Error("Error occured when trying to load data from file {}\n{}", path.string(), description);
}

void LogSaveError(const std::filesystem::path& path, const std::string& description) {
    Log::Error("Error occursed when trying to save data: {}\n{}", path.string(), description);
}

// The parser quotes the text it stopped at. Read with the wrong scrambling
// setting that text is the file's content mixed with the code word, which
// stays out of the log.
std::string WithoutQuotedText(const std::string& description) {
    // "bad value; last read: xyz" becomes "bad value"; a description without the marker is
    // returned whole.
    const auto quote = description.find("; last read: ");
    return quote == std::string::npos ? description : description.substr(0, quote);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // Fills the local struct instead of the shared one that gmtime returns. UTC keeps the stamps
    // free of daylight-saving jumps.
    gmtime_r(&now, &parts);
    // Eight digits, a dash, six digits and the terminator take 16 bytes.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

bool FileDataHandler::IsPlainFileName(std::string_view name) {
    // A slash would lead into another folder, "." and ".." name folders themselves, and a null
    // byte would end the name early in system calls that take C strings.
    return !name.empty() && name.size() <= MAX_FILE_NAME_BYTES && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The first problem found is the one kept. The object is built all the same, and Load and Save
// report the problem when they are called. An empty reader means reading from the disk.
FileDataHandler::FileDataHandler(std::filesystem::path dataDirPath, std::string dataFileName, bool useEncryption,
                                 Reader reader)
    : _dataDirPath(std::move(dataDirPath)),
      _dataFileName(std::move(dataFileName)),
      _useEncryption(useEncryption),
      _reader(reader ? std::move(reader) : Reader(ReadFromDisk)) {
    if (_dataDirPath.empty()) {
        // A bare name would land in whatever folder the game was started from.
        _setupProblem = "there is no folder to keep the saved run in";
    } else if (_dataFileName.empty()) {
        _setupProblem = "no file name is configured for the saved run";
    } else if (!IsPlainFileName(_dataFileName)) {
        _setupProblem = fmt::format(
            "the saved run's file name '{}' is not a plain file name (no folders, at most {} bytes)", _dataFileName,
            MAX_FILE_NAME_BYTES);
    } else if (_useEncryption) {
        _encryptionCode = Config::Current().GetString(CODE_WORD_SETTING);
        // The word itself is a secret and stays out of the log.
        if (!IsCodeWord(_encryptionCode)) {
            _setupProblem = fmt::format("the setting {} is not {} lower-case hexadecimal digits", CODE_WORD_SETTING,
                                        CODE_WORD_LENGTH);
        }
    }
}

std::optional<GameData> FileDataHandler::Load() {
    const std::filesystem::path path = FullPath();
    if (!_setupProblem.empty()) {
        // Nothing is set aside: the file may be fine, the settings are not.
        LogLoadError(path, _setupProblem);
        return std::nullopt;
    }
    // Cleared on each try, so that saving works again once the permission has been restored.
    _readDenied = false;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A folder that may not be searched hides whether a run lies in it.
    const bool folderDenied = ec == std::errc::permission_denied;
    // A missing file is the normal first start and is not logged. A folder that may not be
    // searched goes on to the denied branch, so that it does not pass for a missing file.
    if (!std::filesystem::exists(status) && !folderDenied) return std::nullopt;
    std::string error;
    bool denied = folderDenied;
    // ReadFile can also set denied, which is why denied is tested before the missing data: a
    // denied file must not reach SetAside.
    std::optional<GameData> data = denied ? std::nullopt : ReadFile(path, &error, &denied);
    if (denied) {
        // Nothing is wrong with the file as far as anyone knows: it stays as
        // it is, and no fresh record is saved over it.
        _readDenied = true;
        LogLoadError(path, fmt::format("permission to read it was denied ({}); the file is left as it is and nothing "
                                       "is saved over it until it can be read",
                                       folderDenied ? ec.message() : error));
        return std::nullopt;
    }
    if (!data) {
        LogLoadError(path, error);
        // A folder or other special file under this name is reported but left where it is.
        if (std::filesystem::is_regular_file(status)) SetAside(path);
        return data;
    }
    // Runs on the parsed record before the caller receives it.
    RunRanges::Check(*data);
    return data;
}

FileDataHandler::FileRead FileDataHandler::ReadFromDisk(const std::filesystem::path& path) {
    FileRead read;
    // Successful calls need not reset errno, so a value left by earlier work could make an
    // ordinary failure look like a denial.
    errno = 0;
    read.text = Files::ReadText(path, &read.error);
    read.denied = !read.text && (errno == EACCES || errno == EPERM);
    return read;
}

std::optional<GameData> FileDataHandler::ReadFile(const std::filesystem::path& path, std::string* error,
                                                  bool* denied) const {
    std::error_code ec;
    // The overloads taking ec return a value instead of throwing, so each failure here ends as an
    // error text for Load to log.
    if (!std::filesystem::is_regular_file(path, ec)) {
        *error = "it is not a plain file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        *error = ec.message();
        return std::nullopt;
    }
    // Checked before reading, so that an oversized file is not brought into memory.
    if (size > MAX_FILE_BYTES) {
        *error = fmt::format("the file holds {} bytes, more than a saved run ever does ({})", size, MAX_FILE_BYTES);
        return std::nullopt;
    }
    FileRead read = _reader(path);
    if (!read.text) {
        *error = read.error;
        *denied = read.denied;
        return std::nullopt;
    }
    return FromFileText(*read.text, error);
}

bool FileDataHandler::Save(const GameData& data) {
    const std::filesystem::path path = FullPath();
    if (!_setupProblem.empty()) {
        LogSaveError(path, _setupProblem);
        return false;
    }
    if (_readDenied) {
        LogSaveError(path, "the saved run there could not be read, so it is not replaced");
        return false;
    }
    std::error_code ec;
    // The return value is false for a folder that already exists, so only ec tells whether this
    // failed.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        LogSaveError(path, ec.message());
        return false;
    }
    std::string error;
    if (!Files::WriteAtomic(path, ToFileText(data), &error)) {
        LogSaveError(path, error);
        return false;
    }
    return true;
}

// XOR undoes itself, so the same call scrambles and unscrambles: 'a' (0x61) with '1' (0x31) gives
// 'P' (0x50), and 'P' with '1' gives 'a' again.
std::u16string FileDataHandler::EncryptDecrypt(std::u16string_view data) const {
    std::u16string result(data);
    // With no code word the text stays as it is, and the remainder below never divides by zero.
    if (_encryptionCode.empty()) return result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The code word repeats along the UTF-16 units, not the bytes. Its hexadecimal digits are
        // below 0x80, so only the low seven bits change: a surrogate stays in its own half's range
        // and valid text still converts to UTF-8.
        result[i] = static_cast<char16_t>(result[i] ^ static_cast<char16_t>(_encryptionCode[i % _encryptionCode.size()]));
    }
    return result;
}

std::string FileDataHandler::ToFileText(const GameData& data) const {
    std::string text = GameDataJson::Write(data);
    if (!_useEncryption) return text;
    // The JSON text is valid UTF-8, so it always converts.
    return Utf16::ToUtf8(EncryptDecrypt(Utf16::FromUtf8(text).value_or(std::u16string())));
}

// Reverses ToFileText: UTF-8 to UTF-16, unscramble, back to UTF-8, then parse. Bytes that are not
// UTF-8 fail before any unscrambling. error may be null, in which case the reason is dropped.
std::optional<GameData> FileDataHandler::FromFileText(std::string_view text, std::string* error) const {
    std::string problem;
    std::optional<GameData> data;
    if (!_useEncryption) {
        data = GameDataJson::Read(text, &problem);
    } else if (const std::optional<std::u16string> scrambled = Utf16::FromUtf8(text)) {
        data = GameDataJson::Read(Utf16::ToUtf8(EncryptDecrypt(*scrambled)), &problem);
    } else {
        problem = "the file is not UTF-8 text";
    }
    if (!data && error) *error = WithoutQuotedText(problem);
    return data;
}

void FileDataHandler::SetAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    // Added to the end of the whole path, so the copy stays in the same folder and keeps the full
    // original name in front.
    aside += ".unreadable-" + UtcStamp();
    std::error_code ec;
    // A second file set aside within the same second gets "-2" at the end, the next "-3". On an
    // error exists returns false, which ends the loop.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path;
        aside += ".unreadable-" + UtcStamp() + "-" + std::to_string(n);
    }
    // A rename within one folder moves no data, so the unreadable contents are kept byte for byte.
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("Could not set the unreadable saved run aside ({}); the next save will replace it", ec.message());
        return;
    }
    Log::Warning("The unreadable saved run was kept as '{}'", aside.string());
}

}  // namespace lex
