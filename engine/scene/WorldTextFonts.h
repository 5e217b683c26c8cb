#pragma once
// The glyph atlases of the letters in the world (WorldText), kept by the
// engine they were laid out in and gone with it: another engine in the same
// process opens its own.
#include "engine/core/EngineModule.h"
#include "engine/text/FontCache.h"

namespace lex {

class WorldTextFonts final : public EngineModule {
public:
    FontCache fonts;
};

}  // namespace lex
