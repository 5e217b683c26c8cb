#pragma once
// One permanent buff, a piece in the stack on the desk. It acts at the start
// of every round (the loot manager's buff sequence calls
// ActivateBuffThisRound and waits while IsBusy): the super reveal uncovers
// fifteen random letters, the super first softly reveals the first hidden
// letter of up to ten words, the super scale lowers the goal and the super
// curse lifts up to four fills of the curse meter, each with its show (the
// buff's floating icon, a puff and a chime); the super bonanza and the super
// lantern only arm the run director, which fires them during the round with
// the small show (ActivateEffectSingle).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/ParticleEffect.h"
#include "powers/LootTypes.h"

#include <memory>
#include <vector>

namespace lex {

class PermaBuffBehavior : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr int SUPER_REVEAL_LETTERS = 15;
    static constexpr int SUPER_FIRST_WORDS = 10;
    static constexpr float SUPER_FIRST_WAIT = 0.125f;  // at least this long between two words' letters
    static constexpr int SUPER_CURSE_FILLS = 4;
    static constexpr float SUPER_SCALE_POINTS = 10.0f;
    static constexpr float SINGLE_PITCH = 0.9f;
    static constexpr float SINGLE_VOLUME = 0.125f;

    // The desk piece's show; all optional (a bare buff keeps every rule).
    struct Looks {
        Ref<ParticleEffect> poofEffect;  // vector parameter "FXColor"
        Color fxColor{1.0f};
        Ref<AudioSource> mainAudioSource;
        std::vector<Clip> buffActivateClips;
    };

    PermaBuffBehavior() = default;
    explicit PermaBuffBehavior(PermaBuffType type) : BuffType(type) {}
    PermaBuffBehavior(PermaBuffType type, Looks looks) : BuffType(type), _looks(std::move(looks)) {}

    PermaBuffType BuffType = PermaBuffType::SuperReveal;
    bool IsBusy = false;

    // Applies the buff for the round that is starting.
    void ActivateBuffThisRound();
    // The full show: the buff's icon floats up, a puff, a chime at full volume.
    void ActivateEffects();
    // The light show of an armed buff firing during the round.
    void ActivateEffectSingle();
    PermaBuffType GetBuffType() const { return BuffType; }

    Routine SuperRevealRoutine();
    Routine SuperRevealFirstRoutine();
    Routine SuperCurseRoutine();

    // Read-outs for the scene and the tests: round starts acted on, full
    // shows and light shows played.
    int RoundsActivated() const { return _rounds; }
    int Shows() const { return _shows; }
    int Effects() const { return _effects; }

private:
    void Puff();
    void PlayClip(float pitch, float volume);

    Looks _looks;
    int _rounds = 0;
    int _shows = 0;
    int _effects = 0;
};

}  // namespace lex
