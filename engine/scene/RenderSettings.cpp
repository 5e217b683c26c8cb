/*
 * Finds the active scene's look by searching anew each call.
 */
#include "engine/scene/RenderSettings.h"

#include "engine/core/SceneManager.h"

namespace lex {

RenderSettings* RenderSettings::Active() { return Scenes::Active().FindObjectOfType<RenderSettings>(); }

}  // namespace lex
