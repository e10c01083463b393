#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace df {

// Who won a finished round: the players in order of their totals, fewest strokes first, the
// players of a tie sharing a place (1, 2, 2, 4), and the words that name the winner.
class Standings {
  public:
    struct Entry {
        std::string name;
        std::int64_t total = 0;
        int place = 0;  // from 1
    };

    /// The players (name and course total, in seat order) ranked by total; ties keep seat
    /// order and share the better place.
    static std::vector<Entry> Rank(const std::vector<Entry>& players);
    /// "Ann wins!", "Ann and Bob tie!", "Ann, Bob and Cy tie!" for ranked `entries`.
    static std::string Headline(const std::vector<Entry>& entries);
    /// One "1. Ann 28 (−2)" per entry, against the course's par total `par`, two to a line.
    static std::string Table(const std::vector<Entry>& entries, std::int64_t par);
};

}  // namespace df
