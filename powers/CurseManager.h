#pragma once
// The curse meter carved into the desk and the curses it lays on the player.
// Every fill adds one mark (a cursed word left unfound or falling apart, a
// cursed chest, an event left uncompleted from the harder stages on), one at
// a time with its sound and glow; the eighth mark empties the meter with the
// curse cinematic and lays one of the curses not yet active on the player for
// three rounds (a seeded choice). At each round start every active curse
// strikes once (the run director waits on IsManagingCurses), at each round
// end a spent curse is lifted, and the screen effect follows the curse rounds
// still owed. The curse-breaker rune takes marks off. The meter and each
// curse's rounds are saved.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/ParticleEffect.h"
#include "persistence/IDataPersistence.h"

#include <memory>
#include <vector>

namespace lex {

class Curse;
class CurseCamFXController;
class CurseMeterMarks;
class GameObject;

class CurseManager : public Component, public IDataPersistence {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr int MAX_MARKS = 8;            // the eighth mark curses the player
    static constexpr int CURSE_LOOT_CODE = 16;     // a curse received, in the cell's loot record
    static constexpr float MARK_WAIT = 0.25f;      // a mark's drop before the meter shows it
    static constexpr float MARK_SETTLE = 0.6f;     // after each mark
    static constexpr float CURSE_BUILD_UP = 1.0f;  // the eighth mark glows before the cinematic
    static constexpr float CURSE_AFTER = 0.4f;
    static constexpr float STRIKE_WAIT = 1.0f;     // after each curse's strike
    static constexpr float FX_PER_ROUND = 0.08f;   // intensity = sqrt(0.08 x rounds owed), at most 1
    static constexpr const char* HIGH_STAKES = "High Stakes";

    // Scene-set values.
    struct Setup {
        // The curses in their fixed order: the order of choosing, striking and saving.
        std::vector<Ref<Curse>> allTheCurses;
        Ref<CurseMeterMarks> deskMark;
        Ref<ParticleEffect> curseDropFX, curseActivateFX, curseBreakerFX, cursePassiveFX;
        Ref<CurseCamFXController> ccFX;
        Ref<AudioSource> audioSource;
        Clip cursedClip, curseDropClip;
        Ref<GameObject> curseUIMain;  // the curse panel
    };

    CurseManager() : CurseManager(Setup{}) {}
    explicit CurseManager(Setup setup);

    void FillCurseMeter();
    void RemoveCurseFill(int value);
    int GetCurseMeter() const { return _curseMeterLevel; }
    void UseActiveCurses();
    void StopAllCurses();
    void CurseCinematic();
    void CursePlayer();
    void UpdateCameraFX();
    void UpdateVisuals(int lvl);

    void SaveData(GameData& data) override;
    void LoadData(GameData& data) override;

    // True while marks are being added (and a curse chosen); callers wait for it.
    bool CinematicPlaying = false;
    // While the curses of a round start are striking.
    bool IsManagingCurses() const { return _managingCurses; }

    // For the scene, the bot and the tests.
    int Fills() const { return _fills; }                 // fills asked for this scene
    int CursesReceived() const { return _cursesReceived; }  // meters filled to the eighth mark
    int MarksWaiting() const { return _cursesToApply; }
    int RoundsOwed() const;
    float Intensity() const { return _intensity; }
    const std::vector<Ref<Curse>>& AllTheCurses() const { return _setup.allTheCurses; }
    Curse* Find(const std::string& name) const;

private:
    Routine DropRoutine();
    Routine CursingRoutine();
    static void Play(const Ref<ParticleEffect>& fx);

    Setup _setup;
    int _curseMeterLevel = 0;
    int _cursesToApply = 0;
    bool _managingCurses = false;
    float _intensity = 0.0f;
    int _fills = 0;
    int _cursesReceived = 0;
};

}  // namespace lex
