#include "engine/core/Scene.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <unordered_set>

namespace lex {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    _tearingDown = true;
    // OnDestroy may make or destroy objects; keep going until nothing is left.
    while (!_objects.empty()) {
        std::vector<Ref<GameObject>> roots;
        for (auto& o : _objects) {
            if (!o->transform().Parent()) roots.emplace_back(o.get());
        }
        for (auto& root : roots) {
            if (root) DestroyObjectNow(*root);
        }
    }
}

bool Scene::IsLive(const Component* c) { return c && !c->IsDestroyRequested(); }
bool Scene::IsActive(const Component* c) { return c->gameObject().ActiveInHierarchy(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

GameObject& Scene::Instantiate(const Template& recipe, Transform* parent) {
    BeginBuild();
    GameObject& root = CreateObject(recipe.Name(), parent);
    recipe.Build(root);
    EndBuild();
    return root;
}

GameObject& Scene::Instantiate(const Template& recipe, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    BeginBuild();
    GameObject& root = CreateObject(recipe.Name(), parent);
    recipe.Build(root);
    root.transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    if (_buildDepth > 0) --_buildDepth;
    if (_buildDepth > 0) return;
    // Awake may instantiate more; those wake at once since no build is open.
    std::vector<Component*> waiting;
    waiting.swap(_awaitingAwake);
    std::vector<Ref<Component>> refs(waiting.begin(), waiting.end());
    for (auto& ref : refs) {
        if (IsLive(ref.Get()) && IsActive(ref.Get())) WakeNow(*ref);
    }
}

void Scene::Register(Component& component) {
    // Process-wide, so that a scene made where a gone one was is still all new to a reader.
    static std::atomic<std::uint64_t> serials{0};
    component._serial = _lastSerial = ++serials;
    _components.push_back(&component);
    for (auto* list : {&_updating, &_fixedUpdating, &_lateUpdating}) list->push_back(&component);
    if (component.gameObject().ActiveInHierarchy()) Activate(component);
}

void Scene::Activate(Component& component) {
    if (!IsLive(&component)) return;
    if (_buildDepth > 0) {
        if (std::find(_awaitingAwake.begin(), _awaitingAwake.end(), &component) == _awaitingAwake.end()) {
            _awaitingAwake.push_back(&component);
        }
        return;
    }
    WakeNow(component);
}

void Scene::WakeNow(Component& component) {
    Ref<Component> alive(component);
    if (!component._awoken) {
        component._awoken = true;
        _unstarted.push_back(&component);
        component.Awake();
    }
    // Awake may have destroyed or deactivated it.
    if (alive && component._enabled && !component._enabledCalled && IsActive(&component)) {
        component._enabledCalled = true;
        component.OnEnable();
    }
}

void Scene::RunStarts() {
    std::vector<Component*> later;
    // By index: a Start may create components that start in this same pass.
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {
        Component* c = _unstarted[i];
        if (!IsLive(c) || c->_started) continue;
        if (!c->IsActiveAndEnabled()) {
            later.push_back(c);
            continue;
        }
        c->_started = true;
        c->Start();
    }
    _unstarted.swap(later);
}

void Scene::RunHook(std::vector<Component*>& list, unsigned plain, void (Component::*hook)(), bool restable) {
    const auto off = [plain, restable](const Component* c) {
        return c && ((c->_plainHooks & plain) != 0 || (restable && c->_resting));
    };
    // By index, reading the list afresh: a hook may add components. What
    // wakes meanwhile rejoins the lists after the pass.
    const std::size_t count = list.size();
    bool anyOff = false;
    _inHook = true;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!IsLive(c) || !c->_started || !c->IsActiveAndEnabled() || (restable && c->_resting)) {
            anyOff = anyOff || off(c);
            continue;
        }
        (c->*hook)();
        anyOff = anyOff || off(c);
    }
    _inHook = false;
    if (anyOff) std::erase_if(list, off);
    std::vector<Ref<Component>> woken;
    woken.swap(_rejoinLater);
    for (const Ref<Component>& c : woken) {
        if (c && !c->_resting) Rejoin(*c);
    }
}

