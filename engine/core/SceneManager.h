#pragma once
// Scenes by name. A scene is registered as one or more build stages (each a
// function that fills the fresh scene). Switching happens at one place in the
// frame, after the late updates: immediately (all stages at once) or in the
// background (one stage a frame, with a progress value) while the old scene
// keeps running.
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lex {

// A background switch in progress.
class SceneLoad {
public:
    // 0..1; 0.9 once built and waiting for its switch, 1 when switched.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    const std::string& SceneName() const { return _name; }

private:
    friend class SceneManager;
    std::string _name;
    float _progress = 0.0f;
    bool _done = false;
};

class SceneManager {
public:
    using Stage = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Stage build);
    void Register(const std::string& name, std::vector<Stage> stages);
    bool Has(const std::string& name) const { return _definitions.count(name) > 0; }

    // Switches at the end of this frame. Unknown names log and change nothing.
    void Load(const std::string& name);
    // Builds the scene over the next frames, then switches to it.
    std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name);

    Scene& Active() { return *_active; }
    const Scene& Active() const { return *_active; }
    // Null while the old scene is torn down during a switch.
    Scene* ActiveIfAny() { return _active.get(); }

    // Called by the engine at the scene-switch point of the frame.
    void AdvanceLoads();
    // Frees the active scene (OnDestroy for all) and leaves an empty one.
    void UnloadAll();

    // Scene switches listen here (the renderer and physics drop their per-scene state).
    std::function<void(Scene& leaving)> onSceneUnloading;

private:
    struct Background {
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> scene;
        std::size_t nextStage = 0;
    };

    void SwitchTo(std::unique_ptr<Scene> next);
    std::unique_ptr<Scene> BuildAll(const std::string& name);

    std::map<std::string, std::vector<Stage>> _definitions;
    std::unique_ptr<Scene> _active;
    std::string _pendingImmediate;
    std::unique_ptr<Background> _background;
};

// Game code's view of the running engine's scenes.
class Scenes {
public:
    static void Load(const std::string& name);
    static std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name);
    static Scene& Active();
    // The active scene's component in T's slot (null with no engine, no
    // such component, or between scenes).
    template <class T>
    static T* Service() {
        Scene* scene = ActiveIfAny();
        return scene ? scene->Services().template Get<T>() : nullptr;
    }
    static const std::string& ActiveName();

    static void SetCurrent(SceneManager* manager);
    static SceneManager* Current();

private:
    static Scene* ActiveIfAny();
};

// Destroys an object or component of the active scene (at the end of the frame, or after delay).
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

}  // namespace lex
