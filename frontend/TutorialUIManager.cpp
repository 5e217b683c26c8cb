/*
 * Remembers which tutorial pages are unlocked and counts those added singly.
 */
#include "frontend/TutorialUIManager.h"

#include "engine/core/Log.h"

namespace lex {

bool TutorialUIManager::AddTutorialIndex(TutorialType type) {
    const std::size_t i = Index(type);
    // A negative type becomes a huge index, so one comparison rejects both ends.
    if (i >= _unlocked.size() || _unlocked[i]) return false;
    _unlocked[i] = true;
    ++_pagesAdded;
    Log::Info("Tutorial page {} unlocked", static_cast<int>(type));
    return true;
}

void TutorialUIManager::UnlockAllTutorials() { _unlocked.fill(true); }

}  // namespace lex
