#pragma once
// How each of the game's sounds is made from the dungeon's materials
// (SoundMaterials): which layers, tuned where, shaped how. A variant moves
// pitch, timing and grain a little, so that sounds drawn at random from a
// list do not repeat exactly.
#include "engine/audio/Synth.h"
#include "presentation/SoundLibrary.h"

namespace lex {

class SoundRecipes {
public:
    // The raw buffer of one variant; SoundLibrary levels and finishes it.
    static Synth::Samples Make(SoundLibrary::Sound sound, int variant, Synth& synth);

private:
    static Synth::Samples WordSound(SoundLibrary::Sound sound, int variant, Synth& synth);
    static Synth::Samples RoundSound(SoundLibrary::Sound sound, int variant, Synth& synth);
    static Synth::Samples TileSound(SoundLibrary::Sound sound, int variant, Synth& synth);
    static Synth::Samples LanternSound(SoundLibrary::Sound sound, int variant, Synth& synth);
    static Synth::Samples ScaleSound(SoundLibrary::Sound sound, int variant, Synth& synth);
    static Synth::Samples InterfaceSound(SoundLibrary::Sound sound, int variant, Synth& synth);
    static Synth::Samples EventSound(SoundLibrary::Sound sound, int variant, Synth& synth);
};

}  // namespace lex
