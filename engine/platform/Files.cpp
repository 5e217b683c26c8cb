/*
 * Reads and writes whole files through POSIX calls and tests whether a folder takes new files. The
 * functions share no state. Failures come back as an empty optional or false, with the reason
 * written through the error pointer when there is one.
 */
#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lex::Files {

namespace {
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error, std::uintmax_t maxBytes) {
    // Opened without waiting: a pipe put in the file's place would otherwise
    // hold the game up until something writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    // Asked of the open descriptor, not of the path, so the answer concerns the very file that is
    // read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        SetError(error, "it is not a plain file");
        ::close(fd);
        return std::nullopt;
    }
    const auto tooBig = [&](std::uintmax_t bytes) {
        SetError(error, "the file holds " + std::to_string(bytes) + " bytes, more than the " +
                            std::to_string(maxBytes) + " it may");
        ::close(fd);
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooBig(static_cast<std::uintmax_t>(info.st_size));
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted read before any byte arrived; that is no failure, so it is tried
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // The reason is taken before close, which may change errno.
            SetError(error, std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read counts too.
        if (text.size() > maxBytes) return tooBig(text.size());
    }
    ::close(fd);
    return text;
}

// The temporary file lies in the target's folder because rename works only within one file system.
// The content is flushed before the rename; otherwise the new name could reach the disk ahead of
// its bytes.
bool WriteAtomic(const std::filesystem::path& path, const std::string& content, std::string* error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return false;
    }
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            SetError(error, std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // write may take fewer bytes than asked: if it takes 4 of 10, the next round starts at the
        // fifth with 6 left.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        SetError(error, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    // A failure here is not reported, as the new content already stands under the target's name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool EnsureWritableDirectory(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        SetError(error, ec.message());
        return false;
    }
    // Making a real file also finds a read-only mount, which the folder's permission bits would
    // not show.
    const std::filesystem::path probe = dir / ".write-test";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace lex::Files
