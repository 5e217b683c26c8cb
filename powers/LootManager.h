#pragma once
// The player's loot: coins and keys held (and spent), the three escape keys,
// the permanent buffs owned, and the loot panel that shows them with the
// run's gold and the skill coins. Every gain flashes the panel green, floats
// a small icon up from the desk and enters the cell's loot record; a saved
// run's loot comes back one frame after the load, lighting and floating as
// it did but recording nothing. The run director calls DropRandom() for
// every loot share a round's score earns, the events DropFixed(type).
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "persistence/IDataPersistence.h"
#include "powers/LootTypes.h"
#include "presentation/MobileUI.h"

#include <array>
#include <functional>
#include <vector>

namespace lex {

class GameObject;
class LootDirector;
enum class LootTutorial;
class PermaBuffBehavior;
class UiImage;
class UiText;

class LootManager : public MobileUI, public IDataPersistence {
public:
    // Icons of the extra-loot panel, lit as things are owned.
    enum class UILoot {
        EKShop = 0, EKWell, EKTreasure,
        PBRevealRandom, PBRevealFirst, PBBonanza, PBScale, PBLantern, PBCurse,
        SKStrength, SKHeart, SKWealth
    };
    // The floating icons.
    enum class SpriteName {
        Coin = 0, Key, EKTreasure, EKWell, EKShop,
        PBReveal, PBFirst, PBBonanza, PBScale, PBLantern, PBCurse,
        SKStrength, SKHeart, SKWealth
    };
    static constexpr int UI_LOOT_COUNT = 12;
    static constexpr int SPRITE_COUNT = 14;
    static constexpr int SKILL_COINS = 3;
    static constexpr int PERMA_BUFF_KINDS = 6;
    static constexpr int ESCAPE_KEYS = 3;
    static constexpr float BASE_KEY_DROP_RATE = 0.125f;
    static constexpr float GOLD_COUNT_TIME = 2.0f;  // the gold counter runs to its new value over this long
    static inline const Color COUNT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const Color NONE_COLOR{1.0f, 0.5f, 0.5f, 1.0f};  // a count of 0
    static inline const Color ICON_LIT{1.0f, 1.0f, 1.0f, 1.0f};

    // A permanent buff not yet owned, with the template that sits on the desk once it is.
    struct BuffTemplate {
        PermaBuffType type;
        Template prefab;
    };

    // Scene-set values; any may be missing.
    struct Setup {
        MobileUI::Setup panel;
        Ref<UiText> coinText, keyText, goldText, escapeKeyText;
        Ref<GameObject> extraLootButton, attentionIndicatorSpecial;
        std::array<Ref<UiImage>, UI_LOOT_COUNT> uiLootImages;
        Template floatingLootTemplate;  // builds a MobileFloatingLoot
        Ref<GameObject> permaBuffSpawn;  // on the desk: owned buffs sit here, icons float from here
        std::vector<BuffTemplate> permaBuffsAvailable;  // empty: six bare buffs
    };

    LootManager() : LootManager(Setup{}) {}
    explicit LootManager(Setup setup);
    ~LootManager() override;

    // The loot manager of the current scene.
    static LootManager* Instance();

    // The chance of a key at the round's end with this many keys held.
    static float KeyDropRate(int keysHeld);
    // What a round-end draw r in [0, 1] gives with this many keys held.
    static LootType RandomDropType(int keysHeld, float r);
    static UILoot BuffIcon(PermaBuffType type) { return static_cast<UILoot>(static_cast<int>(type) + 3); }
    static SpriteName BuffSprite(PermaBuffType type) { return static_cast<SpriteName>(static_cast<int>(type) + 5); }
    // What the gold counter reads t seconds into its run from shown to goal.
    static long long GoldShownAt(long long shown, long long goal, float t);

    int CoinsSpawned = 0;
    int EscapeKeyCount = 0;
    bool IsBusy = false;
    bool GotAllPermabuffs = false;
    std::vector<Ref<PermaBuffBehavior>> BuffStack;

    void DropRandom();
    void DropFixed(LootType loot);
    void DropPermaBuff();
    void DropPermaBuff(PermaBuffType permaBuff);
    Routine BuffRoutine();
    void CreateFloaty(SpriteName spriteReference, bool permaActivate);
    void UpdateSkillCoin(int coinID);
    int GetCoinCount() const { return _coinCount; }
    int GetKeyCount() const { return _keyCount; }
    bool GetPlayerHasShopKey() const { return _shopEKFound; }
    void SpendMoney(int cost);
    void SpendKey();
    void UpdateGold(int goldCount);
    void PoofEscapeKeys() {}
    void ReturnEscapeKeys();

    void SaveData(GameData& data) override;
    void LoadData(GameData& data) override;

    // Read-outs for the scene, the autoplayer and the tests.
    bool WellKeyFound() const { return _wellEKFound; }
    bool TreasureKeyFound() const { return _treasureEKFound; }
    bool OwnsBuff(PermaBuffType type) const;
    bool IconLit(UILoot icon) const { return _iconLit[static_cast<std::size_t>(icon)]; }
    bool SkillCoinShown(int coinID) const;
    int ShownGold() const { return _previousGoldCount; }
    int TotalCoinsSpent() const { return _totalCoinsSpent; }
    int TotalKeysSpent() const { return _totalKeysSpent; }
    bool LoadingLoot() const { return _loadingLoot; }
    int FloatiesMade() const { return _floatiesMade; }

protected:
    void Awake() override;

private:
    void EscapeKeyDrop(LootType key, UILoot icon, bool& found, SpriteName sprite);
    void EnableAttentionIndicator();
    void UpdateCoinKeyText();
    void LightIcon(UILoot icon);
    void AddLoot(const std::function<void(LootDirector&)>& add);
    void AddTutorial(LootTutorial page);
    Routine GoldRoutine(int from, int to);
    Routine LoadSaveLootDrop(int coins, int keys);

    Setup _setup;
    int _coinCount = 0;
    int _keyCount = 0;
    int _previousGoldCount = 0;
    bool _shopEKFound = false, _wellEKFound = false, _treasureEKFound = false;
    std::vector<BuffTemplate> _permaBuffsAvailable;
    bool _loadingLoot = false;
    std::vector<bool> _permabuffDictionary;  // indexed by buff kind; as many entries as the saved array
    bool _dropShopKey = false, _dropWellKey = false, _dropTreasureKey = false;
    int _totalCoinsSpent = 0;
    int _totalKeysSpent = 0;
    std::array<bool, UI_LOOT_COUNT> _iconLit{};
    RoutineHandle _goldRoutine;
    int _floatiesMade = 0;
};

}  // namespace lex
