/*
 * Keeps build stages under scene names and replaces the active scene with a freshly built one.
 * Load and LoadAsync check the name; the switch itself waits for AdvanceLoads, which runs at most
 * one background stage or one switch per call. Both paths hand SwitchTo a scene whose build is
 * still open. The static Scenes functions forward to whichever manager was set last, through a
 * pointer that owns nothing.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lex {

SceneManager::SceneManager() : _active(std::make_unique<Scene>("")) {}

SceneManager::~SceneManager() {
    _background.reset();
    _active.reset();
}

void SceneManager::Register(const std::string& name, Stage build) { Register(name, std::vector<Stage>{std::move(build)}); }

void SceneManager::Register(const std::string& name, std::vector<Stage> stages) { _definitions[name] = std::move(stages); }

void SceneManager::Load(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '{}' does not exist; staying in '{}'", name, _active->Name());
        return;
    }
    _pendingImmediate = name;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->_name = name;
    if (!Has(name)) {
        Log::Error("Scene '{}' does not exist; staying in '{}'", name, _active->Name());
        // Done without any switch, so a caller waiting on IsDone does not wait forever; progress
        // stays at 0.
        load->_done = true;
        return load;
    }
    // Replaces a background load already under way, and its partly built scene is destroyed here.
    _background = std::make_unique<Background>();
    _background->load = load;
    _background->scene = std::make_unique<Scene>(name);
    // Held open until the switch so that no hook of the new scene runs early.
    _background->scene->BeginBuild();
    return load;
}

// Returns the scene with its build still open; SwitchTo closes it.
std::unique_ptr<Scene> SceneManager::BuildAll(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    scene->BeginBuild();
    for (const Stage& stage : _definitions[name]) stage(*scene);
    return scene;
}

// The old scene must be gone before the new one wakes. reset() nulls the pointer before deleting,
// so ActiveIfAny gives null to OnDestroy hooks.
void SceneManager::SwitchTo(std::unique_ptr<Scene> next) {
    if (onSceneUnloading) onSceneUnloading(*_active);
    _active.reset();  // OnDestroy of everything in the old scene
    _active = std::move(next);
    _active->EndBuild();  // Awake and OnEnable of the new scene, in creation order
}

void SceneManager::AdvanceLoads() {
    if (!_pendingImmediate.empty()) {
        const std::string name = std::move(_pendingImmediate);
        // Cleared before the switch, so a Load made by a hook during it stays queued for the next
        // call.
        _pendingImmediate.clear();
        _background.reset();  // an immediate switch wins over a background one
        SwitchTo(BuildAll(name));
        return;
    }
    if (!_background) return;
    Background& bg = *_background;
    const auto& stages = _definitions[bg.load->_name];
    if (bg.nextStage < stages.size()) {
        stages[bg.nextStage](*bg.scene);
        ++bg.nextStage;
        // With three stages this reads 0.3, 0.6, then 0.9; the next call switches. A scene with no
        // stages switches on the first call.
        bg.load->_progress = 0.9f * static_cast<float>(bg.nextStage) / static_cast<float>(stages.size());
        return;  // switch in a later frame, so the progress is seen at least once
    }
    // Both are taken out before the reset frees bg. Resetting ahead of the switch also lets a
    // hook's LoadAsync survive it.
    auto load = bg.load;
    auto scene = std::move(bg.scene);
    _background.reset();
    SwitchTo(std::move(scene));
    load->_progress = 1.0f;
    load->_done = true;
}

void SceneManager::UnloadAll() {
    _background.reset();
    _pendingImmediate.clear();
    // No build is open on this scene; EndBuild accepts a depth of zero.
    SwitchTo(std::make_unique<Scene>(""));
}

namespace {
SceneManager* g_scenes = nullptr;
}

void Scenes::SetCurrent(SceneManager* manager) { g_scenes = manager; }
SceneManager* Scenes::Current() { return g_scenes; }

void Scenes::Load(const std::string& name) {
    if (g_scenes) g_scenes->Load(name);
    else Log::Error("No engine is running; cannot load scene '{}'", name);
}

std::shared_ptr<const SceneLoad> Scenes::LoadAsync(const std::string& name) {
    if (g_scenes) return g_scenes->LoadAsync(name);
    Log::Error("No engine is running; cannot load scene '{}'", name);
    return std::make_shared<SceneLoad>();
}

Scene& Scenes::Active() {
    static Scene idle("");
    return g_scenes ? g_scenes->Active() : idle;
}

Scene* Scenes::ActiveIfAny() { return g_scenes ? g_scenes->ActiveIfAny() : nullptr; }

const std::string& Scenes::ActiveName() { return Active().Name(); }

// Queued with the object's own scene, which may be one still building in the background.
void Destroy(GameObject& object, float delay) { object.scene().Destroy(object, delay); }
void Destroy(Component& component, float delay) { component.scene().Destroy(component, delay); }
void Destroy(GameObject* object, float delay) {
    if (object) Destroy(*object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) Destroy(*component, delay);
}

}  // namespace lex
