#pragma once
// A wait of the run director's on another piece's flag: it goes on while the
// flag holds, and says so once, naming the flag, when it has lasted over ten
// seconds, so a round that hangs tells what it hangs on.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace lex {

class WatchedWait {
public:
    static constexpr float STALL_LOG_SECONDS = 10.0f;

    // Unscaled time: a stopped game clock still counts as waiting.
    template <class Pred>
    static Routine While(const char* flag, Pred waitWhile) {
        const float since = Time::UnscaledNow();
        bool logged = false;
        while (waitWhile()) {
            if (!logged && Time::UnscaledNow() - since > STALL_LOG_SECONDS) {
                logged = true;
                Log::Warning("The round has waited over {} seconds on {}", STALL_LOG_SECONDS, flag);
            }
            co_await NextFrame{};
        }
    }
};

}  // namespace lex
