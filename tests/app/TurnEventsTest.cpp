// What a turn cell's event shows: one icon per event that the arrow and the
// stand-ins carry, readable at a glance; stand-ins that say which event they
// are and offer nothing to click; the event chunk's places for everything its
// handler spawns, on both turns.
#include "app/templates/EventPictures.h"
#include "app/templates/HallCells.h"
#include "app/templates/TurnEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"
#include "presentation/Interactable.h"
#include "tests/core/TestEngine.h"

#include <algorithm>
#include <set>
#include <string>

namespace lex {
namespace {

using TurnEventsTest = test::EngineTest;

constexpr TurnEventName EVENTS[] = {TurnEventName::FreeChest, TurnEventName::LockedChest, TurnEventName::Shop,
                                    TurnEventName::Well, TurnEventName::Sacrifice, TurnEventName::Escape};
constexpr TurnEventName STANDING_IN[] = {TurnEventName::FreeChest, TurnEventName::LockedChest, TurnEventName::Shop,
                                         TurnEventName::Well, TurnEventName::Sacrifice};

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
}

}  // namespace
}  // namespace lex
