/*
 * Runs the course menu in a test engine over a scratch folder of course files, and checks what it
 * shows and what it puts in the settings store. A test writes its files first and then calls Open,
 * which loads the menu scene, runs a frame and fetches the Menu component; direct calls on that
 * component take the place of clicks. PlayCourse hands the choice on through the store, where a
 * later Open finds it again. A course is chosen by its file name, while its button shows the name
 * stored inside the file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "course/ComputerPlayer.h"
#include "course/CourseRecords.h"
#include "course/CourseTestSupport.h"
#include "course/CourseWriter.h"
#include "course/HoleGrid.h"
#include "course/Menu.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/CourseMenuScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

class CourseMenu : public ::testing::Test {
  protected:
    // Points the engine at the scratch folder, so the menu lists what the test has written there.
    static EngineConfig Config(const std::filesystem::path& courses) {
        EngineConfig config;
        config.coursesDir = courses;
        config.ads = "none";
        return config;
    }
    // `holes` finished holes of par `par`: every cell fairway, the tee and cup on cells.
    static Course Finished(int holes, int par = 3) {
        Course course;
        course.holes.emplace();
        for (int n = 1; n <= holes; ++n) {
            CourseHole hole;
            hole.tiles.emplace();
            for (int j = 0; j < HoleGrid::kCells; ++j) {
                hole.tiles->push_back(course_test::MakeTile(
                    "Course_1", HoleGrid::CellCentre(n, HoleGrid::CellOf(j)), 0));
            }
            hole.ballStartPosition = HoleGrid::CellCentre(n, {4, 8});
            hole.holePosition = HoleGrid::CellCentre(n, {4, 2});
            hole.par = par;
            course.holes->push_back(hole);
        }
        return course;
    }
    // A course file of `holes` finished holes; `stored` is the name inside it.
    void Write(const std::string& file, int holes, std::string stored = "") {
        Course course = Finished(holes);
        course.courseName = stored.empty() ? file : stored;
        ASSERT_FALSE(CourseWriter::WriteFile(course, courses_ / (file + ".xml")));
    }
    // Call this after writing the files. "Game" is registered as an empty scene, which gives
    // PlayCourse somewhere to go without building a round. A second call loads the menu again from
    // the folder and the store as they are by then.
    void Open() {
        t.engine().scenes().Add("Game", [](Scene&) {});
        t.Load("Menu", CourseMenuScene::Build);
        t.Step();
        menu = t.scene().Find("Menu")->GetComponent<Menu>();
    }
    // The index is that of a button on the page now shown, not a position in courseNames.
    std::string Label(int button) {
        return menu->courseButtons[static_cast<std::size_t>(button)]
            ->transform()
            .Find("Text")
            ->gameObject()
            ->GetComponent<Text>()
            ->text;
    }
    bool Shown(int button) {
        return menu->courseButtons[static_cast<std::size_t>(button)]->gameObject()->activeSelf();
    }
    void Type(int input, const std::string& name) {
        menu->playerNameInputs[static_cast<std::size_t>(input)]->SetText(name);
    }
    SettingsStore& store() { return t.engine().settings(); }

    // The folder must be declared before the engine: members are built in this order, and the
    // engine's config takes the folder's path. They are destroyed in reverse, so the engine goes
    // first.
    course_test::ScratchDir courses_;
    test::TestEngine t{Config(courses_.path())};
    // Belongs to the loaded scene. It is null until Open and is fetched anew by each further Open.
    Menu* menu = nullptr;
};

TEST_F(CourseMenu, ThreeFilesOnFiveButtons) {
    Write("Alpine", 9);
    Write("Bay", 18);
    Write("Park", 9);
    Open();
    ASSERT_EQ(menu->courseButtons.size(), 5u);
    EXPECT_EQ(menu->courseNames, (std::vector<std::string>{"Alpine", "Bay", "Park"}));
    EXPECT_EQ(Label(2), "<b>Park</b>\n9 Holes");
    EXPECT_EQ(Label(1), "<b>Bay</b>\n18 Holes");
    for (int i = 0; i < 5; ++i) {
        // There are five buttons however few the files; those left over are hidden, not removed.
        EXPECT_EQ(Shown(i), i < 3) << i;
    }
    EXPECT_FALSE(menu->pager->activeSelf()) << "one page needs no paging";
    menu->SelectCourse(2);
    EXPECT_EQ(menu->selectedCourse, "Park");
    EXPECT_EQ(menu->selectedCourseText->text, "Park - 9 Holes");
    EXPECT_EQ(menu->courseButtons[2]->color, menu->selectedColor);
    EXPECT_EQ(menu->courseButtons[0]->color, menu->idleColor);
}

TEST_F(CourseMenu, EachCourseShowsItsRecordUnderItsButton) {
    // Par 4 on each of nine holes: par 36.
    Course nine = Finished(9, 4);
    nine.courseName = "Park";
    ASSERT_FALSE(CourseWriter::WriteFile(nine, courses_ / "Park.xml"));
    Write("Alpine", 9);
    Write("Bay", 9);
    // The last argument picks the record, false for one player and true for the hot seat. Nine
    // threes make 27, nine under par; Ann's nine fives make 45, nine over.
    CourseRecords::Update(store(), "Park", nine, {{"", std::vector<std::int32_t>(9, 3)}}, false);
    CourseRecords::Update(store(), "Park", nine, {{"Ann", std::vector<std::int32_t>(9, 5)}}, true);
    // The file's holes have par 3, but this record is set with par 2 on the first, so it no longer
    // fits the course and its line stays hidden.
    Course bay;
    bay.holes.emplace(9);
    (*bay.holes)[0].par = 2;  // not the holes of the file any more
    CourseRecords::Update(store(), "Bay", bay, {{"", std::vector<std::int32_t>(9, 1)}}, false);
    Open();
    ASSERT_EQ(menu->courseRecordTexts.size(), menu->courseButtons.size());
    Text* park = menu->courseRecordTexts[2];
    EXPECT_TRUE(park->gameObject()->activeSelf());
    // The escaped bytes are a minus sign in UTF-8. The literal is split because a hex escape
    // swallows the hex digits after it, and the 9 would be taken for one.
    EXPECT_EQ(park->text,
              "Best: 27 (\xE2\x88\x92"
              "9)   Hot seat: Ann 45 (+9)");
    EXPECT_EQ(Label(2), "<b>Park</b>\n9 Holes") << "the button keeps its label";
    for (int i : {0, 1}) {
        EXPECT_FALSE(
            menu->courseRecordTexts[static_cast<std::size_t>(i)]->gameObject()->activeSelf())
            << "no record, or one set on other holes: " << i;
    }

    // A hot-seat name too long for the line leaves the one-player best alone on it.
    CourseRecords::Update(store(), "Park", nine,
                          {{"Bartholomew", std::vector<std::int32_t>(9, 4)},
                           {"Maximiliana", std::vector<std::int32_t>(9, 4)}},
                          true);
    // Both players made 36, which beats Ann's 45, so her name is gone from the line as well. The
    // menu has to be loaded again to show the new record.
    Open();
    EXPECT_EQ(menu->courseRecordTexts[2]->text,
              "Best: 27 (\xE2\x88\x92"
              "9)");
}

TEST_F(CourseMenu, MoreFilesThanButtonsArePagedAndAllReachable) {
    // CourseA has one hole, CourseB two and so on, so a label tells which file it came from.
    // Twelve files on five buttons need three pages, the last with two courses.
    for (int i = 0; i < 12; ++i) {
        Write("Course" + std::string(1, static_cast<char>('A' + i)), i + 1);
    }
    Open();
    EXPECT_EQ(menu->listPages(), 3);
    EXPECT_TRUE(menu->pager->activeSelf());
    EXPECT_EQ(menu->pagerText->text, "Page 1 of 3");
    menu->NextListPage();
    menu->NextListPage();
    EXPECT_EQ(menu->pagerText->text, "Page 3 of 3");
    EXPECT_EQ(Label(1), "<b>CourseL</b>\n12 Holes");
    EXPECT_FALSE(Shown(2));
    // Button 1 of the third page is entry 2 * 5 + 1 = 11, which is CourseL.
    menu->SelectCourse(1);
    EXPECT_EQ(menu->selectedCourse, "CourseL");
    menu->NextListPage();
    // listPage counts from zero and the pager's text from one, so 2 is "Page 3".
    EXPECT_EQ(menu->listPage(), 2) << "no page past the last";
    menu->PreviousListPage();
    EXPECT_EQ(Label(0), "<b>CourseF</b>\n6 Holes");
    for (Button* button : menu->courseButtons) {
        EXPECT_EQ(button->color, menu->idleColor) << "the chosen course is on another page";
    }
}

TEST_F(CourseMenu, TheHoleCountComesFromTheListingNotTheLabel) {
    Write("Hills", 2, "Rolling Hills");
    Open();
    EXPECT_EQ(Label(0), "<b>Rolling Hills</b>\n2 Holes");
    menu->SelectCourse(0);
    EXPECT_EQ(menu->selectedCourseText->text, "Hills - 2 Holes");
}

TEST_F(CourseMenu, AnUnreadableFileIsADisabledButtonAndOneLogLine) {
    Write("Good", 3);
    course_test::WriteBytes(courses_ / "Broken.xml", "<Course><holes>");
    Open();
    // Names are sorted, so Broken comes first although it was written second.
    ASSERT_EQ(menu->courseNames, (std::vector<std::string>{"Broken", "Good"}));
    EXPECT_EQ(Label(0), "<b>Broken.xml</b>\ncan't be read");
    EXPECT_FALSE(menu->courseButtons[0]->interactable);
    EXPECT_TRUE(menu->courseButtons[1]->interactable);
    // The log line begins with the file's path, which lets the count pass over lines about other
    // things.
    std::string where = (courses_ / "Broken.xml").string() + ": ";
    const auto& lines = t.engine().log().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(where); }),
              1);
    // The call goes past the disabled button, so the menu itself has to refuse the choice.
    menu->SelectCourse(0);
    EXPECT_EQ(menu->selectedCourse, "");
}

// A file is read when its page is first shown, and once: a broken file on the second page
// says nothing until that page shows, and its line is written once however often it does.
TEST_F(CourseMenu, OnlyShownPagesAreReadAndEachFileOnce) {
    // Five readable files fill the first page, and Zz sorts after them, alone on the second.
    for (char c = 'A'; c <= 'E'; ++c) {
        Write(std::string("Course") + c, 2);
    }
    course_test::WriteBytes(courses_ / "Zz.xml", "<Course><holes>");
    Open();
    std::string where = (courses_ / "Zz.xml").string() + ": ";
    auto logged = [&] {
        const auto& lines = t.engine().log().Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with(where); });
    };
    EXPECT_EQ(logged(), 0);
    menu->NextListPage();
    EXPECT_EQ(Label(0), "<b>Zz.xml</b>\ncan't be read");
    menu->PreviousListPage();
    menu->NextListPage();
    EXPECT_EQ(logged(), 1);
}

// Work in progress from the editor is listed, says so, and cannot be chosen for a round.
TEST_F(CourseMenu, AnUnfinishedCourseIsShownSoAndCannotBeChosen) {
    struct Case {
        const char* file;
        void (*spoil)(CourseHole&);
    };
    // Each case breaks one thing a playable hole needs. Course_0 is unknown because kinds start at
    // 1. The last case moves hole 2's tee from x = 15 to 55, well past the right edge of its grid
    // at 15 + 6.75 = 21.75.
    const Case cases[] = {
        {"NoPar", [](CourseHole& hole) { hole.par = 0; }},
        {"NoTiles", [](CourseHole& hole) { hole.tiles->clear(); }},
        {"TeeOnEmpty",
         [](CourseHole& hole) {
             (*hole.tiles)[HoleGrid::IndexOf({4, 8})].spriteName = "";
         }},
        {"CupOnUnknownTile",
         [](CourseHole& hole) {
             (*hole.tiles)[HoleGrid::IndexOf({4, 2})].spriteName = "Course_0";
         }},
        {"TeeOffTheGrid", [](CourseHole& hole) { hole.ballStartPosition.x += 40.0f; }},
    };
    for (const Case& c : cases) {
        Course course = Finished(3);
        course.courseName = c.file;
        // Just the middle one of three holes is spoilt, which shows that one unfinished hole is
        // enough to bar the course.
        c.spoil((*course.holes)[1]);
        ASSERT_FALSE(CourseWriter::WriteFile(course, courses_ / (std::string(c.file) + ".xml")));
    }
    Write("Whole", 3);
    Open();
    ASSERT_EQ(menu->courseNames.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < menu->courseNames.size(); ++i) {
        const std::string& name = menu->courseNames[i];
        bool whole = name == "Whole";
        // Six names take two pages: entry 5, Whole, is button 0 of page 1. The page has to be
        // shown before its listing is checked, since showing it is what reads the files.
        int button = static_cast<int>(i) % static_cast<int>(menu->courseButtons.size());
        menu->ShowListPage(static_cast<int>(i) / static_cast<int>(menu->courseButtons.size()));
        EXPECT_EQ(menu->ListingOf(static_cast<int>(i)).unfinished, !whole) << name;
        EXPECT_EQ(Label(button), "<b>" + name + "</b>\n" + (whole ? "3 Holes" : "unfinished"));
        EXPECT_EQ(menu->courseButtons[static_cast<std::size_t>(button)]->interactable, whole)
            << name;
        menu->SelectCourse(button);
        EXPECT_EQ(menu->selectedCourse, whole ? "Whole" : "") << name;
        // Without this, a choice made in one pass could be mistaken for the next one's.
        menu->selectedCourse.clear();
    }
}

TEST_F(CourseMenu, OnlyXmlFilesAreCourses) {
    Write("Good", 3);
    course_test::WriteBytes(courses_ / "README", "notes");
    course_test::WriteBytes(courses_ / "notes.txt", "notes");
    // The last extension decides, so having .xml earlier in the name does not make a course.
    course_test::WriteBytes(courses_ / "Good.xml.bak", "old");
    Open();
    EXPECT_EQ(menu->courseNames, (std::vector<std::string>{"Good"}));
}

TEST_F(CourseMenu, PagesSwitchAndTheCountIsReadWhenTheHotSeatPageOpens) {
    Write("Park", 9);
    Open();
    // Opening this page fills playerCount from the slider, though no slider event has happened
    // yet, and shows as many name fields as there are players.
    menu->SetPage("playmultiplayer");
    EXPECT_FALSE(menu->menuPage->activeSelf());
    EXPECT_TRUE(menu->playPage->activeSelf());
    EXPECT_TRUE(menu->multiplayerOptions->activeSelf());
    EXPECT_EQ(menu->playerCount, 2) << "read from the untouched slider";
    EXPECT_EQ(menu->playerCountText->text, "2");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->playerNameInputs[static_cast<std::size_t>(i)]->gameObject()->activeSelf(),
                  i < 2);
    }
    // Going straight from the hot seat to one player has to clear the flag the other page set.
    menu->SetPage("play");
    EXPECT_FALSE(menu->isMultiplayer);
    EXPECT_FALSE(menu->multiplayerOptions->activeSelf());
    menu->SetPage("settings");
    EXPECT_TRUE(menu->playPage->activeSelf()) << "an unknown page changes nothing";
    menu->SetPage("menu");
    EXPECT_TRUE(menu->menuPage->activeSelf());
    EXPECT_FALSE(menu->playPage->activeSelf());

    Slider* slider = menu->playerCountSlider;
    EXPECT_EQ(slider->minValue, 2.0f);
    EXPECT_EQ(slider->maxValue, 4.0f);
    EXPECT_TRUE(slider->wholeNumbers);
    // SetValue notifies the menu, so the count follows without a call to UpdatePlayerCount.
    slider->SetValue(4.0f);
    EXPECT_EQ(menu->playerCount, 4);
}

TEST_F(CourseMenu, OnePlayerWritesTheCourseAndLeavesThePlayerKeys) {
    Write("Park", 9);
    Open();
    // Keys as an earlier hot-seat round would leave them; a one-player start must not overwrite
    // them.
    store().SetInt("PlayerCount", 3);
    store().SetString("Player0Name", "Old");
    menu->SelectCourse(0);
    menu->SetPage("play");
    menu->PlayCourse();
    // The scene change asked for by PlayCourse is checked after a frame has run.
    t.Step();
    EXPECT_EQ(store().GetString("Course"), "Park");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().GetInt("IsMultiplayer", -1), 0);
    EXPECT_EQ(store().GetInt("PlayerCount"), 3);
    EXPECT_EQ(store().GetString("Player0Name"), "Old");
    EXPECT_EQ(t.scene().name(), "Game");
    EXPECT_EQ(t.scene().intent(), "course");
}

TEST_F(CourseMenu, ASliderAtTwoPointSevenWritesTwoNamesAsTyped) {
    Write("Park", 9);
    Open();
    menu->SelectCourse(0);
    menu->SetPage("playmultiplayer");
    // A slider of its own can hold a fraction, which the menu's whole-number slider would not. The
    // maximum is raised first so that 2.7 is in range, and the value is set without notifying, so
    // the call below is what reaches the menu. The count is cut to 2, not rounded to 3.
    Slider loose;
    loose.maxValue = 4.0f;
    loose.SetValueWithoutNotify(2.7f);
    menu->UpdatePlayerCount(&loose);
    EXPECT_EQ(menu->playerCount, 2);
    Type(0, "<b>Ann</b>");
    Type(1, "");
    Type(2, "Cy");
    menu->PlayCourse();
    EXPECT_EQ(store().GetInt("IsMultiplayer"), 1);
    EXPECT_EQ(store().GetInt("PlayerCount"), 2);
    // The angle brackets are dropped, while the letters and the slash between them stay.
    EXPECT_EQ(store().GetString("Player0Name"), "bAnn/b") << "no mark-up gets into the HUD";
    EXPECT_EQ(store().GetString("Player1Name", "?"), "") << "an empty name is written empty";
    // The third name was typed but lies beyond the count of 2, so its key is not written and the
    // fallback comes back.
    EXPECT_EQ(store().GetString("Player2Name", "none"), "none");
}

TEST_F(CourseMenu, TheMenuOpensOnTheLastCourseAndSeats) {
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "Bay", "Park"}) {
        Write(name, 9);
    }
    Open();
    // A1 to A5 fill page 0, which leaves Bay and Park as buttons 0 and 1 of page 1.
    menu->ShowListPage(1);
    menu->SelectCourse(0);  // Bay, on the second page
    menu->SetPage("playmultiplayer");
    menu->playerCountSlider->SetValue(3.0f);
    Type(0, "Ann");
    Type(1, "Bob");
    Type(2, "Cy");
    // A seat starts at kind 0 and goes up by one with each call here: none for seat 0, one for
    // seat 1 and three for seat 2 give the 0, 1 and 3 expected below.
    menu->CyclePlayerKind(1);
    menu->CyclePlayerKind(2);
    menu->CyclePlayerKind(2);
    menu->CyclePlayerKind(2);
    menu->PlayCourse();
    t.Step();

    // After the round (or a restart: everything comes from the store), as it was left.
    Open();
    EXPECT_EQ(menu->selectedCourse, "Bay");
    // The menu turns to the page that holds the remembered course, or its marked button would be
    // out of sight.
    EXPECT_EQ(menu->listPage(), 1);
    EXPECT_EQ(menu->courseButtons[0]->color, menu->selectedColor);
    menu->SetPage("playmultiplayer");
    EXPECT_EQ(menu->playerCount, 3);
    const std::vector<std::string> names = {"Ann", "Bob", "Cy"};
    const std::vector<int> kinds = {0, 1, 3};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(menu->playerNameInputs[i]->text(), names[i]);
        EXPECT_EQ(menu->playerKinds[i], kinds[i]);
        EXPECT_EQ(menu->playerKindButtons[i]
                      ->transform()
                      .Find("Text")
                      ->gameObject()
                      ->GetComponent<Text>()
                      ->text,
                  ComputerPlayer::KindName(kinds[i]));
    }
    // Nothing is changed before playing again, so the restored kinds must survive being written
    // back.
    menu->PlayCourse();
    EXPECT_EQ(store().GetInt("Player2Kind"), 3) << "played again as it was chosen";

    // A course that has gone away leaves nothing chosen.
    std::filesystem::remove(courses_ / "Bay.xml");
    // The store still names Bay, but the folder no longer has it.
    Open();
    EXPECT_EQ(menu->selectedCourse, "");
}

TEST_F(CourseMenu, PlayWithoutACourseStaysAndAsks) {
    Write("Park", 9);
    Open();
    // An older choice in the store shows whether a refused start writes anything: it must stay as
    // it is, and IsMultiplayer must not appear.
    store().SetString("Course", "Earlier");
    menu->SetPage("play");
    EXPECT_FALSE(menu->playPrompt->gameObject()->activeSelf());
    menu->PlayCourse();
    t.Step();
    EXPECT_TRUE(menu->playPrompt->gameObject()->activeSelf());
    EXPECT_EQ(t.scene().name(), "Menu");
    EXPECT_EQ(store().GetString("Course"), "Earlier");
    EXPECT_FALSE(store().HasKey("IsMultiplayer"));
}

TEST_F(CourseMenu, AnEmptyFolderHidesEveryButtonAndQuitQuits) {
    // No file was written, so the menu has to build itself around an empty list.
    Open();
    EXPECT_EQ(menu->courseNames.size(), 0u);
    EXPECT_FALSE(menu->courseButtons[0]->gameObject()->activeSelf());
    // Quitting raises a request on the engine, which the test can read afterwards.
    menu->QuitGame();
    EXPECT_TRUE(t.engine().quitRequested());
}

}  // namespace
}  // namespace df
