#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/Course.h"
#include "course/CourseRecord.h"

namespace df {

class SettingsStore;

// The records of each course file in the settings store. A record belongs to the holes and
// pars it was set on: once the file's holes or pars change, it reads as none and the next
// finished round starts it afresh.
class CourseRecords {
  public:
    // One player's finished round.
    struct Card {
        std::string name;
        std::vector<std::int32_t> scores;
        // A computer seat: its total shows, but records are for people.
        bool computer = false;
    };
    // What a finished round did to the record.
    struct Marks {
        // One player: a first or a lower course total; hot seat: a lower hot-seat total.
        bool newRecord = false;
        // One player: holes on which a kept best was beaten.
        std::vector<bool> newHoleBest;
        // Hot seat: the players who made the new record (a tie shares it), one entry per card.
        std::vector<bool> recordHolders;
    };

    // Changes with any tile, start, cup or par of any hole, and with the number of holes.
    static std::string Fingerprint(const Course& course);
    static CourseRecord Read(const SettingsStore& store, const std::string& file,
                             const Course& course);
    // Compares the finished round with the record, stores what it beat and says what that was.
    static Marks Update(SettingsStore& store, const std::string& file, const Course& course,
                        const std::vector<Card>& cards, bool hotSeat);
    // "Best: 31 (−5)", or empty text while no one-player record is kept.
    static std::string BestLabel(const CourseRecord& record, const Course& course);
    // "Hot seat: Ann 29 (−7)", or empty text while no hot-seat record is kept.
    static std::string HotSeatLabel(const CourseRecord& record, const Course& course);

  private:
    static Marks BeatOnePlayer(CourseRecord& record, const Card& card);
    static Marks BeatHotSeat(CourseRecord& record, const std::vector<Card>& cards);
    static void Write(SettingsStore& store, const std::string& file, const std::string& print,
                      const CourseRecord& before, const CourseRecord& after);
};

}  // namespace df
