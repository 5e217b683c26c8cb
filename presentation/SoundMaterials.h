#pragma once
// The stuff the dungeon's sounds are made of: struck wood, stone, metal,
// glass and coins, cloth and paper moving through air, fire, and a desk
// dragged over flagstones. Each returns a mono buffer at Synth::SAMPLE_RATE
// at roughly full scale; recipes (SoundRecipes) layer them into the game's
// clips. Noise comes from the synth handed in, so a seed gives one sound.
#include "engine/audio/Synth.h"

#include <initializer_list>

namespace lex {

class SoundMaterials {
public:
    using Samples = Synth::Samples;

    // A knock on a wooden body: a short band of noise for the contact over
    // hollow, inharmonic modes. hz sets the body's size.
    static Samples Wood(Synth& synth, float hz, float decaySeconds = 0.12f);
    // A tuned wooden bar (marimba-like): the musical kind of wood.
    static Samples WoodBar(float hz, float decaySeconds = 0.6f);
    // Something heavy meeting flagstone: a low thud with grit in it.
    static Samples Stone(Synth& synth, float hz = 90.0f, float decaySeconds = 0.25f);
    // Struck metal: iron or brass, inharmonic modes that ring on.
    static Samples Metal(Synth& synth, float hz, float decaySeconds = 1.2f);
    // A glass bell or goblet: high, pure, long.
    static Samples Glass(float hz, float decaySeconds = 1.0f);
    // One small coin: a bright ting with a click.
    static Samples Coin(Synth& synth, float hz = 2400.0f, float decaySeconds = 0.35f);
    // Several coins landing and settling, over seconds.
    static Samples Coins(Synth& synth, int count, float seconds, float hz = 2300.0f);
    // Cloth or paper through air: filtered noise swelling and fading, the
    // band gliding with the motion.
    static Samples Swish(Synth& synth, float seconds, Sweep band, float q = 1.2f);
    // A page turning: paper flutter, then the page settling.
    static Samples Paper(Synth& synth, float seconds);
    // A steady flame: a soft roar with a few crackles.
    static Samples Fire(Synth& synth, float seconds, float crackles = 6.0f, float sputter = 0.0f);
    // A desk dragged over stone: rough noise with the wood's body under it.
    static Samples Scrape(Synth& synth, float seconds, float hz = 140.0f);

    // The decaying modes of a struck body, as Synth::Modal makes them, but
    // each mode turned by a rotating phasor rather than a sine per sample:
    // several times faster, which is what lets the effects be made at start.
    static Samples Modes(float seconds, float fundamental, std::initializer_list<Synth::Mode> modes);

    // Folds the last crossfade seconds into the start, so the buffer loops
    // without a seam. The result is crossfade seconds shorter.
    static Samples MakeLoop(Samples samples, float crossfadeSeconds);
};

}  // namespace lex
