#pragma once
// Whole-file reading and the atomic write the saved run relies on.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lex::Files {

// The file's bytes, or nothing (error, if given, says why). Only a plain
// file is read: a pipe, device or folder in its place is refused at once
// rather than waited on, and so is a file of more than maxBytes.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr,
                                    std::uintmax_t maxBytes = UINTMAX_MAX);

// Writes a temporary file beside the target, flushes it to disk, then renames
// it over the target: a crash or kill mid-write leaves the old file intact.
bool WriteAtomic(const std::filesystem::path& path, const std::string& content, std::string* error = nullptr);

// Can files be made in this folder? Creates it if missing.
bool EnsureWritableDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace lex::Files
