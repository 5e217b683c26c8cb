#pragma once
// The runes on the desk: a long wooden tray with eight standing rune stones
// in the rune manager's order, each holding its rune (the stone that tilts
// toward the player, its glyph in the rune's colour, its charge count, the
// lock overlay, the curse crack, the sparks of its effects), and the glow
// that runs along the tray while a blessing or the sacrifice pad waits for
// a pick. Also the hover panel that names a rune on desktops.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace lex {

class GameObject;
class ParticleEffect;
class Rune;
class RuneExtendTime;
class RuneManager;
class RuneReduceDifficulty;
class RuneReduceThresh;
class Scene;
class Transform;

namespace Runes {

// The stones stand in rows of `columns` (8: one row; 4: two, for a tall
// window). The tray's length in its own units (the layout sizes it by this).
inline constexpr float SPACING = 0.25f;
inline constexpr float ROW_DEPTH = 0.34f;
inline constexpr float TrayLength(int columns) { return static_cast<float>(columns) * SPACING + 0.1f; }

struct Tray {
    Ref<GameObject> root;
    std::vector<Ref<GameObject>> stones;  // the rune pieces, in order
    std::vector<Ref<Rune>> runes;         // the manager's order
    Ref<ParticleEffect> selectionGlow;
    Ref<RuneReduceDifficulty> reduceDifficulty;
    Ref<RuneReduceThresh> reduceThresh;
    Ref<RuneExtendTime> extendTime;
};
// The tray at position on table, turned by yaw degrees and sized by scale.
Tray RuneTray(Scene& scene, Transform& table, const Vec3& position, float yaw, float scale, int columns = 8);

// The hover panel at the top of the screen's controls.
void Tooltip(Scene& scene, Transform& controls, const Ref<RuneManager>& manager);

}  // namespace Runes
}  // namespace lex
