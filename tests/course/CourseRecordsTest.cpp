#include <gtest/gtest.h>

#include "course/CourseRecords.h"
#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace df {
namespace {

// Three holes, par 3, 4 and 2 (par 9); every hole with a tile so the layout counts.
Course Park() {
    Course course;
    course.courseName = "Park";
    course.holes.emplace();
    for (int par : {3, 4, 2}) {
        CourseHole hole;
        hole.par = par;
        Tile tile;
        tile.spriteName = "Course_1";
        tile.position = {static_cast<float>(15 * course.holes->size()), 0, 0};
        hole.tiles.emplace(1, tile);
        hole.ballStartPosition = {tile.position.x, -6, 0};
        hole.holePosition = {tile.position.x, 6, 0};
        course.holes->push_back(hole);
    }
    return course;
}

class Records : public ::testing::Test {
  protected:
    CourseRecords::Marks One(std::vector<std::int32_t> scores) {
        return CourseRecords::Update(store, "Park", park, {{"", std::move(scores)}}, false);
    }
    CourseRecords::Marks HotSeat(const std::vector<CourseRecords::Card>& cards) {
        return CourseRecords::Update(store, "Park", park, cards, true);
    }
    CourseRecord Kept() { return CourseRecords::Read(store, "Park", park); }
    std::vector<std::optional<std::int32_t>> Bests(std::initializer_list<int> strokes) {
        std::vector<std::optional<std::int32_t>> bests;
        for (int s : strokes) {
            bests.emplace_back(s);
        }
        return bests;
    }

