/*
 * Gives each test an engine of its own, built in SetUp and destroyed in TearDown; a fixture that
 * overrides either must call it.
 */
#pragma once
// A headless engine in a temporary player folder, for tests that step frames.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace lex::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", _temp.Path().c_str(), 1);
        EngineOptions options;
        options.headless = true;
        // A fixed seed makes random draws repeat from run to run.
        options.seed = 7;
        options.saveDir = _temp.Path() / "save";
        options.dataDir = LEX_TEST_DATA_DIR;
        options.defaultFont = "Fonts/EBGaramond12-Regular.otf";  // the shipped data's font
        _engine = std::make_unique<Engine>(options);
    }
    void TearDown() override { _engine.reset(); }

    Engine& engine() { return *_engine; }
    // Asks the engine each time, because a scene switch changes which scene is active.
    Scene& scene() { return _engine->ActiveScene(); }
    const std::filesystem::path& temp() const { return _temp.Path(); }

    // Declared before the engine, so it is destroyed after it.
    TempDir _temp;
    std::unique_ptr<Engine> _engine;
};

}  // namespace lex::test
