#include "dungeon/DungeonPlan.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

namespace lex {

RandomStream& DungeonPlan::Draws() const { return _stream ? *_stream : Random::Stream(); }

void DungeonPlan::GenerateFiveBags(int bagCount) {
    if (!_fiveBagMega.empty()) {
        // The lengths and directions are drawn against the events' places, so a second plan on top would not line up.
        Log::Warning("The dungeon's plan is already drawn; keeping it");
        return;
    }
    _fiveBagMega.push_back(EventValue(TurnEventName::FreeChest));
    _fixedHallLengths.push_back(FIRST_HALL_LENGTH);
    _fixedDirections.push_back(0);
    for (int i = 0; i < bagCount; ++i) {
        const std::vector<int> bag = DrawBag(i);
        _fiveBagMega.insert(_fiveBagMega.end(), bag.begin(), bag.end());
    }
    // Every sideways hall is followed by a straight one, so the chain climbs
    // like a staircase and never crosses itself.
    const std::size_t events = _fiveBagMega.size();
    for (std::size_t k = 0; k < events; ++k) {
        _fixedHallLengths.push_back(RandomizeHallLength());
        if (_fixedDirections[k] != 0) {
            _fixedDirections.push_back(0);
        } else {
            _fixedDirections.push_back(Draws().Value() > 0.5f ? -1 : 1);
        }
    }
}

std::vector<int> DungeonPlan::DrawBag(int bagIndex) {
    std::vector<int> bag(_fiveBagStarter.begin(), _fiveBagStarter.end());
    // Each place swaps with any place, itself and earlier ones included: the
    // plan's odds are this shuffle's, not an even one's.
    for (std::size_t p = 0; p < bag.size(); ++p) std::swap(bag[p], bag[Draws().Range(0, 4)]);
    // From the third bag on an escape door, never first or last of its bag.
    if (bagIndex >= 2) bag.insert(bag.begin() + Draws().Range(1, 4), EventValue(TurnEventName::Escape));
    return bag;
}

int DungeonPlan::RandomizeHallLength() {
    return _hallLengthPossibilities[Draws().Range(0, static_cast<int>(_hallLengthPossibilities.size()))];
}

void DungeonPlan::SetBuildParameters(int difficulty) {
    switch (difficulty) {
        case 1: _hallLengthPossibilities = {2, 2, 2, 3, 3}; break;
        case 2: _hallLengthPossibilities = {2, 2, 3, 3, 4}; break;
        case 3: _hallLengthPossibilities = {2, 3, 3, 4, 4}; break;
        default: break;
    }
}

void DungeonPlan::PrepareBuild() {
    if (_fiveBagMega.empty()) GenerateFiveBags(BAG_COUNT);
    // A record that lost its bag gets a new run's, rather than a read past its end.
    if (_decoFourBag.empty()) _decoFourBag.assign(DECO_FOUR_BAG_SIZE, 0);
    if (_decoFourBag[0] == 0) FillDecoFourBag();
}

void DungeonPlan::FillDecoFourBag() {
    for (int& entry : _decoFourBag) entry = Draws().Range(1, HALL_TEMPLATE_VARIANTS + 1);
}

DungeonPlan::Look DungeonPlan::SetDifficulty(int diff, const Color& fogStart, const Color& fogEnd) {
    const Look look = LookFor(diff, fogStart, fogEnd);
    _internalDifficulty = diff;
    _dungeonLevel = look.dungeonLevel;
    return look;
}

DungeonPlan::Look DungeonPlan::LookFor(int diff, const Color& fogStart, const Color& fogEnd) {
    Look look;
    look.dungeonLevel = DungeonLevelFor(diff);
    const float progress = static_cast<float>(diff) / static_cast<float>(LOOK_DIFFICULTY_SPAN);
    look.fogColor = Math::Lerp(fogStart, fogEnd, progress);  // the colour stops at the end colour
    look.fogDensity = static_cast<float>(diff) * FOG_DENSITY_PER_LEVEL + FOG_DENSITY_BASE;
    look.fxIntensity = progress;  // the depth effect keeps growing past it
    return look;
}

int DungeonPlan::DungeonLevelFor(int diff) {
    if (diff >= 17) return 3;
    if (diff >= 13) return 2;
    if (diff >= 9) return 1;
    return 0;
}

DungeonPlan::TurnTemplate DungeonPlan::ChooseTurnTemplate(int d, int n, TurnTemplate previous) {
    switch (d) {
        case -1: return TurnTemplate::Right;
        case 1: return TurnTemplate::Left;
        case 0:
            if (n == -1) return TurnTemplate::Left;
            if (n == 1) return TurnTemplate::Right;
            return previous;
        default:
            Log::Warning("What did you do!?");
            return previous;
    }
}

int DungeonPlan::HallTemplateIndex(int v, int dungeonLevel) { return v * (dungeonLevel + 1) - 1; }

int DungeonPlan::NextHallTemplateIndex() {
    int v = 1;
    if (!_decoFourBag.empty()) {
        const std::size_t at = static_cast<std::size_t>(_decoFourBagIndexer) % _decoFourBag.size();
        if (at == 0 && _decoFourBagIndexer > 0) Log::Warning("The hall templates' bag ran out; starting it again");
        // A bag entry outside 1..4 would pick a template that does not exist.
        v = std::clamp(_decoFourBag[at], 1, HALL_TEMPLATE_VARIANTS);
    }
    ++_decoFourBagIndexer;
    return HallTemplateIndex(v, _dungeonLevel);
}

bool DungeonPlan::TurnCellBehindDesk(int cellBuilderIndex, int dungeonMoveIndex) {
    return cellBuilderIndex < dungeonMoveIndex - 1;
}

DungeonPlan::PlainCellDecoration DungeonPlan::DecorationFor(std::size_t storedSeeds, int decoIndex,
                                                            int cellBuilderIndex, int dungeonMoveIndex) {
    if (decoIndex < 0 || static_cast<std::size_t>(decoIndex) >= storedSeeds) return PlainCellDecoration::DrawNewSeed;
    if (cellBuilderIndex >= dungeonMoveIndex - 1) return PlainCellDecoration::StoredSeed;
    return PlainCellDecoration::Undecorated;
}

std::optional<float> DungeonPlan::PlainCellSeed(int decoIndex, int cellBuilderIndex) {
    switch (DecorationFor(_decoHallSeeds.size(), decoIndex, cellBuilderIndex, _dungeonMoveIndex)) {
        case PlainCellDecoration::DrawNewSeed: {
            const float seed = Draws().Value();
            _decoHallSeeds.push_back(seed);
            return seed;
        }
        case PlainCellDecoration::StoredSeed: return _decoHallSeeds[static_cast<std::size_t>(decoIndex)];
        case PlainCellDecoration::Undecorated: break;
    }
    return std::nullopt;
}

bool DungeonPlan::CanPlaceHall(int k) const {
    if (k < 0) return false;
    const std::size_t next = static_cast<std::size_t>(k) + 1;
    return next < _fiveBagMega.size() && next < _fixedDirections.size() &&
           static_cast<std::size_t>(k) < _fixedHallLengths.size();
}

bool DungeonPlan::IsLegacyPlan(const GameData& data) { return data.FiveBagMega.size() == LEGACY_PLAN_SIZE; }

void DungeonPlan::LoadData(const GameData& data) {
    auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    if (IsLegacyPlan(data)) {
        // The old plan cannot be read; a fresh one keeps the run going where it
        // was. The hall lengths are still the defaults here: the run director
        // sets the difficulty's lengths after loading.
        Log::Info("looks like we got ourselves a legacy file");
        GenerateFiveBags(BAG_COUNT);
        append(_decoHallSeeds, data.DecoHallSeeds);
        _decoFourBag = data.DecoFourBag;
        _maxBuildIndex = static_cast<int>(data.HallLengths.size());
        return;
    }
    append(_fiveBagMega, data.FiveBagMega);
    append(_fixedHallLengths, data.HallLengths);
    append(_fixedDirections, data.HallDirections);
    append(_decoHallSeeds, data.DecoHallSeeds);
    _maxBuildIndex = data.MaxBuildIndex;
    _dungeonMoveIndex = data.DungeonMoveIndex;
    _decoFourBag = data.DecoFourBag;
}

void DungeonPlan::SaveData(GameData& data) const {
    data.FiveBagMega = _fiveBagMega;
    data.HallLengths = _fixedHallLengths;
    data.HallDirections = _fixedDirections;
    data.MaxBuildIndex = _maxBuildIndex;
    data.DecoHallSeeds = _decoHallSeeds;
    data.DecoFourBag = _decoFourBag;
}

}  // namespace lex
