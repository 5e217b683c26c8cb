#pragma once
// The engine's pluggable parts (window and devices, physics, audio, renderer)
// hook into the frame here. The core calls them at fixed points:
//   PollEvents  after the injected input, before any update
//   FixedStep   once per physics step, after the components' FixedUpdate
//   LateFrame   after the late updates and destruction
//   Render      last; never in headless runs
namespace lex {

class Engine;
class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void PollEvents(Engine&) {}
    virtual void FixedStep(Engine&, float) {}
    virtual void LateFrame(Engine&) {}
    virtual void Render(Engine&) {}
    // The active scene is about to be freed.
    virtual void SceneUnloading(Engine&, Scene&) {}
};

}  // namespace lex
