#pragma once
// The on-screen log: the last lines the game logged, over the scene, for
// developers. Off unless the configuration asks for it; a developer's key
// shows and hides it. It hears the log only while it is shown (enabled).
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <deque>
#include <string>

namespace lex {

class UiText;

class ConsoleUI : public Component {
public:
    // The kinds of log messages; only errors, warnings and plain lines are kept.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    static constexpr int DEFAULT_MAX_LOGS = 12;
    static inline const std::string HEADER = "CONSOLE:\n";

    // Scene-set values.
    struct Setup {
        Ref<UiText> consoleText;
        int maxLogs = DEFAULT_MAX_LOGS;
    };

    explicit ConsoleUI(Setup setup);

    void HandleLog(const std::string& logText, const std::string& stackTrace, LogType type);
    // What a line of the engine's log counts as.
    static LogType TypeOf(LogLevel level);

    // Shown: its object active, so the component is enabled and listening.
    void SetShown(bool shown);
    void Toggle() { SetShown(!Shown()); }
    bool Shown() const { return gameObject().ActiveSelf(); }

    const std::deque<std::string>& LogStrings() const { return _logStrings; }
    bool Listening() const { return _subscription.Active(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebuild();

    Setup _setup;
    std::deque<std::string> _logStrings;
    LogSubscription _subscription;
};

}  // namespace lex
