/*
 * Carries a round from loading its course to the final totals and records. Load either leaves a
 * playable course or sets courseProblem; Begin then starts at hole 1, and SinkBall scores each
 * ball and tells the caller what comes next. SinkBall does not move on by itself: the caller acts
 * on its answer through NextHole or CourseComplete. Players, strokes and scores live in the
 * roster, which must be set before any method that reads them.
 */
#include "course/HoleFlow.h"

#include <algorithm>

#include "course/ComputerPlayer.h"
#include "course/CourseFiles.h"
#include "course/CourseReader.h"
#include "course/CourseRules.h"
#include "course/FinishedHoles.h"
#include "course/HoleBounds.h"
#include "course/ScoreCard.h"
#include "platform/ui/TextCut.h"
#include "shot/GameManager.h"

namespace df {

namespace {

std::string NameOf(const Player& player) {
    return player.name.empty() ? std::string("Player") : player.name;
}

}  // namespace

void HoleFlow::Load(const ResourceFolder& resources, const std::string& courseName) {
    // A course already set takes precedence over the name, and the file name is then left empty
    // because nothing is read from disk.
    courseFile_ = course ? "" : courseName;
    if (course && (!course->holes || course->holes->empty())) {
        courseProblem = "The course has no holes.";
        // Dropping the course makes HoleCount 0 and CurrentHole null, so SinkBall answers Nothing
        // from then on.
        course.reset();
        return;
    }
    if (course) {
        if (auto wrong = HoleBounds::Problem(*course)) {
            courseProblem = "The course's " + *wrong + ".";
            course.reset();
            return;
        }
        loadWarnings = HoleBounds::HoldPars(*course);
        return;
    }
    // Escaped for the message: a control character in a stored name must not cut it short.
    std::string file = "Courses/" + TextCut::Escaped(courseName) + ".xml";
    // Each branch below relies on the ones before it having failed: the file is found before it is
    // read, and read without error before its holes are looked at. The member course is filled
    // only in the last branch.
    std::optional<ResourceFile> found;
    if (courseName.empty()) {
        courseProblem = "No course was chosen.";
    } else if (!(found = CourseFiles::Find(resources, courseName))) {
        courseProblem = file + ": there is no such course file.";
    } else if (CourseReadResult read = CourseReader::ReadFile(found->path); !read.ok()) {
        // Named as the player knows it rather than by where it is installed.
        std::string where = found->path.string() + ": ";
        // An error that opens with the installed path has that part swapped for the short file
        // name; any other error is shown as it came.
        courseProblem = read.error.starts_with(where)
                            ? file + ": " + read.error.substr(where.size())
                            : read.error;
    } else if (!read.course->holes || read.course->holes->empty()) {
        courseProblem = file + ": the course has no holes.";
    } else if (auto wrong = HoleBounds::Problem(*read.course)) {
        courseProblem = file + ": " + *wrong + ".";
    } else {
        course = std::move(read.course);
        // Work in progress plays, if started at all, but sets no records.
        finished_ = FinishedHoles::Playable(*course);
        // Held after the check above: a par never set (0) is work in progress, not par 1.
        for (const std::string& warning : HoleBounds::HoldPars(*course)) {
            loadWarnings.push_back(file + ": " + warning);
        }
    }
}

void HoleFlow::Begin(SettingsStore& store) {
    curHole = 1;
    if (courseProblem.empty() && keepsRecords()) {
        record_ = CourseRecords::Read(store, courseFile_, *course);
    }
}

int HoleFlow::HoleCount() const {
    return course && course->holes ? static_cast<int>(course->holes->size()) : 0;
}

const CourseHole* HoleFlow::CurrentHole() const {
    // curHole counts from 1 and the list from 0. Null covers both a missing course and a hole
    // number past the end.
    if (curHole < 1 || curHole > HoleCount()) {
        return nullptr;
    }
    return &(*course->holes)[static_cast<std::size_t>(curHole - 1)];
}

int HoleFlow::HolesPlayed(int id) const {
    const std::vector<Player>& players = roster_->Players();
    if (id < 0 || id >= static_cast<int>(players.size())) {
        return 0;
    }
    if (courseFinished) {
        return HoleCount();
    }
    bool sunk = players[static_cast<std::size_t>(id)].sunkBall;
    // On hole 3 a player has played 2 holes until the ball is sunk, then 3. The clamp keeps the
    // count within the course.
    return std::clamp(curHole - 1 + (sunk ? 1 : 0), 0, HoleCount());
}

std::string HoleFlow::GetHoleScore(int id) const {
    // The id is not checked here, unlike in HolesPlayed, so it must be a valid seat index. With no
    // current hole the par counts as 0.
    const CourseHole* hole = CurrentHole();
    return ScoreWord(roster_->Players()[static_cast<std::size_t>(id)].curStroke,
                     hole ? hole->par : 0);
}

std::string HoleFlow::ScoreWord(std::int64_t s, std::int64_t p) {
    // On a par 4, 8 strokes give "8 Strokes" and 7 give "Triple-Bogey". Taking this case first
    // leaves the switch only differences of 3 or less.
    if (s >= p + 4) {
        return std::to_string(s) + " Strokes";
    }
    switch (s - p) {
        case 3:
            return "Triple-Bogey";
        case 2:
            return "Double-Bogey";
        case 1:
            return "Bogey";
        case 0:
            return "Par";
        case -1:
            return "Birdie";
        case -2:
            return "Eagle";
        case -3:
            return "Albatross";
        case -4:
            return "Condor";
        default:
            break;
    }
    // Further under par than any word goes: still say what happened.
    if (s == 1) {
        return "Hole in One";
    }
    return std::to_string(p - s) + " Under Par";
}

std::string HoleFlow::HoleResult(int id) const {
    const Player& player = roster_->Players()[static_cast<std::size_t>(id)];
    return "Hole " + std::to_string(curHole) + ": " + NameOf(player) + " " +
           std::to_string(player.curStroke) + " (" + GetHoleScore(id) + ")";
}

HoleFlow::Next HoleFlow::SinkBall(int id) {
    const std::vector<Player>& players = roster_->Players();
    // Refusing a ball already sunk keeps a repeated report from recording the same hole twice.
    if (id < 0 || id >= static_cast<int>(players.size()) || courseFinished || !CurrentHole() ||
        players[static_cast<std::size_t>(id)].sunkBall) {
        return Next::Nothing;
    }
    // A hole the player cannot finish ends at the cap, and counts as the cap.
    int strokes = players[static_cast<std::size_t>(id)].curStroke;
    // The cap goes in before the hole is recorded; the next line reads curStroke again instead of
    // using the uncapped local value.
    roster_->SetStroke(id, std::min(strokes, CourseRules::kStrokeCap));
    roster_->RecordHole(id, curHole, players[static_cast<std::size_t>(id)].curStroke);
    // True means that someone still has to finish this hole; otherwise the hole is over for
    // everyone, and the hole number decides between the next hole and the end.
    if (roster_->BallSunk(id)) {
        return Next::NextTurn;
    }
    return curHole == HoleCount() ? Next::CourseComplete : Next::NextHole;
}

void HoleFlow::NextHole() {
    // No upper limit is applied here, so this is meant to follow a NextHole answer from SinkBall,
    // which is never given on the last hole.
    roster_->ResetForHole();
    ++curHole;
}

std::string HoleFlow::CourseComplete() {
    // From here on SinkBall refuses every ball and HolesPlayed reports the full course for each
    // valid player.
    courseFinished = true;
    std::string totals;
    for (const Player& player : roster_->Players()) {
        std::int64_t total =
            ScoreCard::Sum(player.scores, 0, static_cast<int>(player.scores.size()));
        // Builds a list such as "Ann 40, Player 43", where a player without a name appears as
        // "Player".
        totals += (totals.empty() ? "" : ", ") + NameOf(player) + " " + std::to_string(total);
    }
    return totals;
}

std::optional<std::string> HoleFlow::UpdateRecords(SettingsStore& store) {
    if (!keepsRecords()) {
        return std::nullopt;
    }
    bool hotSeat = roster_->Multiplayer();
    std::vector<CourseRecords::Card> cards;
    for (std::size_t i = 0; i < roster_->Players().size(); ++i) {
        const Player& player = roster_->Players()[i];
        // A seat's stored kind counts only in a hot seat round; a player alone is entered as a
        // person whatever the store holds.
        bool computer = hotSeat && ComputerPlayer::KindOf(store, static_cast<int>(i)) !=
                                       ComputerPlayer::kPerson;
        cards.push_back({player.name, player.scores, computer});
    }
    marks_ = CourseRecords::Update(store, courseFile_, *course, cards, hotSeat);
    // Read again after the update, so that the label below is built from the record as it now
    // stands.
    record_ = CourseRecords::Read(store, courseFile_, *course);
    if (!marks_.newRecord) {
        return std::nullopt;
    }
    return "New course record: " + (hotSeat ? CourseRecords::HotSeatLabel(record_, *course)
                                            : CourseRecords::BestLabel(record_, *course));
}

}  // namespace df
