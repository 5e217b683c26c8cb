// Saving and loading through a scene: the manager hands the record to every
// persistent component, collects their state, clears, and counts loads.
#include "tests/core/TestEngine.h"
#include "testkit/SaveTestSupport.h"

#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PrefStore.h"
#include "persistence/ClearData.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "persistence/SaveScumProtection.h"

#include <fstream>
#include <functional>

using namespace lex;
using lex::test::EngineTest;
using lex::test::FilesStartingWith;
using lex::test::LogCapture;
using lex::test::SampleRecord;

namespace {

// A persistent component that remembers every record it was handed and
// writes what the test tells it to.
class Probe : public Component, public IDataPersistence {
public:
    // Left empty, the probe takes part in a save but leaves the record as it is.
    std::function<void(GameData&)> write;
    // Copies, so what the manager does to its record later cannot change what a test compares.
    std::vector<GameData> loads;
    void LoadData(GameData& data) override { loads.push_back(data); }
    void SaveData(GameData& data) override {
        if (write) write(data);
    }
};

class ManagerTest : public EngineTest {
protected:
    DataPersistenceManager& AddManager() {
        return scene().CreateObject("DataManager").AddComponent<DataPersistenceManager>();
    }
    // The object is switched off before the component is added, so a hidden probe is already
    // inactive when the manager starts and looks for components.
    Probe& AddProbe(bool active = true) {
        GameObject& object = scene().CreateObject("Probe");
        object.SetActive(active);
        return object.AddComponent<Probe>();
    }
    // The file as the game's settings name and scramble it.
    FileDataHandler Handler() const {
        // Built anew on each call from the current settings, so the tests read and write the same
        // file as the manager.
        return FileDataHandler(Paths::PersistentDir(), Config::Current().GetString(DataPersistenceManager::FILE_NAME_SETTING),
                               Config::Current().GetBool(DataPersistenceManager::SCRAMBLED_SETTING));
    }
    std::filesystem::path File() const { return Handler().FullPath(); }
    // A failed assertion here leaves only this helper; the test that called it runs on, marked as
    // failed.
    void PutFile(const GameData& data) { ASSERT_TRUE(Handler().Save(data)); }
    // A file that is absent or cannot be read comes back as a fresh record, so comparing with
    // fresh values does not prove that a file exists.
    GameData FileRecord() { return Handler().Load().value_or(GameData{}); }
};

}  // namespace

TEST_F(ManagerTest, TheShippedSettingsNameAScrambledFileInThePlayersFolder) {
    EXPECT_FALSE(Config::Current().GetString(DataPersistenceManager::FILE_NAME_SETTING).empty());
    EXPECT_TRUE(Config::Current().GetBool(DataPersistenceManager::SCRAMBLED_SETTING));
    auto& manager = AddManager();
    engine().StepFrames(1);
    manager.SaveGame();
    EXPECT_EQ(File().parent_path(), Paths::PersistentDir());
    EXPECT_TRUE(std::filesystem::exists(File()));
    // Scrambled text is not JSON, so a failed parse shows that the setting reached the writer.
    EXPECT_FALSE(ParseJson(Files::ReadText(File()).value_or("")).has_value());
}

TEST_F(ManagerTest, WithoutAFileEveryComponentGetsTheFreshRecordExactlyOnce) {
    auto& manager = AddManager();
    Probe& active = AddProbe();
    Probe& hidden = AddProbe(false);
    engine().StepFrames(1);
    LogCapture log;
    manager.LoadGame();
    EXPECT_EQ(log.Count("No game data found..."), 1);
    ASSERT_EQ(active.loads.size(), 1u);
    EXPECT_TRUE(active.loads[0] == GameData{});
    EXPECT_TRUE(hidden.loads.empty());  // only components active when the manager starts take part
    EXPECT_EQ(manager.FindAllDataPersistenceObjects().size(), 1u);
}

TEST_F(ManagerTest, ARunThePlayerMayNotReadIsNotCalledMissingAndNothingIsSavedOverIt) {
    PutFile(SampleRecord());
    const std::string kept = Files::ReadText(File()).value_or("");
    auto& manager = AddManager();
    // The reader is replaced instead of changing the file's permissions, so the outcome does not
    // depend on the user who runs the test. The file itself stays readable for the comparison at
    // the end.
    manager.UseReader([](const std::filesystem::path&) {
        return FileDataHandler::FileRead{std::nullopt, "Permission denied", true};
    });
    Probe& probe = AddProbe();
    engine().StepFrames(1);
    LogCapture log;
    manager.LoadGame();
    EXPECT_TRUE(manager.SavedRunUnreadable());
    EXPECT_EQ(log.Count("No game data found..."), 0);
    ASSERT_EQ(probe.loads.size(), 1u);  // the run goes on from a fresh record
    manager.SaveGame();
    // The raw text is compared: even a save of equal values would be wrong here, since the manager
    // never saw what it would replace.
    EXPECT_EQ(Files::ReadText(File()).value_or(""), kept);
}

