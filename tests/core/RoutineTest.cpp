/*
 * Coroutine tests step a headless engine frame by frame and compare what a Recorder's routines
 * wrote to its event list or counted through a pointer. StartRoutine runs a routine on the spot up
 * to its first wait, so the first events exist before any frame is stepped, and the later ones
 * come from StepFrames. Entries that carry the frame count pin down the exact frame in which a
 * wait ended. Flags and counters handed over by pointer are locals of the test and must outlive
 * the stepping that reads them.
 */
#include "TestEngine.h"

#include <string>
#include <vector>

using namespace lex;
using lex::test::EngineTest;

namespace {

// Records what its routines did, frame by frame.
class Recorder : public Component {
public:
    std::vector<std::string> events;

    Routine Seconds(float t) {
        events.push_back("start");
        co_await WaitSeconds{t};
        events.push_back("waited@" + std::to_string(Time::FrameCount()));
    }
    // Logs before it waits, so the first entry is written inside StartRoutine; after the n-th
    // entry it still waits one more frame before it ends.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            events.push_back("frame" + std::to_string(Time::FrameCount()));
            co_await NextFrame{};
        }
    }
    Routine Until(const bool* flag) {
        // The lambda copies the pointer, not the bool, so a change the test makes later is seen at
        // the next check.
        co_await WaitUntil{[flag] { return *flag; }};
        events.push_back("until@" + std::to_string(Time::FrameCount()));
    }
    Routine While(const bool* flag) {
        co_await WaitWhile{[flag] { return *flag; }};
        events.push_back("while@" + std::to_string(Time::FrameCount()));
    }
    Routine Child(std::string name) {
        events.push_back(name + "-in");
        co_await NextFrame{};
        events.push_back(name + "-out");
    }
    Routine Parent() {
        events.push_back("parent-in");
        co_await Child("a");
        co_await Child("b");
        events.push_back("parent-out");
    }
    // The tag is taken by value and so lives in the coroutine's own frame; a reference to the
    // temporary made from "x" would dangle after the first wait.
    Routine Tagged(std::string tag) {
        for (;;) {
            events.push_back(tag);
            co_await NextFrame{};
        }
    }
    // Counts before it waits: the counter is 1 once StartRoutine returns and grows by one with
    // each frame stepped.
    Routine Forever(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame{};
        }
    }
};

}  // namespace

TEST_F(EngineTest, WaitSecondsResumesOnceScaledTimeHasPassed) {
    auto& r = scene().CreateObject("r").AddComponent<Recorder>();
    r.StartRoutine(r.Seconds(0.5f));
    EXPECT_EQ(r.events, std::vector<std::string>{"start"});  // runs at once up to its first wait
    engine().StepFrames(29);  // 29/60 s < 0.5 s
    EXPECT_EQ(r.events.size(), 1u);
    engine().StepFrames(1);   // the 30th frame reaches 0.5 s
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1], "waited@30");
}

TEST_F(EngineTest, StoppedTimeHoldsScaledWaitsButNotRealtimeOnes) {
    auto& r = scene().CreateObject("r").AddComponent<Recorder>();
    bool realDone = false;
    // The closure needs a name: a lambda coroutine reads its captures through the closure object,
    // which must still exist when the routine resumes.
    auto real = [&realDone]() -> Routine {
        co_await WaitSecondsRealtime{0.25f};
        realDone = true;
    };
    r.StartRoutine(r.Seconds(0.1f));
    r.StartRoutine(real());
    // Both routines already stand at their waits here, so only the remaining time is affected.
    Time::SetTimeScale(0.0f);
    engine().StepFrames(60);
    EXPECT_EQ(r.events.size(), 1u);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1.0f);
    // 0.1 s is 6 frames of 1/60 s; the seventh keeps the check from hanging on rounding in the
    // summed time.
    engine().StepFrames(7);
    EXPECT_EQ(r.events.size(), 2u);
}

TEST_F(EngineTest, NextFrameResumesOnceAFrame) {
    auto& r = scene().CreateObject("r").AddComponent<Recorder>();
    // Brings the frame count to 1, so StartRoutine logs frame1 at once and the next two steps log
    // frame2 and frame3; the remaining steps add nothing.
    engine().StepFrames(1);
    r.StartRoutine(r.Frames(3));
    engine().StepFrames(5);
    EXPECT_EQ(r.events, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
}

TEST_F(EngineTest, WaitUntilAndWaitWhileFollowAFlag) {
    auto& r = scene().CreateObject("r").AddComponent<Recorder>();
    bool flag = false;
    r.StartRoutine(r.Until(&flag));
    bool busy = true;
    r.StartRoutine(r.While(&busy));
    engine().StepFrames(3);
    EXPECT_TRUE(r.events.empty());
    flag = true;
    busy = false;
    // The flags changed between frames, so both waits end in the fourth frame, in the order the
    // routines were started.
    engine().StepFrames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"until@4", "while@4"}));
}

