// What a turn cell's event shows: one icon per event that the arrow and the
// stand-ins carry, readable at a glance; stand-ins that say which event they
// are and offer nothing to click; the event chunk's places for everything its
// handler spawns, on both turns.
#include "app/MainGameLayout.h"
#include "app/templates/EventPictures.h"
#include "app/templates/HallCells.h"
#include "app/templates/TurnEvents.h"
#include "engine/core/GameObject.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"
#include "presentation/Interactable.h"
#include "tests/core/TestEngine.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace lex {
namespace {

using TurnEventsTest = test::EngineTest;

constexpr TurnEventName EVENTS[] = {TurnEventName::FreeChest, TurnEventName::LockedChest, TurnEventName::Shop,
                                    TurnEventName::Well, TurnEventName::Sacrifice, TurnEventName::Escape};
constexpr TurnEventName STANDING_IN[] = {TurnEventName::FreeChest, TurnEventName::LockedChest};

const Transform* Below(const Transform& t, const std::string& name) {
    if (t.gameObject().Name() == name) return &t;
    for (const Transform* c : t.Children()) {
        if (const Transform* found = Below(*c, name)) return found;
    }
    return nullptr;
}

float Alpha(const Image& image, float u, float v) {
    const int x = std::min(image.width - 1, static_cast<int>(u * image.width));
    const int y = std::min(image.height - 1, static_cast<int>(v * image.height));
    return image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)] / 255.0f;
}

// The share of pixels in which two pictures differ clearly.
float Difference(const Image& a, const Image& b) {
    int differ = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
        differ += d > 90 ? 1 : 0;
    }
    return static_cast<float>(differ) / static_cast<float>(a.rgba.size() / 4);
}

TEST_F(TurnEventsTest, EveryEventHasAnIconOfItsOwnAndNoneIsBlank) {
    const ImagePtr blank = EventPictures::Icon(TurnEventName::None);
    ASSERT_TRUE(blank);
    for (float u : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(Alpha(*blank, u, 0.5f), 0.0f);
    std::vector<ImagePtr> icons;
    for (TurnEventName event : EVENTS) {
        const ImagePtr icon = EventPictures::Icon(event);
        ASSERT_TRUE(icon) << EventValue(event);
        EXPECT_GT(Alpha(*icon, 0.5f, 0.5f), 0.99f) << EventValue(event) << ": a solid tile";
        EXPECT_EQ(Alpha(*icon, 0.02f, 0.02f), 0.0f) << EventValue(event) << ": round, its corners clear";
        icons.push_back(icon);
    }
    // Told apart at a glance: every two icons differ over a good part of the tile.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            EXPECT_GT(Difference(*icons[i], *icons[j]), 0.08f) << EventValue(EVENTS[i]) << " and " << EventValue(EVENTS[j]);
        }
    }
}

TEST_F(TurnEventsTest, EachStandInShowsItsEventAndOffersNothingToUse) {
    std::set<std::string> titles;
    for (TurnEventName event : STANDING_IN) {
        GameObject& standIn = scene().Instantiate(TurnEvents::StandIn(event));
        const std::string title = TurnEvents::EventTitle(event);
        titles.insert(title);
        std::vector<std::string> written;
        for (WorldText* text : standIn.GetComponentsInChildren<WorldText>()) written.push_back(text->Text());
        std::string shown = title;  // two words on two lines
        std::replace(shown.begin(), shown.end(), ' ', '\n');
        EXPECT_EQ(written, std::vector<std::string>{shown});
        bool icon = false;
        for (SpriteRenderer* sprite : standIn.GetComponentsInChildren<SpriteRenderer>()) {
            icon = icon || sprite->sprite == EventPictures::Icon(event);
        }
        EXPECT_TRUE(icon) << title;
        // Never completable: no collider the pointer could use, nothing to interact with.
        for (Collider* c : standIn.GetComponentsInChildren<Collider>()) EXPECT_FALSE(c->CompareTag(TAG_INTERACT)) << title;
        EXPECT_TRUE(standIn.GetComponentsInChildren<Interactable>().empty()) << title;
    }
    EXPECT_EQ(titles.size(), std::size(STANDING_IN));
    EXPECT_FALSE(TurnEvents::StandIn(TurnEventName::None));
    EXPECT_FALSE(TurnEvents::StandIn(TurnEventName::Escape));
    EXPECT_FALSE(TurnEvents::StandIn(TurnEventName::Shop)) << "the shop has its own templates";
    EXPECT_FALSE(TurnEvents::StandIn(TurnEventName::Sacrifice)) << "the pad has its own template";
    EXPECT_FALSE(TurnEvents::StandIn(TurnEventName::Well)) << "the well has its own template";
}