    SettingsStore store{"", nullptr};
    Course park = Park();
};

TEST_F(Records, ARecordIsSetThenBeatenThenKept) {
    EXPECT_FALSE(Kept().best);
    EXPECT_EQ(Kept().holeBests.size(), 3u);
    EXPECT_EQ(CourseRecords::BestLabel(Kept(), park), "");

    // Set: the first round is the record; its holes are bests without being news.
    CourseRecords::Marks first = One({4, 4, 3});
    EXPECT_TRUE(first.newRecord);
    EXPECT_EQ(first.newHoleBest, std::vector<bool>({false, false, false}));
    EXPECT_EQ(Kept().best, 11);
    EXPECT_EQ(Kept().holeBests, Bests({4, 4, 3}));
    EXPECT_EQ(CourseRecords::BestLabel(Kept(), park), "Best: 11 (+2)");

    // Beaten: a lower total, and a lower score on hole 1 only.
    CourseRecords::Marks second = One({2, 5, 3});
    EXPECT_TRUE(second.newRecord);
    EXPECT_EQ(second.newHoleBest, std::vector<bool>({true, false, false}));
    EXPECT_EQ(Kept().best, 10);
    EXPECT_EQ(Kept().holeBests, Bests({2, 4, 3}));

    // Kept: a tie and a worse total leave the record; a worse round can still beat a hole.
    EXPECT_FALSE(One({3, 4, 3}).newRecord);
    CourseRecords::Marks worse = One({5, 3, 6});
    EXPECT_FALSE(worse.newRecord);
    EXPECT_EQ(worse.newHoleBest, std::vector<bool>({false, true, false}));
    EXPECT_EQ(Kept().best, 10);
    EXPECT_EQ(Kept().holeBests, Bests({2, 3, 3}));
    EXPECT_EQ(CourseRecords::BestLabel(Kept(), park), "Best: 10 (+1)");

    // Under par reads with the card's minus sign.
    One({1, 2, 1});
    EXPECT_EQ(CourseRecords::BestLabel(Kept(), park),
              "Best: 4 (\xE2\x88\x92"
              "5)");
}

TEST_F(Records, AHotSeatRecordKeepsItsPlayersNameAndLeavesTheOnePlayerRecordAlone) {
    One({3, 4, 2});
    CourseRecords::Marks game =
        HotSeat({{"Ann", {4, 4, 4}}, {"Bob", {3, 3, 3}}, {"Cy", {9, 9, 9}}});
    EXPECT_TRUE(game.newRecord);
    EXPECT_EQ(game.recordHolders, std::vector<bool>({false, true, false}));
    EXPECT_TRUE(game.newHoleBest.empty()) << "hole bests are one-player bests";
    CourseRecord kept = Kept();
    EXPECT_EQ(kept.hotSeatBest, 9);
    EXPECT_EQ(kept.hotSeatName, "Bob");
    EXPECT_EQ(CourseRecords::HotSeatLabel(kept, park), "Hot seat: Bob 9 (E)");
    EXPECT_EQ(kept.best, 9);
    EXPECT_EQ(kept.holeBests, Bests({3, 4, 2}));

    // Not beaten by a tie; beaten by a shared lower total, which names both.
    EXPECT_FALSE(HotSeat({{"Dee", {3, 3, 3}}}).newRecord);
    EXPECT_EQ(Kept().hotSeatName, "Bob");
    CourseRecords::Marks shared = HotSeat({{"Ann", {2, 3, 3}}, {"", {3, 3, 2}}, {"Cy", {9, 1, 1}}});
    EXPECT_EQ(shared.recordHolders, std::vector<bool>({true, true, false}));
    EXPECT_EQ(Kept().hotSeatBest, 8);
    EXPECT_EQ(Kept().hotSeatName, "Ann & Player 2");
}

TEST_F(Records, OnlyPeopleSetHotSeatRecords) {
    // The computer's 6 is the lowest total of the round, but the record is the person's 9.
    CourseRecords::Marks game = HotSeat({{"Ann", {3, 3, 3}}, {"Cpu", {2, 2, 2}, true}});
    EXPECT_TRUE(game.newRecord);
    EXPECT_EQ(game.recordHolders, std::vector<bool>({true, false}));
    EXPECT_EQ(Kept().hotSeatBest, 9);
    EXPECT_EQ(Kept().hotSeatName, "Ann");

    // A computer tying the person shares nothing; computers alone set nothing at all.
    CourseRecords::Marks tie = HotSeat({{"Cpu", {2, 3, 2}, true}, {"Bob", {2, 3, 2}}});
    EXPECT_EQ(tie.recordHolders, std::vector<bool>({false, true}));
    EXPECT_EQ(Kept().hotSeatName, "Bob");
    EXPECT_FALSE(HotSeat({{"Cpu", {1, 1, 1}, true}, {"Cpu 2", {1, 1, 2}, true}}).newRecord);
    EXPECT_EQ(Kept().hotSeatBest, 7);
    EXPECT_EQ(Kept().hotSeatName, "Bob");
}

TEST_F(Records, AChangedCourseStartsItsRecordsAfresh) {
    One({3, 3, 3});
    HotSeat({{"Ann", {3, 3, 3}}, {"Bob", {4, 4, 4}}});
    ASSERT_TRUE(Kept().best);

    struct Change {
        const char* what;
        void (*apply)(Course&);
    };
    const Change changes[] = {
        {"a par", [](Course& c) { (*c.holes)[1].par = 5; }},
        {"a tile", [](Course& c) { (*(*c.holes)[2].tiles)[0].spriteName = "Course_2"; }},
        {"a turned tile", [](Course& c) { (*(*c.holes)[0].tiles)[0].rotation = 90; }},
        {"the cup", [](Course& c) { (*c.holes)[0].holePosition.y = 4.5f; }},
        {"a hole more", [](Course& c) { c.holes->push_back((*c.holes)[0]); }},
    };
    for (const Change& change : changes) {
        Course changed = Park();
        change.apply(changed);
        EXPECT_NE(CourseRecords::Fingerprint(changed), CourseRecords::Fingerprint(park))
            << change.what;
        CourseRecord record = CourseRecords::Read(store, "Park", changed);
        EXPECT_FALSE(record.best) << change.what;
        EXPECT_FALSE(record.hotSeatBest) << change.what;
        EXPECT_EQ(record.holeBests.size(), changed.holes->size()) << change.what;
    }

    // The next round on the changed file is its first record, however it went; a hot-seat
    // game there leaves no one-player record of the old holes behind.
    park = Park();
    (*park.holes)[1].par = 5;
    CourseRecords::Marks fresh = HotSeat({{"Cy", {9, 9, 9}}});
    EXPECT_TRUE(fresh.newRecord);
    EXPECT_EQ(Kept().hotSeatBest, 27);
    EXPECT_EQ(Kept().hotSeatName, "Cy");
    EXPECT_FALSE(Kept().best);
    EXPECT_EQ(Kept().holeBests, std::vector<std::optional<std::int32_t>>(3));
    EXPECT_TRUE(One({6, 6, 6}).newRecord);
    EXPECT_EQ(Kept().best, 18);

    // The same holes read again (a rewritten file) keep the record.
    Course same = park;
    EXPECT_EQ(CourseRecords::Read(store, "Park", same).best, 18);
}

TEST_F(Records, CoursesKeepTheirOwnRecordsAndDamagedValuesReadAsNone) {
    One({3, 3, 3});
    EXPECT_FALSE(CourseRecords::Read(store, "Park2", park).best);
    EXPECT_FALSE(CourseRecords::Read(store, "Par", park).best);

    store.SetInt(ProgressKeys::RecordBest("Park"), -4);
    store.SetInt(ProgressKeys::RecordHoleBest("Park", 2), 0);
    store.SetInt(ProgressKeys::RecordHotSeat("Park"), 7);
    store.SetString(ProgressKeys::RecordHotSeatName("Park"), "<b>Al</b>");
    CourseRecord kept = Kept();
    EXPECT_FALSE(kept.best);
    EXPECT_EQ(kept.holeBests, (std::vector<std::optional<std::int32_t>>{3, std::nullopt, 3}));
    EXPECT_EQ(kept.hotSeatName, "bAl/b") << "no mark-up reaches a label";
    store.SetString(ProgressKeys::RecordHotSeatName("Park"), std::string(1 << 20, 'n'));
    EXPECT_EQ(Kept().hotSeatName, std::string(73, 'n')) << "four names and their joins at most";

    // Anything beats a damaged record, and a round that scored nothing sets none.
    EXPECT_TRUE(One({5, 5, 5}).newRecord);
    EXPECT_EQ(Kept().best, 15);
    EXPECT_FALSE(CourseRecords::Update(store, "Empty", park, {{"", {0, 0, 0}}}, false).newRecord);
    EXPECT_FALSE(CourseRecords::Read(store, "Empty", park).best);
    store.SetInt(ProgressKeys::RecordBest("Park"), INT32_MAX);
    EXPECT_EQ(CourseRecords::BestLabel(Kept(), park), "Best: 2147483647 (+2147483638)");
}

}  // namespace
}  // namespace df
