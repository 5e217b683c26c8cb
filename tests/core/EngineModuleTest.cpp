// What lives with an engine is added to it once, and may be added while the
// frame is calling the modules already there.
#include "TestEngine.h"

#include "engine/core/EngineModule.h"

#include <memory>

namespace lex {
namespace {

struct Counter : EngineModule {
    int lateFrames = 0;
    void LateFrame(Engine&) override { ++lateFrames; }
};

// Asks for a Counter from inside its own hooks, as a world text laid out
// while the frame is drawn asks for its fonts.
struct AsksForCounter : EngineModule {
    Counter* seen = nullptr;
    void LateFrame(Engine& engine) override { seen = &engine.InstallModule<Counter>(); }
};

class EngineModules : public test::EngineTest {};

TEST_F(EngineModules, AModuleIsInstalledOnceAndMayJoinFromInsideAnothersHook) {
    auto& asks = engine().InstallModule<AsksForCounter>();
    EXPECT_EQ(&engine().InstallModule<AsksForCounter>(), &asks);
    // More than the vector's room, so adding one moves the others.
    for (int i = 0; i < 7; ++i) engine().AddModule(std::make_unique<EngineModule>());

    engine().StepFrames(1);
    ASSERT_NE(asks.seen, nullptr);
    EXPECT_EQ(engine().GetModule<Counter>(), asks.seen);
    EXPECT_EQ(asks.seen->lateFrames, 0);  // it joins from the next hook on
    engine().StepFrames(2);
    EXPECT_EQ(engine().GetModule<Counter>(), asks.seen);
    EXPECT_EQ(asks.seen->lateFrames, 2);
}

}  // namespace
}  // namespace lex
