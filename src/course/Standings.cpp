/*
 * Sorts players by total, gives them places and words the result. Headline finds winners by place
 * 1 and Table prints the places, so both need entries that have been through Rank; unranked
 * entries keep place 0 and give an empty headline.
 */
#include "course/Standings.h"

#include <algorithm>

#include "course/ScoreCard.h"

namespace df {

std::vector<Standings::Entry> Standings::Rank(const std::vector<Entry>& players) {
    std::vector<Entry> ranked = players;
    // Stability is what keeps tied players in seat order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Entry& a, const Entry& b) { return a.total < b.total; });
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        // Totals 28, 30, 30, 31 get places 1, 2, 2, 4: a tie copies the place before it, and the
        // next player counts from the index again.
        bool tied = i > 0 && ranked[i].total == ranked[i - 1].total;
        ranked[i].place = tied ? ranked[i - 1].place : static_cast<int>(i) + 1;
    }
    return ranked;
}

std::string Standings::Headline(const std::vector<Entry>& entries) {
    std::vector<std::string> winners;
    for (const Entry& e : entries) {
        if (e.place == 1) {
            winners.push_back(e.name);
        }
    }
    if (winners.empty()) {
        return "";
    }
    if (winners.size() == 1) {
        return winners.front() + " wins!";
    }
    std::string names;
    // Stops before the last winner, who is joined with "and" below.
    for (std::size_t i = 0; i + 1 < winners.size(); ++i) {
        names += (i == 0 ? "" : ", ") + winners[i];
    }
    return names + " and " + winners.back() + " tie!";
}

std::string Standings::Table(const std::vector<Entry>& entries, std::int64_t par) {
    std::string table;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        std::string separator = i == 0 ? "" : i % 2 == 0 ? "\n" : "      ";
        table += separator + std::to_string(e.place) + ". " + e.name + " " +
                 std::to_string(e.total) + " (" + ScoreCard::ToParText(e.total - par) + ")";
    }
    return table;
}

}  // namespace df
