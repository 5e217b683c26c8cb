/*
 * Counts loot drops and keeps the gold and skill coins last shown, copying them to the screen
 * where a text or image is set. Awake registers the component with its scene's services, and
 * Instance asks the services for it, so it should not be called before Awake has run. The stored
 * values change even without a widget, so the read-outs do not depend on the screen.
 */
#include "powers/LootManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <fmt/format.h>

namespace lex {

namespace {

// 12345 -> "12,345": gold reads best with thousands separators.
std::string WithSeparators(int value) {
    const long long wide = value;  // so that the lowest int has a positive counterpart
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: in 12345 that is at i
        // = 2, with three left. The test for i > 0 keeps 123 from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
}  // namespace

LootManager::~LootManager() = default;

LootManager* LootManager::Instance() { return Scenes::Service<LootManager>(); }

void LootManager::Awake() { scene().Services().Set(*this); }

Routine LootManager::BuffRoutine() { co_return; }

void LootManager::DropRandom() {
    ++_randomDrops;
    Log::Info("Loot drops ({} this run)", _randomDrops);
}

void LootManager::DropFixed(LootType type) {
    ++_fixedDrops;
    const int index = static_cast<int>(type);
    // A type outside the enum still counts in the total, but must not index the array.
    if (index >= 0 && index < LOOT_TYPES) ++_fixedByType[static_cast<std::size_t>(index)];
    Log::Info("Loot of type {} drops", static_cast<int>(type));
}

int LootManager::FixedDrops(LootType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < LOOT_TYPES ? _fixedByType[static_cast<std::size_t>(index)] : 0;
}

void LootManager::UpdateGold(int goldCount) {
    _shownGold = goldCount;
    if (UiText* text = _setup.goldText.Get()) text->text = WithSeparators(goldCount);
}

void LootManager::UpdateSkillCoin(int coinID) {
    // Unknown coin numbers are ignored. A coin once shown stays shown, since nothing here clears
    // it.
    if (coinID < 0 || coinID >= SKILL_COINS) return;
    _coinsShown[static_cast<std::size_t>(coinID)] = true;
    if (UiImage* image = _setup.skillCoinImages[static_cast<std::size_t>(coinID)].Get()) image->color = Color(1.0f);
}

bool LootManager::SkillCoinShown(int coinID) const {
    return coinID >= 0 && coinID < SKILL_COINS && _coinsShown[static_cast<std::size_t>(coinID)];
}

}  // namespace lex
