// The round's effects by tag: source, clip, pitch and volume scale of each.
#include "engine/core/FxRandom.h"
#include "presentation/GameSoundManager.h"
#include "tests/presentation/SoundFixture.h"

#include <algorithm>
#include <map>
#include <set>

using namespace lex;

namespace {

enum class Src { Main, Secondary, PlayField };
// What each rule demands of the source's pitch after one sound: One is exactly 1, Random lies in
// 0.95 to 1.05 but is not 1, and PlayField is that same range scaled by 0.9, so 0.855 to 0.945.
enum class PitchRule { One, Random, PlayField };

struct TagCase {
    const char* tag;
    Src source;
    PitchRule pitch;
    // Multiplies the source's own volume: WordWrong on the main source (1.0) must be heard at a
    // gain of 0.5, WordCorrectCursed on the secondary (0.9) at 0.9.
    float volumeScale;
};

// The table as the game hears it.
const TagCase TAGS[] = {
    {"WordWrong", Src::Main, PitchRule::Random, 0.5f},
    {"WordRepeat", Src::Main, PitchRule::One, 1.0f},
    {"WordCorrectBonanza", Src::Main, PitchRule::One, 1.0f},
    {"SkillCoin", Src::Main, PitchRule::Random, 0.75f},
    {"WordCorrectCursed", Src::Secondary, PitchRule::Random, 1.0f},
    {"WordCorrectLoot", Src::Main, PitchRule::One, 1.0f},
    {"DeskScrape", Src::Main, PitchRule::Random, 0.7f},
    {"PlayFieldDrop", Src::PlayField, PitchRule::PlayField, 1.0f},
    {"Hint", Src::Main, PitchRule::Random, 0.4f},
    {"WordCorrect", Src::Main, PitchRule::One, 1.0f},
    {"EndRound", Src::Main, PitchRule::Random, 0.7f},
    {"LoseLife", Src::Main, PitchRule::Random, 1.0f},
};

class GameSoundManagerTest : public test::SoundTest {
protected:
    // Makes fresh sources, clips and manager. A test that calls it again must first clear the
    // scene, or the older sources and their voices would still be there to be counted.
    void Build() {
        // Source volumes that no product of another source's volume and a scale can match.
        _main = &Source("main", 1.0f);
        _secondary = &Source("secondary", 0.9f, "SFXVol2");
        _playField = &Source("playField", 0.6f);
        for (AudioSource* s : {_main, _secondary, _playField}) s->SetPitch(0.5f);  // so "pitch 1" is seen being set
        GameSoundManager::Setup setup;
        setup.audioSource = _main;
        setup.secondaryAudioSource = _secondary;
        setup.playFieldAudioSource = _playField;
        auto clip = [&](const std::string& name) {
            auto c = Tone(name);
            // Assigned rather than inserted: entries of an earlier Build stay in the map, and a
            // new clip that lands on an old address must take over the entry.
            _clipTag[c.get()] = name;
            return c;
        };
        setup.wordCorrect = clip("WordCorrect");
        setup.wordCorrectLoot = clip("WordCorrectLoot");
        setup.wordCorrectBonanza = clip("WordCorrectBonanza");
        setup.wordWrong = clip("WordWrong");
        setup.wordRepeat = clip("WordRepeat");
        setup.loseLife = clip("LoseLife");
        setup.skillCoinSound = clip("SkillCoin");
        // Three separate clips share each list's name. Whichever one is drawn leads back to the
        // same tag, while their addresses still tell them apart for the test that counts the clips
        // heard.
        for (int i = 0; i < 3; ++i) {
            setup.deskScrapeSounds.push_back(clip("DeskScrape"));
            setup.endRoundSounds.push_back(clip("EndRound"));
            setup.wordCorrectCursedSounds.push_back(clip("WordCorrectCursed"));
            setup.hintSounds.push_back(clip("Hint"));
            setup.playFieldAudioClips.push_back(clip("PlayFieldDrop"));
        }
        // The scene owns the component, so _manager is stale once its root object is destroyed and
        // until the next Build.
        _manager = &scene().CreateObject("sound").AddComponent<GameSoundManager>(std::move(setup));
    }

    AudioSource* SourceOf(Src s) const { return s == Src::Main ? _main : s == Src::Secondary ? _secondary : _playField; }

