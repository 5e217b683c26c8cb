/*
 * A line goes to stderr if it reaches the console level, then to the listeners whatever its level.
 * The shared state is built on first use, so logging works even during static initialization.
 * Subscribing returns a handle whose id removes the listener on Reset; 0 marks an empty handle,
 * which is why ids start at 1.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace lex {

namespace {

struct LogState {
    std::map<int, Log::Listener> listeners;  // ordered: listeners hear lines in subscription order
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool dispatching = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (level >= state.consoleLevel) {
        // The view need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    }
    // A listener that logs would recurse forever; its lines go to stderr only.
    if (state.dispatching) return;
    state.dispatching = true;
    const std::string text(message);
    auto listeners = state.listeners;  // a listener may unsubscribe while hearing
    for (auto& [id, listener] : listeners) {
        // The copy still holds a listener that an earlier one has just unsubscribed; this check
        // skips it. One added during the loop first hears the next line.
        if (state.listeners.count(id)) listener(level, text);
    }
    state.dispatching = false;
}

LogSubscription Log::Subscribe(Listener listener) {
    LogState& state = State();
    const int id = state.nextId++;
    state.listeners.emplace(id, std::move(listener));
    return LogSubscription(id);
}

void Log::Unsubscribe(int id) { State().listeners.erase(id); }

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return State().consoleLevel; }

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far, which would otherwise stay registered with no handle to
        // remove it. Zeroing the other id then leaves a single handle in charge.
        Reset();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void LogSubscription::Reset() {
    if (_id != 0) Log::Unsubscribe(_id);
    _id = 0;
}

}  // namespace lex