void Scene::Rejoin(Component& component) {
    if (_inHook) {
        _rejoinLater.emplace_back(component);
        return;
    }
    const auto rejoin = [&component](std::vector<Component*>& list, unsigned plain) {
        if ((component._plainHooks & plain) != 0) return;
        if (std::find(list.begin(), list.end(), &component) != list.end()) return;
        auto at = std::find_if(list.begin(), list.end(), [&](const Component* c) { return c && c->Serial() > component.Serial(); });
        list.insert(at, &component);
    };
    rejoin(_updating, Component::PLAIN_UPDATE);
    rejoin(_lateUpdating, Component::PLAIN_LATE_UPDATE);
}

void Scene::RunUpdates() { RunHook(_updating, Component::PLAIN_UPDATE, &Component::Update, true); }

void Scene::RunFixedUpdates() {
    RunHook(_fixedUpdating, Component::PLAIN_FIXED_UPDATE, &Component::FixedUpdate, false);
}

void Scene::RunLateUpdates() { RunHook(_lateUpdating, Component::PLAIN_LATE_UPDATE, &Component::LateUpdate, true); }

void Scene::RunApplicationQuit() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (IsLive(_components[i])) _components[i]->OnApplicationQuit();
    }
}

void Scene::Destroy(GameObject& object, float delay) {
    PendingDestroy pending;
    pending.object = Ref<GameObject>(object);
    pending.due = Clock::Current().Now() + std::max(0.0f, delay);
    if (delay <= 0.0f) object._destroyRequested = true;
    _pendingDestroys.push_back(pending);
}

void Scene::Destroy(Component& component, float delay) {
    PendingDestroy pending;
    pending.component = Ref<Component>(component);
    pending.due = Clock::Current().Now() + std::max(0.0f, delay);
    if (delay <= 0.0f) component._destroyRequested = true;
    _pendingDestroys.push_back(pending);
}

void Scene::ProcessDestroys() {
    const double now = Clock::Current().Now();
    bool any = false;
    // Hooks may ask for more destruction; those due now go in the same pass.
    for (bool again = true; again;) {
        again = false;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> keep;
        for (auto& p : _pendingDestroys) (p.due <= now ? due : keep).push_back(p);
        _pendingDestroys.swap(keep);
        if (due.empty()) break;
        again = any = true;
        // Everything due is ended first and then swept from the scene's lists
        // in one pass: a long dungeon holds many thousands of components, and
        // a pass per destroyed object made each destruction cost them all.
        Ending ending;
        // Through handles: an earlier destruction may have taken these with it.
        for (auto& p : due) {
            if (p.component) EndComponent(*p.component, ending);
        }
        for (auto& p : due) {
            if (p.object) EndObject(*p.object, ending);
        }
        Sweep(ending);
    }
    if (any) DropDestroyed();
}

void Scene::DropDestroyed() {
    for (auto* list : {&_components, &_updating, &_fixedUpdating, &_lateUpdating}) std::erase(*list, nullptr);
}

void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children()) CollectSubtree(child->gameObject(), out);
}

void Scene::DestroyComponentNow(Component& component) {
    Ending ending;
    EndComponent(component, ending);
    Sweep(ending);
}

void Scene::DestroyObjectNow(GameObject& object) {
    Ending ending;
    EndObject(object, ending);
    Sweep(ending);
}

void Scene::EndOne(Component& component, Ending& ending) {
    Component* c = &component;
    // Destroyed alone earlier in the batch, then with its object: its hooks ran once.
    if (!ending.components.insert(c).second) return;
    c->_destroyRequested = true;
    if (c->_enabledCalled) {
        c->_enabledCalled = false;
        c->OnDisable();
    }
    _routines.StopAllOf(c);
    if (c->_awoken) c->OnDestroy();
    _services.Forget(c);
    c->EndLife();
}

