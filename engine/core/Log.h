#pragma once
// The engine's log: levelled lines to stderr, plus subscribers (the on-screen
// console listens). Not thread-safe by design: all game logic runs on the
// main thread.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace lex {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

class LogSubscription;

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view message);

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    // Listeners hear every line whatever the console level. The returned
    // object unsubscribes when it goes away.
    [[nodiscard]] static LogSubscription Subscribe(Listener listener);

    // Lines below this level are not printed to stderr (listeners still hear them).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

private:
    friend class LogSubscription;
    static void Unsubscribe(int id);
};

class LogSubscription {
public:
    LogSubscription() = default;
    explicit LogSubscription(int id) : _id(id) {}
    LogSubscription(LogSubscription&& other) noexcept : _id(other._id) { other._id = 0; }
    LogSubscription& operator=(LogSubscription&& other) noexcept;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    ~LogSubscription() { Reset(); }

    void Reset();
    bool Active() const { return _id != 0; }

private:
    int _id = 0;
};

}  // namespace lex
