#pragma once
// "Dumdum": each strike curses the board's plain three-letter words, one
// after another with a little sound each; the curse manager waits for it.
#include "engine/core/Routine.h"
#include "powers/Curse.h"

#include <vector>

namespace lex {

class CurseDumDum : public Curse {
public:
    static constexpr float START_WAIT = 0.25f;
    static constexpr float WORD_WAIT = 0.33f;  // after each word that took the curse

    explicit CurseDumDum(Setup setup = {}, std::vector<Clip> dumdumSingleClips = {})
        : Curse(std::move(setup), "Dumdum"), _dumdumSingleClips(std::move(dumdumSingleClips)) {}

    void UseCurse() override;
    bool StillStriking() const override { return BusyCursing; }

    bool BusyCursing = false;

private:
    Routine DumDumRoutine();

    std::vector<Clip> _dumdumSingleClips;
};

}  // namespace lex
