#pragma once
// The curses' pieces: the curse meter carved into the desk (eight marks in a
// brass-rimmed inset, with its light, its embers and its sounds), the curse
// panel (each curse's icon with its rounds and an attention marker, under
// the gauges in the top-left corner), and the curse manager with the six
// curses in their fixed order, grading the scene's look as the curse rounds
// owed grow.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "powers/Curse.h"
#include "powers/CurseManager.h"

#include <array>

namespace lex {

class AudioSource;
class CurseHighStakes;
class CurseMeterMarks;
class GameObject;
class ParticleEffect;
class RenderSettings;
class Scene;
class Transform;

namespace Curses {

inline constexpr int KINDS = 6;
inline constexpr float METER_LENGTH = 1.46f;  // the meter's brass rim end to end, at scale 1

struct Meter {
    Ref<GameObject> root;
    Ref<CurseMeterMarks> marks;
    Ref<ParticleEffect> drop, activate, breaker, passive;
    Ref<AudioSource> source;
};
// The meter at position on table (desk-top height), turned by yaw degrees, sized by scale.
Meter DeskMeter(Scene& scene, Transform& table, const Vec3& position, float yaw, float scale);

struct Panel {
    Ref<GameObject> root;                  // hidden while no curse is on the player
    std::array<Curse::Setup, KINDS> looks;  // each curse's icon, count and marker
};
// The panel under parent (the screen's controls), hidden, every icon hidden.
Panel CursePanel(Scene& scene, Transform& parent);

// The six curses (each on an object of its own under "Curses") and the
// screen effect grading look from the look's own values: the curse
// manager's setup, with the meter and the panel.
CurseManager::Setup CurseSet(Scene& scene, const Meter& meter, const Panel& panel, const Ref<RenderSettings>& look);
// The high-stakes curse of a set, which the run director reads.
Ref<CurseHighStakes> HighStakes(const CurseManager::Setup& set);
// The curse manager of a new set on the director's object.
CurseManager& AddCurses(Scene& scene, GameObject& director, const Meter& meter, const Panel& panel,
                        const Ref<RenderSettings>& look);

}  // namespace Curses
}  // namespace lex