    AudioSource* _main = nullptr;
    AudioSource* _secondary = nullptr;
    AudioSource* _playField = nullptr;
    GameSoundManager* _manager = nullptr;
    // From a clip's address to the tag it was made for, so that a playing voice can be traced back
    // to its tag.
    std::map<const AudioClip*, std::string> _clipTag;
};

TEST_F(GameSoundManagerTest, EachTagPlaysItsClipOnItsSourceWithItsPitchAndVolumeScale) {
    FxRandom::Seed(3);
    for (const TagCase& c : TAGS) {
        SCOPED_TRACE(c.tag);
        // Each tag starts from an empty scene: a voice left from the tag before would break the
        // count of one, and a pitch already changed would hide whether this sound set it. The
        // frame stepped next lets the destruction finish before Build.
        for (GameObject* root : scene().RootObjects()) scene().Destroy(*root);
        engine().StepFrames(1);
        Build();
        _manager->PlaySound(c.tag);

        std::vector<Voice> voices = PlayingVoices();
        ASSERT_EQ(voices.size(), 1u);
        // The left side is a std::string, so this compares text and not pointers.
        EXPECT_EQ(_clipTag[voices[0].clip.get()], c.tag);
        AudioSource* expected = SourceOf(c.source);
        // One voice on the expected source and none on the other two: the right clip on the wrong
        // source fails here.
        for (Src s : {Src::Main, Src::Secondary, Src::PlayField})
            EXPECT_EQ(SourceOf(s)->Core().PlayingOneShots(), SourceOf(s) == expected ? 1 : 0);
        EXPECT_NEAR(voices[0].gain, expected->volume * c.volumeScale, 1e-5f);

        const float pitch = expected->Core().Pitch();
        switch (c.pitch) {
            case PitchRule::One: EXPECT_EQ(pitch, 1.0f); break;
            case PitchRule::Random:
                EXPECT_GE(pitch, 0.95f);
                EXPECT_LE(pitch, 1.05f);
                // A pitch of exactly 1 would lie in the range yet look the same as no randomising.
                // The fixed seed keeps the draws, and so this check, repeatable.
                EXPECT_NE(pitch, 1.0f);
                break;
            case PitchRule::PlayField:
                // The slack covers float rounding of the product. The upper end, 0.945, stays
                // below Random's lowest 0.95, so a missing factor of 0.9 cannot pass.
                EXPECT_GE(pitch, 0.95f * 0.9f - 1e-6f);
                EXPECT_LE(pitch, 1.05f * 0.9f + 1e-6f);
                break;
        }
        // Only the playing source's pitch is touched.
        for (Src s : {Src::Main, Src::Secondary, Src::PlayField}) {
            if (SourceOf(s) != expected) {
                EXPECT_EQ(SourceOf(s)->Core().Pitch(), 0.5f);
            }
        }
    }
}

TEST_F(GameSoundManagerTest, ListsAreDrawnFromAtRandom) {
    Build();
    // Seeded after Build, so the sequence starts at the first sound whatever the set-up may have
    // drawn.
    FxRandom::Seed(11);
    std::set<const AudioClip*> heard;
    for (int i = 0; i < 40; ++i) {
        _manager->PlaySound("DeskScrape");
        for (const Voice& v : PlayingVoices()) heard.insert(v.clip.get());
        // Ends the voice, so the next pass hears the new draw alone.
        _main->Stop();
    }
    // With even draws, the chance that 40 of them miss one of the three clips is about 3 in ten
    // million.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(GameSoundManagerTest, AnUnknownTagLogsAndPlaysNothing) {
    Build();
    // Tags must match exactly: a lower-case spelling and a trailing space are both unknown.
    for (const char* tag : {"Nonsense", "wordcorrect", "WordCorrect ", ""}) {
        // Dropped so that a line logged for an earlier tag cannot satisfy the check for this one.
        _lines.clear();
        _manager->PlaySound(tag);
        EXPECT_TRUE(Logged(std::string("Tag not found: ") + tag)) << tag;
        EXPECT_TRUE(PlayingVoices().empty()) << tag;
    }
}

TEST_F(GameSoundManagerTest, AMissingClipOrSourceIsSkipped) {
    _main = &Source("main");
    GameSoundManager::Setup setup;
    setup.audioSource = _main;  // no clips at all, and no secondary source
    auto& manager = scene().CreateObject("sound").AddComponent<GameSoundManager>(std::move(setup));
    // Three different gaps: a single clip that is null, a list with nothing to draw from, and a
    // list and its source both absent.
    manager.PlaySound("WordCorrect");
    manager.PlaySound("DeskScrape");
    manager.PlaySound("WordCorrectCursed");
    EXPECT_TRUE(PlayingVoices().empty());
}

TEST(GameSoundManagerPitch, RandomizePitchCoversItsRangeAndStaysInIt) {
    FxRandom::Seed(5);
    // Both start outside the range on the far side, so the first draw replaces them.
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        float p = GameSoundManager::RandomizePitch();
        low = std::min(low, p);
        high = std::max(high, p);
    }
    EXPECT_GE(low, GameSoundManager::MIN_PITCH);
    EXPECT_LE(high, GameSoundManager::MAX_PITCH);
    // Each end must be approached to within 0.002, which is 2% of the 0.1 wide range. About 40 of
    // 2000 even draws fall in each of these strips, so a narrower range would show.
    EXPECT_LT(low, 0.952f);
    EXPECT_GT(high, 1.048f);
}

}  // namespace
