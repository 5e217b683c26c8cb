#pragma once
// Every log line while it lives, for tests that check what the game says.
#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lex::test {

class LogLines {
public:
    LogLines() : _sub(Log::Subscribe([this](LogLevel, const std::string& line) { lines.push_back(line); })) {}
    // Lines that contain the text.
    int Count(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&part](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::vector<std::string> lines;

private:
    LogSubscription _sub;
};

}  // namespace lex::test
