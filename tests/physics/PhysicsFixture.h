/*
 * Gives the physics tests a shared base: PhysicsTest adds a PhysicsWorld to the engine from
 * EngineTest, and its helpers put floors and boxes into the active scene. A test builds its
 * objects, calls Steps() to let the world move them, then reads transforms, bodies or a
 * ContactLog. The log is a component on the watched object, and both collision hooks append to one
 * list in the order they are called.
 */
#pragma once
// A headless engine with a physics world, in a temporary player folder.
// Steps() runs whole frames of one physics step each, so a test can count steps.
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lex::test {

// Writes down the contacts its object is told about.
class ContactLog : public Component {
public:
    struct Entry {
        bool enter = true;
        std::string other;
        float speed = 0.0f;
        Vec3 normal{0.0f};
        int points = 0;
    };
    std::vector<Entry> entries;

    // Count(true) gives the enters so far, Count(false) the exits.
    int Count(bool enter) const {
        int n = 0;
        for (const Entry& e : entries) n += e.enter == enter ? 1 : 0;
        return n;
    }

protected:
    void OnCollisionEnter(const Collision& c) override { Note(true, c); }
    void OnCollisionExit(const Collision& c) override { Note(false, c); }

private:
    void Note(bool enter, const Collision& c) {
        // The name and numbers are copied, so an entry stays readable after the other object is
        // destroyed.
        entries.push_back({enter, c.gameObject->Name(), c.relativeSpeed, c.normal, static_cast<int>(c.contacts.size())});
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _engine->AddModule(std::make_unique<PhysicsWorld>());
    }

    PhysicsWorld& world() { return *_engine->GetModule<PhysicsWorld>(); }

    void Steps(int steps) {
        for (int i = 0; i < steps; ++i) _engine->Frame(Clock::FIXED_DELTA);
    }

    GameObject& Floor(const std::string& name = "floor") {
        GameObject& floor = scene().CreateObject(name);
        floor.AddComponent<PlaneCollider>();
        return floor;
    }

    // position is in world space even under a parent. size holds full edge lengths, so a default
    // box rests with its centre 0.5 above the floor.
    GameObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f), float mass = 1.0f,
                    Transform* parent = nullptr) {
        GameObject& box = scene().CreateObject(name, parent);
        box.transform().SetPosition(position);
        box.AddComponent<Rigidbody>(mass);
        box.AddComponent<BoxCollider>(size);
        return box;
    }
};

}  // namespace lex::test
