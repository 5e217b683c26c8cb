#include "presentation/HapticMaster.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace lex {

HapticMaster* HapticMaster::Instance() { return Scenes::Service<HapticMaster>(); }

// A newer one replaces the one registered, unless that is this very component.
void HapticMaster::Awake() {
    if (scene().Services().Get<HapticMaster>() != this) scene().Services().Set(*this);
}

}  // namespace lex
