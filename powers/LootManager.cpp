#include "powers/LootManager.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "persistence/GameData.h"
#include "powers/LootDirector.h"
#include "powers/MobileFloatingLoot.h"
#include "powers/PermaBuffBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lex {

namespace {

// 12345 -> "12,345": gold reads best with thousands separators.
std::string WithSeparators(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void ShowCount(UiText* text, int count) {
    if (!text) return;
    text->text = std::to_string(count);
    text->color = count != 0 ? LootManager::COUNT_COLOR : LootManager::NONE_COLOR;
}

// A buff with no desk model of its own: a bare object that holds its kind.
Template BareBuff(PermaBuffType type) {
    return Template("PermaBuff", [type](GameObject& root) { root.AddComponent<PermaBuffBehavior>(type); });
}

std::vector<LootManager::BuffTemplate> AllBuffs(std::vector<LootManager::BuffTemplate> given) {
    if (!given.empty()) return given;
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) {
        given.push_back({static_cast<PermaBuffType>(t), BareBuff(static_cast<PermaBuffType>(t))});
    }
    return given;
}

}  // namespace

LootManager::LootManager(Setup setup)
    : MobileUI(setup.panel),
      _setup(std::move(setup)),
      _permaBuffsAvailable(AllBuffs(std::move(_setup.permaBuffsAvailable))),
      _permabuffDictionary(GameData::PERMA_BUFF_SLOTS, false) {}

LootManager::~LootManager() = default;

LootManager* LootManager::Instance() { return Scenes::Service<LootManager>(); }

void LootManager::Awake() {
    scene().Services().Set(*this);
    UpdateCoinKeyText();
    if (UiText* gold = _setup.goldText.Get()) gold->text = WithSeparators(_previousGoldCount);
}

// ---- Drops ----------------------------------------------------------------------

float LootManager::KeyDropRate(int keysHeld) {
    if (keysHeld < 2) return BASE_KEY_DROP_RATE;
    // Halved for every key beyond the first; far past any run it is simply 0.
    return std::ldexp(BASE_KEY_DROP_RATE, -std::min(keysHeld - 1, 200));
}

LootType LootManager::RandomDropType(int keysHeld, float r) {
    return r < KeyDropRate(keysHeld) ? LootType::Key : LootType::Coin;
}

void LootManager::DropRandom() {
    const float r = Random::Range(0.0f, 1.0f);
    AddTutorial(LootTutorial::BonusLoot);
    DropFixed(RandomDropType(_keyCount, r));
}

void LootManager::DropFixed(LootType loot) {
    FlashGreen();
    switch (loot) {
        case LootType::Coin:
            ++CoinsSpawned;
            ++_coinCount;
            UpdateCoinKeyText();
            CreateFloaty(SpriteName::Coin, false);
            break;
        case LootType::Key:
            ++_keyCount;
            UpdateCoinKeyText();
            CreateFloaty(SpriteName::Key, false);
            break;
        case LootType::TreasureEK: EscapeKeyDrop(loot, UILoot::EKTreasure, _treasureEKFound, SpriteName::EKTreasure); break;
        case LootType::WellEK: EscapeKeyDrop(loot, UILoot::EKWell, _wellEKFound, SpriteName::EKWell); break;
        case LootType::ShopEK: EscapeKeyDrop(loot, UILoot::EKShop, _shopEKFound, SpriteName::EKShop); break;
        default: break;  // runes, blessings and buffs are given by their items
    }
    if (!_loadingLoot) AddLoot([loot](LootDirector& d) { d.AddLootToIndex(loot); });
    if (EscapeKeyCount > 2) {
        if (LootDirector* director = LootDirector::Of(*this)) director->SetReadyToEscape();
    }
}

void LootManager::EscapeKeyDrop(LootType key, UILoot icon, bool& found, SpriteName sprite) {
    EnableAttentionIndicator();
    LightIcon(icon);
    if (LootDirector* director = LootDirector::Of(*this)) director->EscapeKeyFound(key);
    found = true;
    ++EscapeKeyCount;
    UpdateCoinKeyText();
    CreateFloaty(sprite, false);
}

void LootManager::ReturnEscapeKeys() {
    DropFixed(LootType::ShopEK);
    DropFixed(LootType::TreasureEK);
    DropFixed(LootType::WellEK);
    EscapeKeyCount = ESCAPE_KEYS;
    UpdateCoinKeyText();
}

// ---- Permanent buffs -------------------------------------------------------------

void LootManager::DropPermaBuff() {
    if (_permaBuffsAvailable.empty()) return;
    const int pick = Random::Range(0, static_cast<int>(_permaBuffsAvailable.size()));
    DropPermaBuff(_permaBuffsAvailable[static_cast<std::size_t>(pick)].type);
}

