#pragma once
// A temporary scene, "GaugesDemo", until the run director exists: the desk
// with the lantern and the scale at their places, the hearts and the other
// on-screen gauges, a stand-in play field, and a small driver that plays
// rounds (refuel, countdown, words with their gold, a stop of time, the
// round's end). `--set gaugesDemo.intro=true` opens with the cinematic.
namespace lex {

class Scene;

inline constexpr const char* SCENE_GAUGES_DEMO = "GaugesDemo";

void BuildGaugesDemoScene(Scene& scene);

}  // namespace lex
