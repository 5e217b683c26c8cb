// The run's music: the piece by difficulty level, the cross-fade, the event
// side, the escape silence, and pieces that arrive while a run is under way.
#include "engine/core/FxRandom.h"
#include "presentation/MusicController.h"
#include "tests/presentation/SoundFixture.h"

#include <set>

using namespace lex;

namespace {

class MusicControllerTest : public test::SoundTest {
protected:
    // Without pieces the controller starts with none, while _pieces still holds all nine for a
    // test to hand over later. Each call replaces the pointers kept by the fixture.
    MusicController& Build(bool withPieces = true) {
        _main = &Source("mainMusic", 1.0f, "MusicVol");
        _event = &Source("eventMusic", 1.0f, "MusicVol");
        MusicController::Setup setup;
        setup.mainMusicSource = _main;
        setup.eventMusicSource = _event;
        // Without this a second Build would append after the old clips, and PieceOnMain, which
        // looks at the first nine, would compare against the wrong ones.
        _pieces.clear();
        for (int i = 0; i < 9; ++i) _pieces.push_back(Tone("piece" + std::to_string(i), 2.0f, 200.0f + 20.0f * i));
        if (withPieces) setup.mainMusicPieces = _pieces;
        _eventPiece = Tone("event", 2.0f, 330.0f);
        setup.eventMusic = _eventPiece;
        _controller = &scene().CreateObject("music").AddComponent<MusicController>(std::move(setup));
        return *_controller;
    }

    // Compares clip pointers, not names. Gives -1 when the main source plays none of the nine.
    int PieceOnMain() const {
        for (int i = 0; i < 9; ++i)
            if (_main->PlayingClip() == _pieces[static_cast<std::size_t>(i)]) return i;
        return -1;
    }