void LootManager::DropPermaBuff(PermaBuffType permaBuff) {
    const auto it = std::find_if(_permaBuffsAvailable.begin(), _permaBuffsAvailable.end(),
                                 [permaBuff](const BuffTemplate& b) { return b.type == permaBuff; });
    if (it == _permaBuffsAvailable.end()) {
        DropPermaBuff();  // owned already: another one, at random
        return;
    }
    if (!_loadingLoot) AddLoot([permaBuff](LootDirector& d) { d.AddLootToIndex(permaBuff); });
    GameObject* spawn = _setup.permaBuffSpawn.Get();
    GameObject& buff = scene().Instantiate(it->prefab, spawn ? &spawn->transform() : &transform());
    PermaBuffBehavior* behavior = buff.GetComponent<PermaBuffBehavior>();
    if (!behavior) behavior = &buff.AddComponent<PermaBuffBehavior>(permaBuff);
    behavior->BuffType = permaBuff;
    BuffStack.emplace_back(behavior);
    LightIcon(BuffIcon(permaBuff));
    EnableAttentionIndicator();
    CreateFloaty(BuffSprite(permaBuff), false);
    const auto slot = static_cast<std::size_t>(permaBuff);
    if (slot >= _permabuffDictionary.size()) _permabuffDictionary.resize(slot + 1, false);
    _permabuffDictionary[slot] = true;
    _permaBuffsAvailable.erase(it);
    if (_permaBuffsAvailable.empty()) {
        GotAllPermabuffs = true;
        if (LootDirector* director = LootDirector::Of(*this)) director->RewardCoin(2);
    }
}

bool LootManager::OwnsBuff(PermaBuffType type) const {
    const auto slot = static_cast<std::size_t>(type);
    return slot < _permabuffDictionary.size() && _permabuffDictionary[slot];
}

Routine LootManager::BuffRoutine() {
    IsBusy = true;
    const std::vector<Ref<PermaBuffBehavior>> stack = BuffStack;
    for (const Ref<PermaBuffBehavior>& ref : stack) {
        PermaBuffBehavior* buff = ref.Get();
        if (!buff) continue;
        buff->ActivateBuffThisRound();
        while (ref && ref->IsBusy) co_await NextFrame{};
        const bool quick = ref && (ref->BuffType == PermaBuffType::SuperBonanza || ref->BuffType == PermaBuffType::SuperLantern);
        if (quick) co_await NextFrame{};
        else co_await WaitSeconds{0.33f};
    }
    IsBusy = false;
}

// ---- What the panel shows --------------------------------------------------------

void LootManager::EnableAttentionIndicator() {
    if (GameObject* button = _setup.extraLootButton.Get(); button && !button->ActiveSelf()) button->SetActive(true);
    AddTutorial(LootTutorial::Escape);
    if (GameObject* marker = _setup.attentionIndicatorSpecial.Get(); marker && !_loadingLoot) marker->SetActive(true);
}

void LootManager::UpdateCoinKeyText() {
    ShowCount(_setup.coinText.Get(), _coinCount);
    ShowCount(_setup.keyText.Get(), _keyCount);
    ShowCount(_setup.escapeKeyText.Get(), EscapeKeyCount);
}

void LootManager::LightIcon(UILoot icon) {
    const auto slot = static_cast<std::size_t>(icon);
    _iconLit[slot] = true;
    if (UiImage* image = _setup.uiLootImages[slot].Get()) image->color = ICON_LIT;
}

void LootManager::UpdateSkillCoin(int coinID) {
    if (coinID < 0 || coinID >= SKILL_COINS) return;
    LightIcon(static_cast<UILoot>(static_cast<int>(UILoot::SKStrength) + coinID));
}

bool LootManager::SkillCoinShown(int coinID) const {
    return coinID >= 0 && coinID < SKILL_COINS && IconLit(static_cast<UILoot>(static_cast<int>(UILoot::SKStrength) + coinID));
}

