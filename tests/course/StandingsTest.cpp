/*
 * Checks how final totals become places, a headline and a table. Rank takes the players in seat
 * order and returns them sorted with their places filled in. Headline and Table work on that
 * ranked list, so Rank has to run first.
 */
#include <gtest/gtest.h>

#include "course/Standings.h"

namespace df {
namespace {

using Entries = std::vector<Standings::Entry>;

std::vector<int> Places(const Entries& ranked) {
    std::vector<int> places;
    for (const auto& e : ranked) {
        places.push_back(e.place);
    }
    return places;
}

std::vector<std::string> Names(const Entries& ranked) {
    std::vector<std::string> names;
    for (const auto& e : ranked) {
        names.push_back(e.name);
    }
    return names;
}

TEST(Standings, RanksByTotalWithTiesSharingAPlace) {
    struct Case {
        Entries seats;
        std::vector<std::string> order;
        std::vector<int> places;
        std::string headline;
    };
    // Tied players keep their seat order, and the place after a tie skips ahead: totals 29, 31,
    // 31, 33 give places 1, 2, 2, 4.
    const Case cases[] = {
        {{{"Ann", 30}, {"Bob", 28}}, {"Bob", "Ann"}, {1, 2}, "Bob wins!"},
        {{{"Ann", 30}, {"Bob", 30}}, {"Ann", "Bob"}, {1, 1}, "Ann and Bob tie!"},
        {{{"Ann", 31}, {"Bob", 29}, {"Cy", 31}, {"Dee", 33}},
         {"Bob", "Ann", "Cy", "Dee"},
         {1, 2, 2, 4},
         "Bob wins!"},
        {{{"Ann", 27}, {"Bob", 27}, {"Cy", 27}, {"Dee", 26}},
         {"Dee", "Ann", "Bob", "Cy"},
         {1, 2, 2, 2},
         "Dee wins!"},
        {{{"Ann", 27}, {"Bob", 27}, {"Cy", 27}},
         {"Ann", "Bob", "Cy"},
         {1, 1, 1},
         "Ann, Bob and Cy tie!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        Entries ranked = Standings::Rank(c.seats);
        EXPECT_EQ(Names(ranked), c.order);
        EXPECT_EQ(Places(ranked), c.places);
        EXPECT_EQ(Standings::Headline(ranked), c.headline);
    }
}

TEST(Standings, TheTableReadsPlacesTotalsAndParTwoToALine) {
    Entries ranked = Standings::Rank({{"Ann", 31}, {"Bob", 29}, {"Cy", 31}});
    // Against par 29, Bob's 29 reads "E" and a 31 reads "+2". The third player starts a new line.
    EXPECT_EQ(Standings::Table(ranked, 29), "1. Bob 29 (E)      2. Ann 31 (+2)\n2. Cy 31 (+2)");
}

}  // namespace
}  // namespace df
