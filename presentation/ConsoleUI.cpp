/*
 * Carries log lines to the on-screen text: a subscription feeds HandleLog, which keeps a bounded
 * queue, and Rebuild rewrites the whole text from that queue. Lines logged while the component is
 * disabled are missed. Those already queued stay and show again when it is next enabled.
 */
#include "presentation/ConsoleUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"

#include <algorithm>

namespace lex {

// A limit of 0 or less becomes 1, so the newest line is kept.
ConsoleUI::ConsoleUI(Setup setup) : _setup(std::move(setup)) { _setup.maxLogs = std::max(1, _setup.maxLogs); }

ConsoleUI::LogType ConsoleUI::TypeOf(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return LogType::Error;
    case LogLevel::Warning: return LogType::Warning;
    case LogLevel::Debug:
    case LogLevel::Info: return LogType::Log;
    }
    return LogType::Log;
}

void ConsoleUI::OnEnable() {
    // The callback captures this, so OnDisable has to drop the subscription.
    _subscription = Log::Subscribe([this](LogLevel level, const std::string& line) { HandleLog(line, "", TypeOf(level)); });
    Rebuild();
}

void ConsoleUI::OnDisable() { _subscription.Reset(); }

void ConsoleUI::SetShown(bool shown) { gameObject().SetActive(shown); }

void ConsoleUI::HandleLog(const std::string& logText, const std::string& /*stackTrace*/, LogType type) {
    // Assert and Exception lines are dropped here; TypeOf yields neither.
    if (type != LogType::Error && type != LogType::Warning && type != LogType::Log) return;
    _logStrings.push_back(logText);
    while (static_cast<int>(_logStrings.size()) > _setup.maxLogs) _logStrings.pop_front();
    Rebuild();
}

void ConsoleUI::Rebuild() {
    UiText* text = _setup.consoleText.Get();
    if (!text) return;
    std::string all = HEADER;
    for (const std::string& line : _logStrings) all += line + "\n";
    text->text = std::move(all);
}

}  // namespace lex
