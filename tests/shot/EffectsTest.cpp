/*
 * Checks the play scene's feedback to the player: the animated aiming line, the sound sources and
 * the stroke display. The line test needs no scene and asks one object for its texture offset at
 * given times. The other tests load the play scene through the shared fixture, call the sound
 * manager or the stroke display directly and read back what a player would hear or see. Settings
 * for several players have to be stored before the scene loads.
 */
#include "course/GameUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/SettingsStore.h"
#include "shot/AnimtedLineRenderer.h"
#include "shot/ShotFixture.h"
#include "shot/SoundManager.h"

namespace df {
namespace {

// The sheet is 4 columns by 16 rows, 64 cells played at 30 a second. At 1.0 s the cell is 30, so
// the column is 30 mod 4 = 2 and the row 30 / 4 = 7, which gives the offset 2 / 4 and 1 - 8 / 16.
// Rows count from the top while offsets grow upwards, hence the subtraction.
TEST(AnimatedLine, ShowsOneCellOfTheSheetAtATime) {
    AnimtedLineRenderer line;
    struct Case {
        double time;
        Vector2 offset;
    };
    const Case cases[] = {
        {0.0, {0.0f, 1.0f - 1.0f / 16.0f}},
        {1.0, {0.5f, 0.5f}},                                 // cell 30: column 2, row 7
        {2.2, {0.5f, 1.0f - 1.0f / 16.0f}},                  // 66 mod 64 = 2: column 2, row 0
        {64.0 / 30.0 + 0.001, {0.0f, 1.0f - 1.0f / 16.0f}},  // the cycle starts again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.OffsetAt(c.time), c.offset) << c.time;
    }
    EXPECT_EQ(line.CellScale(), Vector2(0.25f, 1.0f / 16.0f));
}

class Sounds : public test::ShotFixture {
  protected:
    void SetUp() override {
        LoadGame();
        sounds = t.scene().FindComponent<SoundManager>("SoundManager");
    }
    SoundManager* sounds = nullptr;
};

// Wall and ball hits share one source, success and failure the other. The ball hit therefore
// replaces the wall hit there, yet both starts count, which makes 2.
TEST_F(Sounds, EachSourceCutsOffOnlyItsOwnClip) {
    sounds->PlayWallHitSound();
    sounds->PlaySuccessSound();
    sounds->PlayBallHitSound();
    EXPECT_EQ(sounds->audioSouceHit->playingClip(), sounds->BallHitSound);
    EXPECT_EQ(sounds->audioSouceHit->playCount(), 2);
    EXPECT_EQ(sounds->audioSouceFS->playingClip(), sounds->SuccessSound);
    EXPECT_EQ(sounds->audioSouceFS->playCount(), 1);
    sounds->PlayFailedSound();
    EXPECT_EQ(sounds->audioSouceFS->playingClip(), sounds->FailedSound);
    EXPECT_EQ(sounds->audioSouceHit->playingClip(), sounds->BallHitSound);
}

TEST_F(Sounds, EveryClipIsAClipOfItsOwn) {
    std::vector<const AudioClip*> clips = {sounds->BallHitSound, sounds->wallHitSound,
                                           sounds->SuccessSound, sounds->FailedSound};
    for (std::size_t i = 0; i < clips.size(); ++i) {
        ASSERT_NE(clips[i], nullptr);
        // Starting at i + 1 compares each pair once: four clips make six pairs.
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i], clips[j]);
        }
    }
}

class StrokeDisplay : public test::ShotFixture {
  protected:
    GameUI* Display() { return t.scene().FindComponent<GameUI>("GameUI"); }
};

TEST_F(StrokeDisplay, OnePlayerShowsABareNumber) {
    LoadGame();
    Display()->UpdatePlayerStrokeUI();
    EXPECT_EQ(StrokeText(), "0");
    gm->SetStroke(0, 3);
    Display()->UpdatePlayerStrokeUI();
    EXPECT_EQ(StrokeText(), "3");
}

// No name is stored for index 2, so that line falls back to the index plus one, "Player 3".
TEST_F(StrokeDisplay, MultiplayerShowsALinePerPlayerEvenWithoutAName) {
    t.engine().settings().SetInt("IsMultiplayer", 1);
    t.engine().settings().SetInt("PlayerCount", 3);
    t.engine().settings().SetString("Player0Name", "Ann");
    t.engine().settings().SetString("Player1Name", "Bob");
    t.engine().settings().SetString("Course", "Meadow");
    LoadGame(GameScene::kCourseIntent);
    gm->SetStroke(0, 2);
    Display()->UpdatePlayerStrokeUI();
    EXPECT_EQ(StrokeText(),
              "\nAnn's Stroke: <size=30>2</size>\nBob's Stroke: <size=30>0</size>"
              "\nPlayer 3's Stroke: <size=30>0</size>");
}

}  // namespace
}  // namespace df