// Every place the event handler spawns at is in the chunk, on either turn.
TEST_F(TurnEventsTest, TheEventChunkHasAPlaceForEverythingItsHandlerSpawns) {
    const std::vector<std::string> places = {"ChestSpawn0", "ChestSpawn1", TurnEvents::FREE_CHEST_PLACE, "WellSpawn",
                                             "SacpadSpawn", "ShopKeeperSpawn", "FairyLightSpawn", "TipjarSpawn",
                                             "ButtonSpawnLeft", "ButtonSpawnRight", "InteractBlocker"};
    for (bool left : {false, true}) {
        for (const Template& chunk : {HallCells::EventChunk(left), HallCells::EscapeDoorChunk(left)}) {
            GameObject& made = scene().Instantiate(chunk);
            EXPECT_NE(made.GetComponent<TurnEventHandler>(), nullptr) << chunk.Name();
            for (const std::string& name : places) {
                const Transform* place = Below(made.transform(), name);
                ASSERT_NE(place, nullptr) << chunk.Name() << " " << left << ": " << name;
                // On the event's side of the hall, inside it.
                const Vec3 at = place->Position();
                EXPECT_GT(left ? at.x : -at.x, 8.0f) << name;
                EXPECT_LT(std::fabs(at.x), HallCells::HALF_WIDTH) << name;
            }
            // The shield is on, so nothing can be used before the desk arrives.
            EXPECT_TRUE(Below(made.transform(), "InteractBlocker")->gameObject().ActiveSelf());
            EXPECT_NE(Below(made.transform(), "InteractBlocker")->gameObject().GetComponent<Collider>(), nullptr);
            scene().Destroy(made);
        }
    }
}

// The event camera (the layout's event pose on a right turn, its mirror on a
// left one) sees the whole event arrow, its torch's flame and the event's dais,
// in a wide and a tall window.
TEST_F(TurnEventsTest, TheEventCameraSeesTheArrowTheTorchesAndTheEventInBothWindowShapes) {
    for (float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
        const MainGameLayout at = MainGameLayout::Plan(aspect);
        for (bool left : {false, true}) {
            GameObject& chunk = scene().Instantiate(HallCells::EventChunk(left));
            // The camera in the cell: the layout's frame is turned 180 degrees,
            // and a left turn mirrors the pose.
            const float mirror = left ? -1.0f : 1.0f;
            GameObject& frame = scene().CreateObject("Frame");
            frame.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
            GameObject& eye = scene().CreateObject("Eye", &frame.transform());
            eye.transform().SetLocalPosition(Vec3(at.poses.eventPos.x * mirror, at.poses.eventPos.y, at.poses.eventPos.z));
            eye.transform().SetLocalEulerAngles(Vec3(at.poses.eventRot.x, at.poses.eventRot.y * mirror, 0));
            const auto seen = [&](const Vec3& world) {
                const Vec3 v = eye.transform().InverseTransformPoint(world);  // looking along -Z
                return v.z < -1.0f && std::fabs(v.x / -v.z) < at.tanHalf * at.aspect * 0.97f &&
                       std::fabs(v.y / -v.z) < at.tanHalf * 0.97f;
            };
            const Transform& arrow = *Below(chunk.transform(), left ? "ButtonSpawnLeft" : "ButtonSpawnRight");
            for (const Vec3 corner : {Vec3(-1.9f, 2.4f, 0), Vec3(1.9f, 2.4f, 0), Vec3(-1.9f, 5.8f, 0), Vec3(1.9f, 5.8f, 0)}) {
                EXPECT_TRUE(seen(arrow.TransformPoint(corner))) << aspect << (left ? " left" : " right");
            }
            for (const char* torch : {"ButtonSpawnLeft", "ButtonSpawnRight"}) {
                EXPECT_TRUE(seen(Below(chunk.transform(), torch)->TransformPoint(Vec3(0, 6.6f, -0.9f)))) << aspect << torch;
            }
            const Transform& row = *Below(chunk.transform(), "EventPlaces");
            for (const Vec3 corner : {Vec3(-4.2f, 0.3f, 2.0f), Vec3(4.2f, 0.3f, 2.0f), Vec3(0, 4.5f, 0)}) {
                EXPECT_TRUE(seen(row.TransformPoint(corner))) << aspect << (left ? " left" : " right");
            }
            // On the desk's side of the event, behind it along the hall (ahead
            // of it the scale would stand between the camera and the arrow).
            EXPECT_LT(arrow.Position().z, row.Position().z - 1.0f);
            scene().Destroy(chunk);
            scene().Destroy(frame);
        }
    }
}

}  // namespace
}  // namespace lex
