/*
 * Takes one Animator through a triggered move, a timed event and two moves driven by a bool,
 * checking state, pose and event count after stepping the engine.
 */
#include "TestEngine.h"

#include "engine/core/Animator.h"

using namespace lex;
using lex::test::EngineTest;

TEST_F(EngineTest, AnimatorFollowsItsParameters) {
    GameObject& chest = scene().CreateObject("chest");
    Transform& lid = scene().CreateObject("lid", &chest.transform()).transform();
    auto& anim = chest.AddComponent<Animator>();
    int clicks = 0;
    anim.AddState({"Closed", 0.0f, true, nullptr});
    anim.AddState({"Open", 0.5f, false, [&lid](float t, float) { lid.SetLocalEulerAngles({-80.0f * t, 0, 0}); }});
    anim.AddState({"Shake", 0.2f, true, nullptr});
    anim.AddTransition({"Closed", "Open", Animator::Trigger("Open")});
    // An empty source name ties the transition to no single state; below it leads from Open to
    // Shake.
    anim.AddTransition({"", "Shake", Animator::BoolIs("Locked", true)});
    anim.AddTransition({"Shake", "Closed", Animator::BoolIs("Locked", false)});
    anim.AddEvent("Open", 0.25f, [&clicks] { ++clicks; });

    engine().StepFrames(5);
    EXPECT_EQ(anim.CurrentState(), "Closed");
    anim.SetTrigger("Open");
    // One second outlasts Open's 0.5, so t reaches 1 and the lid -80 * 1 degrees, and the event at
    // 0.25 has been passed once.
    engine().StepSeconds(1.0f);
    EXPECT_EQ(anim.CurrentState(), "Open");
    EXPECT_FALSE(anim.IsTriggerSet("Open"));  // used up by the transition
    EXPECT_NEAR(Math::DeltaAngle(0.0f, lid.LocalEulerAngles().x), -80.0f, 0.01f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(anim.StateEnded());

    anim.SetBool("Locked", true);
    engine().StepFrames(1);
    EXPECT_EQ(anim.CurrentState(), "Shake");
    anim.SetBool("Locked", false);
    engine().StepFrames(1);
    EXPECT_EQ(anim.CurrentState(), "Closed");
}