void Scene::EndComponent(Component& component, Ending& ending) {
    EndOne(component, ending);
    ending.loneComponents.push_back(&component);
}

void Scene::EndObject(GameObject& object, Ending& ending) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->_destroyRequested = true;
    for (GameObject* o : subtree) {
        std::vector<Component*> components;
        for (auto& c : o->_components) components.push_back(c.get());
        for (Component* c : components) EndOne(*c, ending);
        o->EndLife();
        ending.objects.insert(o);
    }
    // Off its parent now, so a later object of the same batch no longer finds it among its children.
    object.transform().DetachFromParent();
}

void Scene::Sweep(Ending& ending) {
    if (ending.components.empty() && ending.objects.empty()) return;
    // Every component and object of this batch has ended its life (and those
    // of earlier batches are off the lists): its spent life token says so.
    // The batch's address range is looked at first, so a long dungeon's
    // thousands of components are passed over without a look-up in the
    // batch's sets or a read of each one.
    const auto [lowest, highest] = std::minmax_element(ending.components.begin(), ending.components.end(),
                                                       std::less<const Component*>());
    const Component* lo = ending.components.empty() ? nullptr : *lowest;
    const Component* hi = ending.components.empty() ? nullptr : *highest;
    auto isGone = [lo, hi](Component* c) {
        return c && !std::less<const Component*>()(c, lo) && !std::less<const Component*>()(hi, c) && !c->_life;
    };
    for (auto* list : {&_components, &_updating, &_fixedUpdating, &_lateUpdating}) {
        std::replace_if(list->begin(), list->end(), isGone, static_cast<Component*>(nullptr));
    }
    _unstarted.erase(std::remove_if(_unstarted.begin(), _unstarted.end(), isGone), _unstarted.end());
    _awaitingAwake.erase(std::remove_if(_awaitingAwake.begin(), _awaitingAwake.end(), isGone), _awaitingAwake.end());
    if (_tearingDown) DropDestroyed();
    // A lone component leaves its object (which frees it); a whole object goes with its components.
    for (Component* c : ending.loneComponents) {
        auto& owned = c->gameObject()._components;
        owned.erase(std::remove_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; }),
                    owned.end());
    }
    if (ending.objects.empty()) return;
    const auto [first, last] = std::minmax_element(ending.objects.begin(), ending.objects.end(),
                                                   std::less<const GameObject*>());
    const GameObject* oLo = *first;
    const GameObject* oHi = *last;
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                  [oLo, oHi](const std::unique_ptr<GameObject>& o) {
                                      const GameObject* g = o.get();
                                      return !std::less<const GameObject*>()(g, oLo) &&
                                             !std::less<const GameObject*>()(oHi, g) && !g->_life;
                                  }),
                   _objects.end());
}

const std::vector<Scene::TypedEntry>& Scene::OfType(std::type_index type, Cast cast) const {
    TypedList& list = _typed[type];
    if (list.lastSerial != _lastSerial) {
        // The newcomers are at the end of the components, in the order they came.
        std::size_t first = _components.size();
        while (first > 0 && (!_components[first - 1] || _components[first - 1]->Serial() > list.lastSerial)) --first;
        for (std::size_t i = first; i < _components.size(); ++i) {
            Component* c = _components[i];
            if (!c) continue;
            if (void* typed = cast(c)) list.entries.push_back({Ref<Component>(*c), typed});
        }
        list.lastSerial = _lastSerial;
    }
    std::erase_if(list.entries, [](const TypedEntry& entry) { return !entry.alive; });
    return list.entries;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& o : _objects) {
        if (o->Name() == name && !o->IsDestroyRequested() && (includeInactive || o->ActiveInHierarchy())) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects) {
        if (!o->transform().Parent() && !o->IsDestroyRequested()) roots.push_back(o.get());
    }
    return roots;
}

}  // namespace lex
