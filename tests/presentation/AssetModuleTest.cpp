// The sounds, the music and the painted pictures' size belong to the engine
// that runs: an engine made next to another, or after another is gone, never
// sees the other's.
#include "engine/core/Engine.h"
#include "presentation/AssetModule.h"
#include "presentation/MusicLibrary.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/SoundLibrary.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lex;

namespace {

// Builds engines side by side and one after another and checks which sounds, music folder and
// picture size limit the shared accessors answer with. Every engine comes from MakeEngine with the
// same seed and data but a save folder of its own, so a path or pointer tells which engine it
// belongs to. Where a test uses inner braces, they destroy the first engine before the second is
// made.
std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& saveDir) {
    EngineOptions options;
    options.seed = 1;
    options.saveDir = saveDir;
    options.dataDir = LEX_TEST_DATA_DIR;
    return std::make_unique<Engine>(options);
}

TEST(AssetModuleTest, TheMusicIsCachedInTheRunningEnginesPlayerFolder) {
    test::TempDir temp;
    {
        auto first = MakeEngine(temp.Path() / "first");
        ASSERT_NE(MusicLibrary::Shared(), nullptr);
        EXPECT_EQ(MusicLibrary::Shared()->CacheFile("Piece").parent_path(), temp.Path() / "first" / "Music");
    }
    auto second = MakeEngine(temp.Path() / "second");
    ASSERT_NE(MusicLibrary::Shared(), nullptr);
    EXPECT_EQ(MusicLibrary::Shared()->CacheFile("Piece").parent_path(), temp.Path() / "second" / "Music");
}

TEST(AssetModuleTest, EachEngineHasItsOwnEffectsAndKeepsTheOneItWasHanded) {
    test::TempDir temp;
    auto first = MakeEngine(temp.Path() / "first");
    auto handed = std::make_unique<SoundLibrary>(1);
    // The address is taken before the move, since handed is empty once the library has gone to the
    // module.
    const SoundLibrary* made = handed.get();
    AssetModule::Install(*first, std::move(handed));
    EXPECT_EQ(&SoundLibrary::Shared(), made);

    auto second = MakeEngine(temp.Path() / "second");
    const SoundLibrary& seconds = SoundLibrary::Shared();
    EXPECT_NE(&seconds, made);
    // Install on an engine that already has its module gives back the same sounds instead of
    // making new ones, even for the first engine after the second has taken over Shared.
    EXPECT_EQ(&AssetModule::Install(*second).Sounds(), &seconds);
    EXPECT_EQ(&AssetModule::Install(*first).Sounds(), made);
}

TEST(AssetModuleTest, APictureSizeLimitStaysWithItsEngine) {
    test::TempDir temp;
    {
        auto headless = MakeEngine(temp.Path() / "first");
        ProceduralTextures::SetSizeLimit(16);
        EXPECT_EQ(ProceduralTextures::Wood(64, 3)->width, 16);
    }
    auto watched = MakeEngine(temp.Path() / "second");
    EXPECT_EQ(ProceduralTextures::Wood(64, 3)->width, 64);
}

}  // namespace
