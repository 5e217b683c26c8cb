#pragma once
// STAND-IN for the tutorial pages, until they are built. Contract kept:
// AddTutorialIndex(type) logs and returns whether the page is new (each
// type once per scene); UnlockAllTutorials() marks every page unlocked. It
// never shows a page, so it never sets the run director's TutorialUIActive.
#include "engine/core/Component.h"

#include <array>

namespace lex {

enum class TutorialType {
    Basics = 0, BonusLoot, Runes, Reveals, Bonanza, LanternScale, Curses, ReduceDifficulty, Survival, Events,
    Blessing, Chests, FreeKey, Well, Shop, Sacpad, Escape, CurseBreaker, FinaleEscape, FinaleRewards
};

class TutorialUIManager : public Component {
public:
    static constexpr int PAGE_COUNT = 20;

    bool AddTutorialIndex(TutorialType type);
    void UnlockAllTutorials();
    bool IsUnlocked(TutorialType type) const { return _unlocked[Index(type)]; }
    int PagesAdded() const { return _pagesAdded; }

private:
    static std::size_t Index(TutorialType type) { return static_cast<std::size_t>(type); }

    std::array<bool, PAGE_COUNT> _unlocked{};
    int _pagesAdded = 0;
};

}  // namespace lex
