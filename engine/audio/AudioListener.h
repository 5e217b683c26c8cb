#pragma once
// Marks where the player hears from. Without one, the main camera listens.
#include "engine/core/Component.h"

namespace lex {

class AudioListener : public Component {};

}  // namespace lex