TEST_F(EngineTest, AwaitedChildRoutinesRunInsideTheirParent) {
    auto& r = scene().CreateObject("r").AddComponent<Recorder>();
    auto handle = r.StartRoutine(r.Parent());
    EXPECT_EQ(r.events, (std::vector<std::string>{"parent-in", "a-in"}));
    // When "a" ends, the parent goes on to "b" within the same frame; no frame is lost between two
    // awaited children.
    engine().StepFrames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"parent-in", "a-in", "a-out", "b-in"}));
    EXPECT_TRUE(handle.IsRunning());
    engine().StepFrames(1);
    EXPECT_EQ(r.events.back(), "parent-out");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(EngineTest, RoutinesStepInTheOrderTheyStarted) {
    auto& r = scene().CreateObject("r").AddComponent<Recorder>();
    r.StartRoutine(r.Tagged("x"));
    r.StartRoutine(r.Tagged("y"));
    r.StartRoutine(r.Tagged("z"));
    // Drops the x, y and z that StartRoutine logged at once, leaving just the two stepped frames
    // to compare.
    r.events.clear();
    engine().StepFrames(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"x", "y", "z", "x", "y", "z"}));
}

TEST_F(EngineTest, StopByHandleAndAwaitingAHandle) {
    auto& r = scene().CreateObject("r").AddComponent<Recorder>();
    int counter = 0;
    auto loop = r.StartRoutine(r.Forever(&counter));
    bool sawEnd = false;
    auto watcher = [&]() -> Routine {
        // Awaiting a handle waits for that routine to end, and being stopped from outside counts
        // as an end.
        co_await loop;
        sawEnd = true;
    };
    r.StartRoutine(watcher());
    engine().StepFrames(3);
    // One count at the start plus one for each of the 3 frames.
    EXPECT_EQ(counter, 4);
    r.StopRoutine(loop);
    engine().StepFrames(3);
    EXPECT_EQ(counter, 4);
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_TRUE(sawEnd);
}

TEST_F(EngineTest, RoutinesDieWithTheirComponentAndStopOnDeactivation) {
    auto& a = scene().CreateObject("a").AddComponent<Recorder>();
    auto& b = scene().CreateObject("b").AddComponent<Recorder>();
    int ca = 0, cb = 0;
    auto ha = a.StartRoutine(a.Forever(&ca));
    auto hb = b.StartRoutine(b.Forever(&cb));
    Destroy(a.gameObject());
    // Deactivation stops the routine at once, before any frame is stepped, so cb keeps the 1 it
    // got at the start.
    b.gameObject().SetActive(false);
    EXPECT_FALSE(hb.IsRunning());
    engine().StepFrames(3);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_EQ(ca, 2);  // destruction waits for the frame's end, so it ran once more
    EXPECT_EQ(cb, 1);
    // An inactive object refuses new routines.
    EXPECT_FALSE(b.StartRoutine(b.Forever(&cb)).IsRunning());
    b.gameObject().SetActive(true);
    EXPECT_TRUE(b.StartRoutine(b.Forever(&cb)).IsRunning());
}

TEST_F(EngineTest, ARoutineMayStartRoutinesOnAnotherComponent) {
    auto& owner = scene().CreateObject("owner").AddComponent<Recorder>();
    auto& worker = scene().CreateObject("worker").AddComponent<Recorder>();
    int count = 0;
    auto h = worker.StartRoutine(worker.Forever(&count));
    Destroy(owner.gameObject());  // the routine lives on worker, so it survives
    engine().StepFrames(2);
    EXPECT_TRUE(h.IsRunning());
    Destroy(worker.gameObject());
    engine().StepFrames(1);
    EXPECT_FALSE(h.IsRunning());
}

// Waits whose predicates own state (shared pointers, handles, strings), made
// first and then awaited: g++ 12 destroys co_await temporaries twice, and the
// engine's waits allow for it.
TEST_F(EngineTest, PredicatesThatOwnStateAreSafeToAwait) {
    auto& r = scene().CreateObject("r").AddComponent<Recorder>();
    bool done = false;
    auto owned = [&done]() -> Routine {
        auto flag = std::make_shared<int>(0);
        // The predicate shares the counter with the routine and raises it at each check: 1, 2,
        // then 3 > 2 ends the wait.
        WaitUntil counted{[flag] { return ++*flag > 2; }};
        co_await counted;
        // The counter stands at 3, so this is false at its first check and the WaitWhile does not
        // hold.
        std::function<bool()> named = [flag] { return *flag > 100; };
        co_await WaitWhile{named};
        // 64 characters are too many for the usual in-place string buffer, so this predicate owns
        // heap memory.
        WaitUntil texty{[text = std::string(64, 'x')] { return text.size() == 64; }};
        co_await texty;
        done = *flag == 3;
    };
    r.StartRoutine(owned());
    engine().StepFrames(6);
    EXPECT_TRUE(done);
}