void LootManager::CreateFloaty(SpriteName spriteReference, bool permaActivate) {
    ++_floatiesMade;
    if (!_setup.floatingLootTemplate) return;
    GameObject* spawn = _setup.permaBuffSpawn.Get();
    const Transform& from = spawn ? spawn->transform() : transform();
    const Vec3 f = from.Forward();
    const Vec3 u(0.0f, 1.0f, 0.0f);
    const Vec3 cross = glm::cross(f, u);
    const float length = glm::length(cross);
    const Vec3 s = length > 0.00001f ? cross / length : Vec3(0.0f);
    // Looks, not the run: where an icon starts comes from the effects' stream.
    const float a = FxRandom::Range(-0.25f, 0.0f);
    const float b = FxRandom::Range(-0.75f, 0.75f);
    GameObject& icon = scene().Instantiate(_setup.floatingLootTemplate, from.Position() + f * a + s * b + u * 0.1f,
                                           Quat(1, 0, 0, 0));
    if (auto* floaty = icon.GetComponent<MobileFloatingLoot>()) floaty->SetSpriteGoFloat(spriteReference, permaActivate);
}

void LootManager::SpendMoney(int cost) {
    _totalCoinsSpent += cost;
    _coinCount -= cost;
    UpdateCoinKeyText();
}

void LootManager::SpendKey() {
    ++_totalKeysSpent;
    --_keyCount;
    UpdateCoinKeyText();
}

long long LootManager::GoldShownAt(long long shown, long long goal, float t) {
    if (!(t > 0.0f)) return shown;
    const double share = std::clamp(1.0 + 0.2 * std::log10(t / GOLD_COUNT_TIME), 0.0, 1.0);
    return static_cast<long long>(static_cast<double>(shown) + static_cast<double>(goal - shown) * share);
}

void LootManager::UpdateGold(int goldCount) {
    // A new total cuts the last run short: the counter runs on from what it shows.
    if (_goldRoutine.IsRunning()) StopRoutine(_goldRoutine);
    _goldRoutine = StartRoutine(GoldRoutine(_previousGoldCount, goldCount));
}

Routine LootManager::GoldRoutine(int from, int to) {
    UiText* text = _setup.goldText.Get();
    for (float t = 0.0f; t < GOLD_COUNT_TIME; t += Time::DeltaTime()) {
        const long long shown = GoldShownAt(from, to, t);
        _previousGoldCount = static_cast<int>(shown);
        if ((text = _setup.goldText.Get())) text->text = WithSeparators(shown);
        co_await NextFrame{};
    }
    _previousGoldCount = to;
    if ((text = _setup.goldText.Get())) text->text = WithSeparators(to);
}

// ---- Record and saved run --------------------------------------------------------

void LootManager::AddLoot(const std::function<void(LootDirector&)>& add) {
    if (LootDirector* director = LootDirector::Of(*this)) add(*director);
}

void LootManager::AddTutorial(LootTutorial page) {
    if (LootDirector* director = LootDirector::Of(*this)) director->AddTutorialPage(page);
}

void LootManager::SaveData(GameData& data) {
    data.CoinCount = _coinCount;
    data.KeyCount = _keyCount;
    data.CoinsSpawnedAllDay = CoinsSpawned;
    data.TotalCoinsSpent = _totalCoinsSpent;
    data.TotalChestsOpened = _totalKeysSpent;
    data.PermaBuffArray = _permabuffDictionary;
    data.ShopEKFound = _shopEKFound;
    data.WellEKFound = _wellEKFound;
    data.TreasureEKFound = _treasureEKFound;
}

void LootManager::LoadData(GameData& data) {
    _permabuffDictionary = data.PermaBuffArray;
    if (_permabuffDictionary.size() < GameData::PERMA_BUFF_SLOTS) _permabuffDictionary.resize(GameData::PERMA_BUFF_SLOTS, false);
    _totalCoinsSpent = data.TotalCoinsSpent;
    _totalKeysSpent = data.TotalChestsOpened;
    _dropShopKey = data.ShopEKFound;
    _dropWellKey = data.WellEKFound;
    _dropTreasureKey = data.TreasureEKFound;
    CoinsSpawned = data.CoinsSpawnedAllDay;
    StartRoutine(LoadSaveLootDrop(data.CoinCount, data.KeyCount));
}

Routine LootManager::LoadSaveLootDrop(int coins, int keys) {
    co_await NextFrame{};
    _loadingLoot = true;
    _coinCount = coins;
    _keyCount = keys;
    UpdateCoinKeyText();
    // Marked owned in the saved run; the map is filled again as each is made.
    const std::vector<bool> owned = _permabuffDictionary;
    for (int t = 0; t < PERMA_BUFF_KINDS && t < static_cast<int>(owned.size()); ++t) {
        if (owned[static_cast<std::size_t>(t)]) DropPermaBuff(static_cast<PermaBuffType>(t));
    }
    if (_dropShopKey) DropFixed(LootType::ShopEK);
    if (_dropTreasureKey) DropFixed(LootType::TreasureEK);
    if (_dropWellKey) DropFixed(LootType::WellEK);
    _loadingLoot = false;
}

}  // namespace lex
