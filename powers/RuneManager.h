#pragma once
// The run's eight runes: their fixed order, the weighted drop table and the
// drop rules (the first five drops give the early runes once each, full
// runes leave the table, late runes join above difficulty 5), the blessing
// and sacrifice-pad selection modes, the runeless curse, the tutorial pages
// of first acquisitions, the usage score behind the "Runeless" notice, the
// hover read-out and the saved rune state.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleEffect.h"
#include "persistence/IDataPersistence.h"
#include "powers/Rune.h"

#include <array>
#include <functional>
#include <vector>

namespace lex {

class AnnoyingUIBlockController;
class LootEventCell;
class RuneSacpad;
class SimpleLootBehavior;

class RuneManager : public Component, public IDataPersistence {
public:
    static constexpr int RUNE_KINDS = 8;
    static constexpr int FIRST_DROPS = 5;       // the first drops of a run: the early runes in order
    static constexpr int RUNE_RAIN_DROPS = 6;
    static constexpr float RUNE_RAIN_WAIT = 0.2f;
    static constexpr int CURSE_MAX_DISABLED = 6;
    static constexpr int USE_SCORE = 7;         // a use costs this much of the usage score

    // Scene-set: the eight runes in their fixed order (below), the glow of
    // a waiting blessing or pad, the notice banner.
    struct Setup {
        std::vector<Ref<Rune>> allRunes;
        Ref<ParticleEffect> blessingEventFx;
        Ref<AnnoyingUIBlockController> annoyingUI;
    };
    // The order of the runes (the first drops, the tutorial pages and the
    // saved arrays go by it).
    static constexpr std::array<Rune::RuneName, RUNE_KINDS> ORDER = {
        Rune::RuneName::RevealFirst, Rune::RuneName::RevealRandom, Rune::RuneName::ExtendTime,
        Rune::RuneName::ReduceGoal,  Rune::RuneName::Bonanza,      Rune::RuneName::CurseBreak,
        Rune::RuneName::ReduceDiff,  Rune::RuneName::ExtraLife};

    RuneManager() = default;
    explicit RuneManager(Setup setup);
    // Before the manager starts (a scene built in steps).
    void SetRunes(std::vector<Ref<Rune>> runes);

    bool DisableRunesOutofGamePlay = true;
    bool AllowLateGameRunes = false;
    bool IsSacpadFull = false;
    bool BlessEventBusy = false;
    std::array<bool, RUNE_KINDS> TutorialRunesAcquired{};
    bool AllRunesAcquired = false;

    // --- Drops ---------------------------------------------------------------
    void DropRandomRune();
    void RandomRuneFromLoot();
    void RuneRain();
    Routine RuneRainRoutine();
    int CheckDropTableCount() const { return static_cast<int>(_dropTable.size()); }
    int GetRuneCount() const;
    void IncludeLateGameRunes();
    void MaxedRuneRemove(const Rune& rune);
    void MaxedRuneAddBack(Rune& rune);

    // --- The round's calls ---------------------------------------------------
    void CheckAllRuneLockedStatus();
    void EndActiveRunes();
    void DisallowRunes(bool b);
    void ResetDisallowRunes();
    void DestroyAllRunes();

    // --- Blessing selection --------------------------------------------------
    void BlessEvent(SimpleLootBehavior& blessing);
    void BlessSelectedRune(Rune& runeSelected, const ImagePtr& sprite);
    // The blessing is confirmed: false while no rune is picked. The cell's
    // busy spell ends (the blessing's own cell when none is given).
    bool ConfirmBlessing(LootEventCell* teh);
    bool ConfirmBlessing();

    // --- Sacrifice-pad selection ---------------------------------------------
    void SetSacPad(RuneSacpad& sacpad);
    void SacSelectedRune(Rune& rune, const ImagePtr& sprite);
    void ConfirmSacrifice();
    void CancelSacPad();

    // --- Tutorial pages and the usage score ----------------------------------
    void TutorialDroppedRune(const Rune& rune);
    void CheckTutorialRunes();
    void AnyRuneAcquired();
    void AnyRuneUsed();

    // --- The hover read-out --------------------------------------------------
    void RuneHovered(Rune& rune, bool over);
    Rune* HoveredRune() const { return _hovered.Get(); }

    // --- Saving ----------------------------------------------------------------
    void SaveData(GameData& data) override;
    void LoadData(GameData& data) override;

    // --- Read-outs ---------------------------------------------------------------
    const std::vector<Ref<Rune>>& AllRunes() const { return _allRunes; }
    Rune* RuneAt(int index) const;
    Rune* Find(Rune::RuneName name) const;
    int IndexOf(const Rune& rune) const;
    // Entries of that rune in the drop table.
    int DropEntries(Rune::RuneName name) const;
    int RunesDroppedAllDay() const { return _runesDroppedAllDay; }
    int RuneUsageScore() const { return _runeUsageScore; }
    Rune* RuneToBless() const { return _runeToBless.Get(); }
    SimpleLootBehavior* BlessingWaiting() const { return _runeBlessingObject.Get(); }
    RuneSacpad* CurrentSacPad() const { return _currentSacPad; }
    bool SelectionGlowOn() const { return _selectionGlowOn; }
    bool LateRunesIncluded() const { return _lateRunesAlreadyIncluded; }
    int SacPadCancels() const { return _sacPadCancels; }
    // The runes that may be picked now (a blessing: not exactly full; the
    // pad: holding its cost); for the bot and the desk's looks.
    std::vector<Rune*> SelectableRunes() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildDropTable();
    void DeveloperCharges();
    void Append(Rune& rune);
    void SelectionGlow(bool on, const Color& color);
    Routine LoadVisualsRoutine();

    std::vector<Ref<Rune>> _allRunes;
    std::vector<Rune*> _dropTable;
    bool _lateRunesAlreadyIncluded = false;
    Ref<SimpleLootBehavior> _runeBlessingObject;
    Ref<Rune> _runeToBless;
    Ref<ParticleEffect> _blessingEventFx;
    RuneSacpad* _currentSacPad = nullptr;
    bool _lootTutorialComplete = false;
    int _runesDroppedAllDay = 0;
    int _runeUsageScore = 0;
    Ref<AnnoyingUIBlockController> _annoyingUI;
    Ref<Rune> _hovered;
    bool _selectionGlowOn = false;
    bool _tableBuilt = false;
    int _sacPadCancels = 0;
};

}  // namespace lex
