/*
 * Spreads the strike over several frames: UseCurse raises BusyCursing and starts a routine that
 * offers the director one board word at a time, and StillStriking stays true until that routine
 * ends.
 */
#include "powers/CurseDumDum.h"

#include "engine/core/FxRandom.h"
#include "powers/CurseDirector.h"

namespace lex {

void CurseDumDum::UseCurse() {
    Curse::UseCurse();
    BusyCursing = true;
    StartRoutine(DumDumRoutine());
}

Routine CurseDumDum::DumDumRoutine() {
    co_await WaitSeconds{START_WAIT};
    const int words = Director() ? Director()->BoardWordCount() : 0;
    for (int i = 0; i < words; ++i) {
        // Looked up again for each word because the director may have gone during the last wait.
        CurseDirector* director = Director();
        if (director && director->ApplyDumDumCurse(i)) {
            AudioSource* source = MainSource();
            if (source && !_dumdumSingleClips.empty()) {
                source->PlayOneShot(_dumdumSingleClips[static_cast<std::size_t>(
                    FxRandom::Range(0, static_cast<int>(_dumdumSingleClips.size())))]);
            }
            co_await WaitSeconds{WORD_WAIT};
        } else {
            co_await NextFrame{};
        }
    }
    BusyCursing = false;
}

}  // namespace lex
