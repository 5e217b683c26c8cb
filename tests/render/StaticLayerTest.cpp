// When the still things are kept as a picture, and which things are kept.
#include "engine/render/StaticLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lex;

namespace {

using Use = StaticLayer::Use;
using Role = StaticLayer::Role;

constexpr std::uint64_t VIEW = 1;

struct Step {
    std::uint64_t frame = VIEW;
    std::vector<std::uint64_t> things;
    Use use;
    std::string roles;  // one letter a thing: d drawn, k kept already, n drawn into the layer now
};

std::string Letters(const std::vector<Role>& roles) {
    std::string text;
    for (Role r : roles) text += r == Role::Drawn ? 'd' : r == Role::InLayer ? 'k' : 'n';
    return text;
}

void Play(const std::vector<Step>& steps) {
    StaticLayer layer;
    std::vector<Role> roles;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        EXPECT_EQ(layer.Plan(step.frame, step.things, roles), step.use) << "frame " << i + 1;
        EXPECT_EQ(Letters(roles), step.roles) << "frame " << i + 1;
    }
}

// The same frame `count` times.
std::vector<Step> Repeat(const Step& step, int count) { return std::vector<Step>(static_cast<std::size_t>(count), step); }

std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

static_assert(StaticLayer::STILL_FRAMES == 3, "the tables below count three still frames");

}  // namespace

TEST(StaticLayerTest, ThingsStillForAFewFramesAreDrawnOnceAndThenCopied) {
    Play({
        {VIEW, {10, 20}, Use::Off, "dd"},
        {VIEW, {10, 20}, Use::Off, "dd"},
        {VIEW, {10, 20}, Use::Rebuild, "nn"},
        {VIEW, {10, 20}, Use::Reuse, "kk"},
        {VIEW, {20, 10}, Use::Reuse, "kk"},  // the order things come in does not matter
    });
}

TEST(StaticLayerTest, WhatMovesIsDrawnEachFrameOverTheKeptPicture) {
    // Thing 30, 31, 32...: one that changes every frame.
    Play({
        {VIEW, {10, 30}, Use::Off, "dd"},
        {VIEW, {10, 31}, Use::Off, "dd"},
        {VIEW, {10, 32}, Use::Rebuild, "nd"},
        {VIEW, {10, 33}, Use::Reuse, "kd"},
        {VIEW, {34, 10}, Use::Reuse, "dk"},
        {VIEW, {10}, Use::Reuse, "k"},  // gone: nothing of it is in the picture
    });
}

TEST(StaticLayerTest, AKeptThingThatChangesOrGoesDrawsThePictureAgainWithoutIt) {
    const std::vector<Step> kept = Repeat({VIEW, {10, 20, 30}, Use::Off, "ddd"}, 2);
    const Step built{VIEW, {10, 20, 30}, Use::Rebuild, "nnn"};
    Play(Then(kept, {built, {VIEW, {10, 21, 30}, Use::Rebuild, "ndn"}, {VIEW, {10, 21, 30}, Use::Reuse, "kdk"}}));
    Play(Then(kept, {built, {VIEW, {10, 30}, Use::Rebuild, "nn"}, {VIEW, {10, 30}, Use::Reuse, "kk"}}));
}

TEST(StaticLayerTest, ThingsAlikeAreCountedOneByOne) {
    // Two things with the same digest (two copies of one look in one place)
    // are two things: one of them gone means the picture holds one too many.
    Play({
        {VIEW, {10, 10}, Use::Off, "dd"},
        {VIEW, {10, 10}, Use::Off, "dd"},
        {VIEW, {10, 10}, Use::Rebuild, "nn"},
        {VIEW, {10, 10, 10}, Use::Reuse, "kkd"},
        {VIEW, {10}, Use::Rebuild, "n"},
    });
}

TEST(StaticLayerTest, ANewViewStartsAgainAndAThingThatCameToRestJoinsLater) {
    Play(Then(Then(Repeat({VIEW, {10}, Use::Off, "d"}, 2), {{VIEW, {10}, Use::Rebuild, "n"}}),
             {{2, {10}, Use::Off, "d"}, {2, {10}, Use::Off, "d"}, {2, {10}, Use::Rebuild, "n"}}));

    // Thing 20 comes to rest after the picture was drawn: drawn over it
    // until it has rested long enough, then drawn into it.
    std::vector<Step> steps = Repeat({VIEW, {10}, Use::Off, "d"}, 2);
    steps.push_back({VIEW, {10}, Use::Rebuild, "n"});
    const std::vector<Step> resting = Repeat({VIEW, {10, 20}, Use::Reuse, "kd"}, 29);
    steps = Then(steps, resting);
    steps.push_back({VIEW, {10, 20}, Use::Rebuild, "nn"});
    steps.push_back({VIEW, {10, 20}, Use::Reuse, "kk"});
    Play(steps);
}