    AudioSource* _main = nullptr;
    AudioSource* _event = nullptr;
    MusicController* _controller = nullptr;
    std::vector<std::shared_ptr<const AudioClip>> _pieces;
    std::shared_ptr<const AudioClip> _eventPiece;
};

// Repeats in a row act as weights: for level 7 the row 1, 1, 1, 2 makes piece 1 three times as
// likely as piece 2 in an even draw. Levels below 5 or above 20, negative ones included, give
// piece 0 alone.
TEST(MusicCandidates, FollowTheDifficultyTable) {
    struct Row {
        std::vector<int> levels;
        std::array<int, 4> candidates;
    };
    const Row rows[] = {
        {{-3, 0, 1, 2, 3, 4, 21, 22, 100}, {0, 0, 0, 0}},
        {{5, 6}, {0, 0, 1, 1}},
        {{7, 8}, {1, 1, 1, 2}},
        {{9, 10}, {0, 1, 1, 2}},
        {{11, 12}, {2, 2, 3, 3}},
        {{13, 14}, {4, 4, 5, 5}},
        {{15, 16}, {5, 5, 6, 6}},
        {{17, 18}, {6, 6, 7, 7}},
        {{19, 20}, {6, 7, 7, 8}},
    };
    for (const Row& row : rows)
        for (int level : row.levels) EXPECT_EQ(MusicController::MusicCandidates(level), row.candidates) << level;
}

TEST_F(MusicControllerTest, StartsSilentWithTheEventPieceWaiting) {
    Build();
    engine().StepFrames(1);
    EXPECT_EQ(_main->clip, nullptr);
    // The event clip is assigned in advance but not started, while the main source has no clip
    // until a level is loaded.
    EXPECT_EQ(_event->clip, _eventPiece);
    EXPECT_EQ(_main->volume, 0.0f);
    EXPECT_EQ(_event->volume, 0.0f);
    EXPECT_FALSE(_main->IsPlaying());
    EXPECT_FALSE(_event->IsPlaying());
    EXPECT_FALSE(_controller->IsPlayingMainMusic());
}

TEST_F(MusicControllerTest, EachLevelPlaysOneOfItsCandidatesAndAllOfThemComeUp) {
    // Seeded once, outside the loops. Seeding before each run would repeat the same draw, and only
    // one candidate would ever be heard.
    FxRandom::Seed(21);
    for (int level : {1, 4, 5, 9, 19, 0, 21}) {
        const auto& candidates = MusicController::MusicCandidates(level);
        // The set drops the repeats: level 9 gives 0, 1 and 2, level 4 just 0.
        std::set<int> expected(candidates.begin(), candidates.end());
        std::set<int> heard;
        for (int run = 0; run < 30; ++run) {
            // A new controller for each run, because main music that has already started could be
            // left alone by the next request instead of drawn again.
            for (GameObject* root : scene().RootObjects()) scene().Destroy(*root);
            engine().StepFrames(1);
            Build();
            engine().StepFrames(1);
            _controller->LoadMainMusic(level);
            ASSERT_TRUE(_main->IsPlaying());
            heard.insert(PieceOnMain());
        }
        EXPECT_EQ(heard, expected) << "level " << level;
    }
}

TEST_F(MusicControllerTest, CrossFadeFollowsTheSquaredRamp) {
    Build();
    engine().StepFrames(1);
    _controller->LoadMainMusic(3);
    EXPECT_TRUE(_controller->IsAlreadyFading());
    EXPECT_TRUE(_controller->IsPlayingMainMusic());
    // The ramp takes hold within the call itself: the event side jumps from its silent start to 1
    // although nothing plays on it, and the main side begins at 0.
    EXPECT_NEAR(_main->volume, 0.0f, 1e-6f);
    EXPECT_NEAR(_event->volume, 1.0f, 1e-6f);
    engine().StepSeconds(2.5f);
    // Half of the five second fade: rising, 0.5 squared is 0.25, and falling, (1 - 0.5) squared is
    // 0.25 as well. A linear fade would show 0.5.
    EXPECT_NEAR(_main->volume, 0.25f, 0.01f);
    EXPECT_NEAR(_event->volume, 0.25f, 0.01f);
    engine().StepSeconds(2.5f);
    EXPECT_NEAR(_main->volume, 1.0f, 0.01f);
    EXPECT_NEAR(_event->volume, 0.0f, 0.01f);
    // Room for the fade to finish and clear its flag after the last volume change.
    engine().StepFrames(2);
    EXPECT_FALSE(_controller->IsAlreadyFading());
    const float settled = _main->volume;
    engine().StepSeconds(1.0f);
    EXPECT_EQ(_main->volume, settled);  // the volumes stay as last set
}

TEST_F(MusicControllerTest, MainMusicAlreadyFadedInIsLeftAlone) {
    Build();
    engine().StepFrames(1);
    _controller->LoadMainMusic(1);
    // Past the five second fade, so the requests below meet settled music and not a fade in
    // progress.
    engine().StepSeconds(5.5f);
    const int piece = PieceOnMain();
    const float time = _main->PlaybackTime();
    // Levels 13 and 20 do not have piece 0 among their candidates, so a reload would change the
    // piece. For level 1 it would be the same piece, and the playback time gives a restart away.
    for (int level : {1, 13, 20}) _controller->LoadMainMusic(level);
    EXPECT_EQ(PieceOnMain(), piece);
    EXPECT_NEAR(_main->PlaybackTime(), time, 1e-4f);
    EXPECT_FALSE(_controller->IsAlreadyFading());
}

TEST_F(MusicControllerTest, EventThenMainMusicRunBothFadesInTurn) {
    Build();
    engine().StepFrames(1);
    _controller->LoadMainMusic(1);
    engine().StepSeconds(5.5f);
    _controller->LoadEventMusic();
    EXPECT_TRUE(_event->IsPlaying());
    EXPECT_EQ(_event->PlayingClip(), _eventPiece);
    _controller->LoadMainMusic(1);  // queued behind the event fade
    engine().StepSeconds(2.5f);
    EXPECT_NEAR(_main->volume, 0.25f, 0.01f);
    EXPECT_NEAR(_event->volume, 0.25f, 0.01f);
    // 5.05 seconds in all, so the second fade is 0.05 seconds old: main is about 0.01 squared, or
    // 0.0001, and event about 0.99 squared, or 0.98.
    engine().StepSeconds(2.55f);
    // The event fade has ended and the queued one has just begun.
    EXPECT_TRUE(_controller->IsAlreadyFading());
    EXPECT_LT(_main->volume, 0.01f);
    EXPECT_GT(_event->volume, 0.97f);
    // Brings the total to 10.15 seconds, just past two fades of five seconds run one after the
    // other.
    engine().StepSeconds(5.1f);
    EXPECT_FALSE(_controller->IsAlreadyFading());
    EXPECT_TRUE(_controller->IsPlayingMainMusic());
    EXPECT_NEAR(_main->volume, 1.0f, 0.01f);
    EXPECT_NEAR(_event->volume, 0.0f, 0.01f);
}

TEST_F(MusicControllerTest, EscapeFadesTheRoundMusicOutToSilence) {
    Build();
    engine().StepFrames(1);
    _controller->LoadMainMusic(7);
    engine().StepSeconds(5.5f);
    _controller->LoadEscapeMusic();
    // Unlike LoadEventMusic, this starts nothing on the event source: the main music fades towards
    // silence.
    EXPECT_FALSE(_event->IsPlaying());
    engine().StepSeconds(5.5f);
    EXPECT_FALSE(_controller->IsPlayingMainMusic());
    EXPECT_NEAR(_main->volume, 0.0f, 0.01f);
    EXPECT_FALSE(_event->IsPlaying());
}

TEST_F(MusicControllerTest, StopMusicStopsBothAtOnce) {
    Build();
    engine().StepFrames(1);
    _controller->LoadMainMusic(2);
    // Asked for while the main fade is still running. The event source starts playing at once even
    // so.
    _controller->LoadEventMusic();
    ASSERT_TRUE(_main->IsPlaying());
    ASSERT_TRUE(_event->IsPlaying());
    // No step follows: both sources must be stopped within the call, without a fade.
    _controller->StopMusic();
    EXPECT_FALSE(_main->IsPlaying());
    EXPECT_FALSE(_event->IsPlaying());
}

TEST_F(MusicControllerTest, APieceStillRenderingStartsWhenItArrives) {
    Build(false);
    engine().StepFrames(1);
    _controller->LoadMainMusic(2);
    EXPECT_FALSE(_main->IsPlaying());
    const int chosen = _controller->ChosenPiece();
    // Level 2 has piece 0 in all four places, so the choice is certain without a seed. It is
    // remembered although the piece is not there yet.
    ASSERT_EQ(chosen, 0);
    engine().StepSeconds(1.0f);
    _controller->SetMainMusicPiece(5, _pieces[5]);  // not the one asked for
    EXPECT_FALSE(_main->IsPlaying());
    // The chosen piece starts inside this call, with no new LoadMainMusic and no frame stepped.
    _controller->SetMainMusicPiece(0, _pieces[0]);
    EXPECT_TRUE(_main->IsPlaying());
    EXPECT_EQ(PieceOnMain(), 0);
}

}  // namespace
