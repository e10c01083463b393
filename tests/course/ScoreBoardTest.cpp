/*
 * Plays short drawn courses to their end and checks what the board, its header, the record line
 * and the final standings show. A test starts a course, puts stroke counts straight into gm and
 * sinks the balls, then reads the texts, tints and outlines from ui. In the middle of a round the
 * tests call SetScoreBoard themselves; after the last hole they read the board without that call,
 * since finishing the course fills it. Records stay in the settings between rounds, so later
 * rounds of one test are judged against earlier ones.
 */
#include "course/CourseFixture.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "progress/ProgressKeys.h"
#include "support/CoursePlayOf.h"

namespace df {
namespace {

// The UTF-8 bytes of the minus sign U+2212. Scores under par are written with it and not with the
// ASCII hyphen, so an expected text with "-" would not match.
const std::string kMinus = "\xE2\x88\x92";

// The lookups go by child name and child position, so the names "Score", "Tints", "ToPar" and the
// like, and the order of the cells, are part of what these tests hold fixed.
class ScoreBoard : public test::CourseFixture {
  protected:
    void SetUp() override {
        // The last argument is the par of each hole, so "Three" has par 6 in all and "Long" has
        // par 54.
        Save(Draw("Three", {Lane(), Lane(), Lane()}, 2));
        Save(Draw("Long", std::vector<Sketch>(18, Lane()), 3));
    }
    // Every player of the roster holes out, in turn order, with these strokes.
    void Hole(const std::vector<int>& strokes) {
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            // The count goes in before the ball sinks, so that the hole is scored with it.
            gm->SetStroke(i, strokes[i]);
            gm->SinkBall(static_cast<int>(i));
        }
    }
    // Plays a one-player round with one entry per hole; it takes three entries to finish the
    // course and so to reach the final board.
    void Round(const std::vector<int>& strokes) {
        Play("Three");
        for (int s : strokes) {
            Hole({s});
        }
    }
    GameObject* Row(int player) { return ui->playerScores[static_cast<std::size_t>(player)]; }
    Text* Named(GameObject* row, const char* name) {
        return row->transform().Find(name)->gameObject()->GetComponent<Text>();
    }
    Image* Tint(int player, int k) {
        return Row(player)
            ->transform()
            .Find("Tints")
            ->GetChild(k)
            ->gameObject()
            ->GetComponent<Image>();
    }
    // Takes the row object and not a player number, because the header row keeps its cells under
    // "Score" as well.
    Text* Cell(GameObject* row, int k) {
        return row->transform().Find("Score")->GetChild(k)->gameObject()->GetComponent<Text>();
    }
    bool Shown(GameObject* row, const char* name) {
        return row->transform().Find(name)->gameObject()->activeSelf();
    }
};

TEST_F(ScoreBoard, CellsAreTintedAndTheScoreAgainstParFollowsEachFinishedHole) {
    Play("Three", {"Ann", "Bob"});  // par 2 on every hole
    ui->SetScoreBoard();
    EXPECT_EQ(Named(Row(0), "ToPar")->text, "") << "nothing finished yet";
    EXPECT_EQ(Tint(0, 0)->color, Color::Clear());

    // Against par 2, Ann's 1 is under par and Bob's 2 is level.
    Hole({1, 2});
    gm->SetStroke(0, 5);
    gm->SinkBall(0);  // Ann has finished hole 2, Bob has not
    ui->SetScoreBoard();
    struct Case {
        int player;
        int hole;
        Color tint;
    };
    // Each kind of tint appears once, and clear appears for both reasons a hole can lack a result:
    // Bob is still playing hole 2, and nobody has begun hole 3.
    const Case cases[] = {
        {0, 0, ui->underParTint}, {1, 0, ui->parTint},    {0, 1, ui->overParTint},
        {1, 1, Color::Clear()},   {0, 2, Color::Clear()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tint(c.player, c.hole)->color, c.tint) << c.player << " on " << c.hole + 1;
    }
    // Par counts only the holes a player has finished: Ann has 1 + 5 = 6 against 4, Bob has 2
    // against 2.
    EXPECT_EQ(Named(Row(0), "ToPar")->text, "+2");
    EXPECT_EQ(Named(Row(1), "ToPar")->text, "E");
    // The texts of the cells and totals stay as they were.
    EXPECT_EQ(Cell(Row(0), 1)->text, "5");
    EXPECT_EQ(Named(Row(0), "TotalScore")->text, "6");

    // Bob's ball is the last one on hole 2, so the next strokes belong to hole 3.
    gm->SetStroke(1, 1);
    gm->SinkBall(1);
    Hole({1, 1});
    EXPECT_TRUE(FlowOf(*gm).courseFinished);
    // Ann ends on 1 + 5 + 1 = 7 and Bob on 2 + 1 + 1 = 4, both against par 6.
    EXPECT_EQ(Named(Row(0), "ToPar")->text, "+1");
    EXPECT_EQ(Named(Row(1), "ToPar")->text, kMinus + "2");
    EXPECT_EQ(Tint(1, 2)->color, ui->underParTint);
    // Cells past the course's last hole have their tint switched off, not just made clear.
    for (int k = 3; k < GameUI::kScoreCells; ++k) {
        EXPECT_FALSE(Tint(0, k)->gameObject()->activeSelf()) << "tint " << k;
    }
}

TEST_F(ScoreBoard, EighteenHolesAddTheFrontAndTheBackNine) {
    Play("Long");  // par 3 on every hole
    for (int n = 1; n <= 18; ++n) {
        // The front nine adds up to 9 * 2 = 18 and the back nine to 9 * 4 = 36. The total of 54
        // equals 18 * 3, hence "E", although no single hole was played in par.
        Hole({n <= 9 ? 2 : 4});
    }
    ASSERT_TRUE(FlowOf(*gm).courseFinished);
    EXPECT_TRUE(Shown(Row(0), "Out"));
    EXPECT_EQ(Named(Row(0), "Out")->text, "18");
    EXPECT_EQ(Named(Row(0), "In")->text, "36");
    EXPECT_EQ(Named(Row(0), "TotalScore")->text, "54");
    EXPECT_EQ(Named(Row(0), "ToPar")->text, "E");
    EXPECT_EQ(Named(ui->scoreHeader, "Out")->text, "<b>OUT</b>\n<size=26>par 27</size>");
    EXPECT_EQ(Named(ui->scoreHeader, "In")->text, "<b>IN</b>\n<size=26>par 27</size>");
    EXPECT_EQ(Named(ui->scoreHeader, "TotalScore")->text, "TOTAL");
    EXPECT_EQ(Cell(ui->scoreHeader, 17)->text, "<b>18</b>\n<size=26>par 3</size>");

    // Three holes have no nines to add up, so both columns must be off in the header as well as in
    // the player's row.
    Play("Three");
    for (GameObject* row : {Row(0), ui->scoreHeader}) {
        EXPECT_FALSE(Shown(row, "Out"));
        EXPECT_FALSE(Shown(row, "In"));
    }
}

TEST_F(ScoreBoard, TheFinalBoardMarksANewCourseRecordAndTheHolesWhoseBestFell) {
    Round({3, 3, 3});
    EXPECT_TRUE(ui->newRecordText->gameObject()->activeSelf());
    EXPECT_EQ(ui->newRecordText->text, "New course record!");
    EXPECT_EQ(ui->courseRecordText->text, "Best: 9 (+3)");
    EXPECT_EQ(t.engine().settings().GetInt(ProgressKeys::RecordBest("Three"), 0), 9);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Tint(0, k)->outlineColor, Color::Clear()) << "a first round beats no best";
    }

    // The next round plays against the record, and beats it on hole 2 only.
    Play("Three");
    // No hole is finished yet, so the board is filled by hand to show that the stored record is
    // already there.
    ui->SetScoreBoard();
    EXPECT_EQ(ui->courseRecordText->text, "Best: 9 (+3)");
    // 5 + 1 + 4 = 10 misses the record of 9, but the 1 on hole 2 beats the earlier 3. Bests of
    // single holes are therefore judged apart from the total.
    Hole({5});
    Hole({1});
    Hole({4});
    EXPECT_FALSE(ui->newRecordText->gameObject()->activeSelf()) << "10 is no record";
    EXPECT_EQ(ui->courseRecordText->text, "Best: 9 (+3)");
    EXPECT_EQ(Tint(0, 0)->outlineColor, Color::Clear());
    EXPECT_EQ(Tint(0, 1)->outlineColor, ui->newBestEdge);
    EXPECT_EQ(Tint(0, 2)->outlineColor, Color::Clear());
    // The outline of the whole row stands for a record round, the outline of a tint for a single
    // hole.
    EXPECT_EQ(Row(0)->GetComponent<Image>()->outlineColor, Color::Clear());

    Round({2, 2, 2});
    EXPECT_TRUE(ui->newRecordText->gameObject()->activeSelf());
    EXPECT_EQ(ui->courseRecordText->text, "Best: 6 (E)");
    EXPECT_EQ(Row(0)->GetComponent<Image>()->outlineColor, ui->newBestEdge);
}