TEST_F(ManagerTest, ASaveIsReadBackInTheNextSessionAndEveryComponentGetsItsFields) {
    {
        auto& manager = AddManager();
        Probe& writer = AddProbe();
        writer.write = [](GameData& data) { data = SampleRecord(); };
        engine().StepFrames(1);
        manager.LoadGame();
        LogCapture log;
        manager.SaveGame();
        EXPECT_TRUE(log.Has("Saving..."));
    }
    // The old engine goes first and takes its scene, manager and probe with it. The block above
    // ends the references to them, so none is left dangling, and the new manager can know the
    // record only from the file.
    _engine.reset();
    SetUp();  // a new game on the same folder
    auto& manager = AddManager();
    Probe& first = AddProbe();
    Probe& second = AddProbe();
    engine().StepFrames(1);
    manager.LoadGame();
    for (Probe* probe : {&first, &second}) {
        ASSERT_EQ(probe->loads.size(), 1u);
        EXPECT_TRUE(probe->loads[0] == SampleRecord());
    }
}

TEST_F(ManagerTest, ASaveFromASceneThatWritesSomeFieldsKeepsTheOthersAsInTheFile) {
    // In the second pass the manager has no record in memory when it saves, so it must take the
    // other fields from the file; starting from a fresh record would wipe them.
    for (bool loadedFirst : {true, false}) {
        SCOPED_TRACE(loadedFirst ? "loaded first" : "saved without loading");
        PutFile(SampleRecord());
        auto& manager = AddManager();
        Probe& menu = AddProbe();
        menu.write = [](GameData& data) {
            data.Username = "Menu";
            data.Lives = 2;
        };
        engine().StepFrames(1);
        if (loadedFirst) manager.LoadGame();
        manager.SaveGame();
        GameData expected = SampleRecord();
        expected.Username = "Menu";
        expected.Lives = 2;
        EXPECT_TRUE(FileRecord() == expected);
        // Destroyed objects are gone only after a frame. Without the step the next pass would
        // start with two managers and two probes in the scene.
        Destroy(manager.gameObject());
        Destroy(menu.gameObject());
        engine().StepFrames(1);
    }
}

TEST_F(ManagerTest, ClearingKeepsTheNameTheBestsAndTheEarnedGemsOnly) {
    GameData stored = SampleRecord();
    // Fills the list with 0, 1, 2, 3, 0, 1 and so on, so each reward state occurs several times.
    for (std::size_t i = 0; i < stored.EndGameRewards.size(); ++i) stored.EndGameRewards[i] = static_cast<int>(i % 4);
    PutFile(stored);
    auto& manager = AddManager();
    Probe& probe = AddProbe();
    engine().StepFrames(1);
    manager.LoadGame();
    LogCapture log;
    manager.ClearGameData();
    // Starts fresh, so every field not set below must have been reset by the clearing.
    GameData expected;
    for (std::size_t i = 0; i < expected.EndGameRewards.size(); ++i) {
        // States 2 and 3 are kept as they are, while 1 falls back to 0.
        expected.EndGameRewards[i] = i % 4 >= 2 ? static_cast<int>(i % 4) : 0;  // 0,1,2,3 -> 0,0,2,3
    }
    expected.Username = stored.Username;
    expected.BestTimes = stored.BestTimes;
    expected.BestGolds = stored.BestGolds;
    EXPECT_TRUE(FileRecord() == expected);
    EXPECT_TRUE(FileRecord().IsEmptyGameFile);
    EXPECT_TRUE(log.Has("Clearing Game Data..."));
    EXPECT_EQ(probe.loads.size(), 1u);  // components are not handed the cleared record
    // The next save starts from the cleared record.
    manager.SaveGame();
    EXPECT_TRUE(FileRecord() == expected);
}

TEST_F(ManagerTest, EachLoadRaisesTheLoadCounterInTheFileFiveSecondsLater) {
    GameData stored = SampleRecord();
    stored.SSLoadCounter = 4;
    PutFile(stored);
    auto& manager = AddManager();
    auto& guard = manager.gameObject().AddComponent<SaveScumProtection>(Ref<DataPersistenceManager>(manager));
    engine().StepFrames(1);
    manager.LoadGame();
    // The guard counts at once, 4 to 5, while the file follows with a later save.
    EXPECT_EQ(guard.GetLoadCount(), 5);
    engine().StepSeconds(4.9f);
    EXPECT_EQ(FileRecord().SSLoadCounter, 4);
    // 4.9 + 0.2 = 5.1 seconds, just past the delay, so the two checks enclose the moment of the
    // save.
    engine().StepSeconds(0.2f);
    EXPECT_EQ(FileRecord().SSLoadCounter, 5);
    manager.LoadGame();
    engine().StepSeconds(5.1f);
    EXPECT_EQ(FileRecord().SSLoadCounter, 6);
    // The reset changes only the guard; the save that follows carries the zero into the file.
    guard.ResetLoadCount();
    manager.SaveGame();
    EXPECT_EQ(FileRecord().SSLoadCounter, 0);
}

