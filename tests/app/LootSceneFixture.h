#pragma once
// A scene for loot as the player meets it through the pointer: a camera at
// the origin looking down -Z at 1280x720, physics for the pointer's rays, the
// pointer, a rune manager and a loot manager with its coin counter.
#include "app/templates/LootItems.h"
#include "dungeon/CursorBehavior.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiText.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "testkit/RuneSet.h"
#include "tests/ui/UiFixture.h"

#include <memory>

namespace lex::test {

class LootSceneTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::Set(1280, 720);
        engine().AddModule(std::make_unique<PhysicsWorld>());
        camera = &scene().CreateObject("Camera").AddComponent<Camera>();
        CursorBehavior::Setup pointer;
        pointer.camera = camera;
        scene().CreateObject("Pointer").AddComponent<CursorBehavior>(pointer);
        runes = &scene().CreateObject("Runes").AddComponent<RuneManager>();
        runes->SetRunes(AddEightRunes(scene()));
        BeforeLoot();
        LootManager::Setup setup;
        setup.coinText = &scene().CreateObject("Coins").AddComponent<UiText>();
        coins = setup.coinText.Get();
        setup.floatingLootTemplate = LootItems::FloatingLoot();
        loot = &scene().CreateObject("Loot").AddComponent<LootManager>(std::move(setup));
        engine().StepFrames(1);
    }
    // What a test's scene needs before the loot manager wakes.
    virtual void BeforeLoot() {}

    // Points at a place in the world, rests, presses and lets go, then lets the click play out.
    void ClickAt(const Vec3& world) {
        const Vec3 p = camera->WorldToScreenPoint(world);
        engine().Inject().MoveMouse(Vec2(p.x, p.y)).Wait(2).MouseDown().MouseUp();
        engine().StepFrames(6);
    }

    Camera* camera = nullptr;
    RuneManager* runes = nullptr;
    UiText* coins = nullptr;
    LootManager* loot = nullptr;
};

}  // namespace lex::test