TEST_F(ScoreBoard, AHotSeatRecordNamesItsPlayerAndMarksTheRow) {
    Play("Three", {"Ann", "Bob", "Cy"});
    ui->SetScoreBoard();
    EXPECT_EQ(ui->courseRecordText->text, "No record on this course yet");
    // The totals are Ann 9, Bob 5 and Cy 12, so Bob's 5 against par 6 makes the record.
    Hole({3, 2, 4});
    Hole({3, 1, 4});
    Hole({3, 2, 4});
    EXPECT_EQ(ui->newRecordText->text, "New hot-seat record!");
    EXPECT_TRUE(ui->newRecordText->gameObject()->activeSelf());
    EXPECT_EQ(ui->courseRecordText->text, "Hot seat: Bob 5 (" + kMinus + "1)");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Row(i)->GetComponent<Image>()->outlineColor,
                  i == 1 ? ui->newBestEdge : Color::Clear())
            << i;
    }
    EXPECT_EQ(t.engine().settings().GetString(ProgressKeys::RecordHotSeatName("Three"), ""), "Bob");
    // The default of 0 comes back when nothing is stored under the one-player key.
    EXPECT_EQ(t.engine().settings().GetInt(ProgressKeys::RecordBest("Three"), 0), 0)
        << "a hot-seat game sets no one-player record";
}