TEST_F(ManagerTest, TheDebugSwitchHidesTheLoadCountButTheFileStillCountsIt) {
    auto& manager = AddManager();
    // The guard gets no manager here, and its second argument is the debug switch.
    auto& guard = manager.gameObject().AddComponent<SaveScumProtection>(nullptr, true);
    engine().StepFrames(1);
    manager.LoadGame();
    EXPECT_EQ(guard.GetLoadCount(), 0);
    engine().StepSeconds(5.1f);  // saved through the scene's manager
    // There was no file, so the count starts from the fresh 0 and one load makes it 1.
    EXPECT_EQ(FileRecord().SSLoadCounter, 1);
}

TEST_F(ManagerTest, TheLastManagerMadeIsTheInstance) {
    EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
    auto& first = AddManager();
    EXPECT_EQ(DataPersistenceManager::Instance(), &first);
    LogCapture log;
    auto& second = AddManager();
    EXPECT_TRUE(log.Has("More than one Data Manager found in scene..."));
    EXPECT_EQ(DataPersistenceManager::Instance(), &second);
    Destroy(second.gameObject());
    engine().StepFrames(1);
    // The first manager still exists, but the instance does not fall back to it when the newer one
    // goes.
    EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
}

TEST_F(ManagerTest, LoadingBeforeTheManagerStartedIsReportedAndStillWorks) {
    PutFile(SampleRecord());
    auto& manager = AddManager();
    Probe& probe = AddProbe();
    LogCapture log;
    // The list of components is normally made at the start, so this load has to gather it itself,
    // and the start must not add the same probe again.
    manager.LoadGame();  // no frame yet: the manager has not started
    EXPECT_TRUE(log.Has("How did this happen"));
    ASSERT_EQ(probe.loads.size(), 1u);
    EXPECT_TRUE(probe.loads[0] == SampleRecord());
    engine().StepFrames(1);
    manager.LoadGame();
    EXPECT_EQ(probe.loads.size(), 2u);  // listed once, not twice
}

TEST_F(ManagerTest, AnUnreadableFileIsSetAsideAndPlayGoesOnFromAFreshRecord) {
    // Cut off in the middle of a member, so the text cannot be parsed at all.
    std::ofstream(File(), std::ios::binary) << "{ \"Lives\": 3, broken";
    auto& manager = AddManager();
    Probe& probe = AddProbe();
    probe.write = [](GameData& data) { data.GoldCount = 77; };
    engine().StepFrames(1);
    LogCapture log;
    manager.LoadGame();
    EXPECT_TRUE(log.AnyStartsWith("Error occured when trying to load data from file " + File().string() + "\n"));
    EXPECT_TRUE(log.Has("No game data found..."));
    ASSERT_EQ(probe.loads.size(), 1u);
    EXPECT_TRUE(probe.loads[0] == GameData{});
    // The damaged file has been moved away by now, so this save makes a new one under the usual
    // name and the damaged text survives beside it.
    manager.SaveGame();
    EXPECT_EQ(FileRecord().GoldCount, 77);
    const auto kept = FilesStartingWith(Paths::PersistentDir(), File().filename().string() + ".unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Files::ReadText(kept[0]), "{ \"Lives\": 3, broken");
}

TEST_F(ManagerTest, AComponentDestroyedAfterTheStartIsLeftOut) {
    auto& manager = AddManager();
    Probe& gone = AddProbe();
    gone.write = [](GameData& data) { data.GoldCount = 5; };
    engine().StepFrames(1);
    // The manager listed this probe at its start. Both calls below must pass it over, or they
    // would use a destroyed component and 5 would reach the file.
    Destroy(gone.gameObject());
    engine().StepFrames(1);
    manager.LoadGame();
    manager.SaveGame();
    EXPECT_EQ(FileRecord().GoldCount, 0);
}

TEST_F(ManagerTest, ClearDataWipesTheGemsAndThePreferencesAndKeepsTheNameAndBests) {
    PutFile(SampleRecord());
    // Set before the clearing, so that their absence at the end means something.
    Prefs::SetInt("Music", 3);
    Prefs::SetFloat("Gamma", 1.5f);
    GameObject& object = scene().CreateObject("Clear");
    object.AddComponent<DataPersistenceManager>();
    object.AddComponent<ClearData>();
    // No call is needed: the component clears everything within its first frame.
    engine().StepFrames(1);
    // The rewards stay at their fresh zeros here, unlike in ClearGameData, which keeps states 2
    // and 3.
    GameData expected;
    expected.Username = SampleRecord().Username;
    expected.BestTimes = SampleRecord().BestTimes;
    expected.BestGolds = SampleRecord().BestGolds;
    EXPECT_TRUE(FileRecord() == expected);
    EXPECT_FALSE(Prefs::HasKey("Music"));
    EXPECT_FALSE(Prefs::HasKey("Gamma"));
}
