#pragma once
// A folder of the test's own under the system's temporary folder, removed
// with everything in it when the test ends. Tests run side by side
// (ctest -j), so none may share a fixed folder or file name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lex::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexidelve-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
        else ADD_FAILURE() << "no temporary folder could be made from " << pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace lex::test