TEST_F(ScoreBoard, TheEndNamesTheWinnerAndListsThePlayersByTotal) {
    Play("Three", {"Ann", "Bob", "Cy"});  // par 6
    // Ann totals 7, Bob and Cy 6 each. The tied players share place 1 in seat order, and the next
    // place is 3.
    Hole({3, 2, 1});
    Hole({2, 2, 3});
    Hole({2, 2, 2});
    EXPECT_EQ(ui->winnerText->text, "<b>Bob and Cy tie!</b>");
    EXPECT_EQ(ui->standingsText->text, "1. Bob 6 (E)      1. Cy 6 (E)\n3. Ann 7 (+1)");

    Play("Three", {"Ann", "Bob"});
    Hole({2, 3});
    Hole({2, 3});
    Hole({3, 2});
    EXPECT_EQ(ui->winnerText->text, "<b>Ann wins!</b>");
    EXPECT_EQ(ui->standingsText->text, "1. Ann 7 (+1)      2. Bob 8 (+2)");
}

TEST_F(ScoreBoard, OnePlayersEndShowsTheTotalAgainstParAndTheRecord) {
    Round({3, 3, 3});
    EXPECT_EQ(ui->winnerText->text, "<b>Course complete!</b>");
    EXPECT_EQ(ui->standingsText->text, "Total 9 (+3)      Best: 9 (+3)");
    // 2 + 1 + 2 = 5 beats the 9, and the line already shows the record this round has just set.
    Round({2, 1, 2});
    EXPECT_EQ(ui->standingsText->text, "Total 5 (" + kMinus + "1)      Best: 5 (" + kMinus + "1)");
}

TEST_F(ScoreBoard, AComputersTotalShowsButNeverBecomesARecord) {
    Play("Three", {"Ann", "Cpu"});
    // The stored kind is what makes seat 1 a computer. Its total of 3 wins the game, yet the
    // record goes to Ann's 9, the best total of a person.
    t.engine().settings().SetInt(ProgressKeys::PlayerKind(1), 2);
    Hole({3, 1});
    Hole({3, 1});
    Hole({3, 1});
    EXPECT_EQ(Named(Row(1), "TotalScore")->text, "3");
    EXPECT_EQ(ui->winnerText->text, "<b>Cpu wins!</b>");
    EXPECT_EQ(ui->courseRecordText->text, "Hot seat: Ann 9 (+3)");
    EXPECT_EQ(Row(0)->GetComponent<Image>()->outlineColor, ui->newBestEdge);
    EXPECT_EQ(Row(1)->GetComponent<Image>()->outlineColor, Color::Clear());

    // Computers alone set nothing, however well they play.
    Play("Three", {"Cpu", "Cpu 2"});
    t.engine().settings().SetInt(ProgressKeys::PlayerKind(0), 3);
    t.engine().settings().SetInt(ProgressKeys::PlayerKind(1), 1);
    Hole({1, 1});
    Hole({1, 1});
    Hole({1, 1});
    EXPECT_FALSE(ui->newRecordText->gameObject()->activeSelf());
    // Both computers total 3, which is lower than 9, and still the stored record stays.
    EXPECT_EQ(t.engine().settings().GetInt(ProgressKeys::RecordHotSeat("Three"), 0), 9);
}

TEST_F(ScoreBoard, ACourseLeftUnfinishedSetsNoRecord) {
    Play("Three");
    // Two of the three holes are finished before the course is left, so the total is not one of a
    // whole round.
    Hole({1});
    Hole({1});
    t.engine().scenes().LoadScene("Menu");
    t.Step();
    Play("Three");
    ui->SetScoreBoard();
    EXPECT_EQ(ui->courseRecordText->text, "No record on this course yet");
}

}  // namespace
}  // namespace df
