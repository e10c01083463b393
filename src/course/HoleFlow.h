#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/Course.h"
#include "course/CourseRecord.h"
#include "course/CourseRecords.h"

namespace df {

class GameManager;
class ResourceFolder;
class SettingsStore;

// The course's state and rules: which course, which hole, how a hole is scored and when play
// moves on, and what a finished round hands to the records. No pictures, no timing: the
// course mode of the play scene shows and times what this decides.
class HoleFlow {
  public:
    // What follows a ball that dropped.
    enum class Next { Nothing, NextTurn, NextHole, CourseComplete };

    /// The roster whose players play the course; set before play starts.
    void SetRoster(GameManager& roster) { roster_ = &roster; }

    std::optional<Course> course;
    int curHole = 0;
    bool courseFinished = false;
    // Why the course cannot be played; empty when it can.
    std::string courseProblem;
    // What was held to the game's bounds on loading (pars), one line each for the log.
    std::vector<std::string> loadWarnings;

    /// Reads the course file `courseName` from the resource folder's "Courses", unless a course
    /// is already in place (a test play from the editor, which keeps no records). Sets
    /// `courseProblem` when there is nothing to play; pars outside 1..20 are held to it, with
    /// a line in `loadWarnings`.
    void Load(const ResourceFolder& resources, const std::string& courseName);
    /// Play starts on hole 1, against the records kept for the course file.
    void Begin(SettingsStore& store);

    int HoleCount() const;
    const CourseHole* CurrentHole() const;
    /// Holes player `id` has finished: those before the current one, and the current one once
    /// the ball has dropped.
    int HolesPlayed(int id) const;

    /// The scoring word of player `id` on the current hole.
    std::string GetHoleScore(int id) const;
    /// The scoring word for `strokes` on a hole of par `par`.
    static std::string ScoreWord(std::int64_t strokes, std::int64_t par);
    /// "Hole N: NAME STROKES (WORD)", as the log keeps it.
    std::string HoleResult(int id) const;

    /// Player `id`'s ball dropped: the hole's strokes (capped) go on the card and play moves
    /// on. Nothing happens for a player not on the roster, a second drop, or after the end.
    Next SinkBall(int id);
    /// Every player back in play at no strokes on the next hole.
    void NextHole();
    /// The round is over; returns "NAME TOTAL, ..." for the log.
    std::string CourseComplete();

    /// Records belong to course files: a course handed over by the scene keeps none.
    bool keepsRecords() const { return !courseFile_.empty() && finished_; }
    const CourseRecord& courseRecord() const { return record_; }
    const CourseRecords::Marks& recordMarks() const { return marks_; }
    /// Hands a finished round to the records (a hot-seat record only from the seats people
    /// play); returns the log line of a new record, if any.
    std::optional<std::string> UpdateRecords(SettingsStore& store);

  private:
    GameManager* roster_ = nullptr;
    std::string courseFile_;
    bool finished_ = true;
    CourseRecord record_;
    CourseRecords::Marks marks_;
};

}  // namespace df
