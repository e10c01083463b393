/*
 * Keeps the best strokes for each course file in the settings store, tied to a hash of the holes
 * they were set on. Update is the way in after a round: it reads the kept record, lets one of the
 * two Beat methods improve a copy, then has Write store the differences and returns what was
 * beaten. Read hands back an empty record when the stored hash differs from the course's, and
 * Write must see the same mismatch to replace the old values. The label methods only turn a record
 * that was already read into text.
 */
#include "course/CourseRecords.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>
#include <optional>

#include "course/ScoreCard.h"
#include "platform/store/SettingsStore.h"
#include "progress/CourseHandOver.h"
#include "progress/ProgressKeys.h"

namespace df {

namespace {

// FNV-1a, 64 bits: enough to tell one set of holes from another, and stable across runs.
class Fnv {
  public:
    // Order counts, since each byte is mixed into the product of those before it. The unsigned
    // multiplication wraps at 64 bits, as the hash needs.
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
        }
    }
    void Int(std::int64_t value) { Bytes(&value, sizeof value); }
    void Float(float value) {
        // +0 for −0: the same course written again must not read as another one.
        Int(std::bit_cast<std::uint32_t>(value + 0.0f));
    }
    void Point(const Vector3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    // The length goes in first so that neighbouring texts cannot run together, and −1 keeps a
    // missing text apart from an empty one.
    void Text(const std::optional<std::string>& text) {
        Int(text ? static_cast<std::int64_t>(text->size()) : -1);
        if (text) {
            Bytes(text->data(), text->size());
        }
    }
    std::uint64_t hash() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Stored strokes are at least 1; anything else (none, 0, a damaged value) is no record.
std::optional<std::int32_t> Stroked(std::int32_t stored) {
    return stored >= 1 ? std::optional<std::int32_t>(stored) : std::nullopt;
}

// Capped at INT32_MAX so that a huge total cannot wrap round to a small or negative one and pass
// for a record.
std::int32_t TotalOf(const CourseRecords::Card& card) {
    std::int64_t total = ScoreCard::Sum(card.scores, 0, static_cast<int>(card.scores.size()));
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

// A tie does not beat the kept value, and strokes below 1 never count, even when nothing is kept.
bool Beats(std::int32_t strokes, const std::optional<std::int32_t>& kept) {
    return strokes >= 1 && (!kept || strokes < *kept);
}

std::string Against(std::int32_t strokes, const Course& course) {
    std::vector<std::int32_t> pars = ScoreCard::ParsOf(course);
    std::int64_t par = ScoreCard::Sum(pars, 0, static_cast<int>(pars.size()));
    return std::to_string(strokes) + " (" + ScoreCard::ToParText(strokes - par) + ")";
}

// No value is stored as 0, which Stroked reads back as none. On a reset even an unchanged none is
// written, because the store may still hold strokes set on other holes.
void WriteStrokes(SettingsStore& store, const std::string& key,
                  const std::optional<std::int32_t>& before,
                  const std::optional<std::int32_t>& after, bool reset) {
    if (reset || before != after) {
        store.SetInt(key, after.value_or(0));
    }
}

}  // namespace

std::string CourseRecords::Fingerprint(const Course& course) {
    Fnv fnv;
    static const std::vector<CourseHole> kNoHoles;
    static const std::vector<Tile> kNoTiles;
    const std::vector<CourseHole>& holes = course.holes ? *course.holes : kNoHoles;
    fnv.Int(static_cast<std::int64_t>(holes.size()));
    for (const CourseHole& hole : holes) {
        fnv.Int(hole.par);
        fnv.Point(hole.ballStartPosition);
        fnv.Point(hole.holePosition);
        // The tile count marks where one hole ends and the next begins; −1 tells a hole without a
        // tile list from one with an empty list.
        fnv.Int(hole.tiles ? static_cast<std::int64_t>(hole.tiles->size()) : -1);
        for (const Tile& tile : hole.tiles ? *hole.tiles : kNoTiles) {
            fnv.Text(tile.spriteName);
            fnv.Point(tile.position);
            fnv.Int(tile.rotation);
        }
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv.hash()));
    return text;
}

CourseRecord CourseRecords::Read(const SettingsStore& store, const std::string& file,
                                 const Course& course) {
    CourseRecord record;
    int holes = course.holes ? static_cast<int>(course.holes->size()) : 0;
    // Sized before the fingerprint check so that even an empty record has one entry per hole,
    // which BeatOnePlayer and Write rely on.
    record.holeBests.assign(static_cast<std::size_t>(holes), std::nullopt);
    if (store.GetString(ProgressKeys::RecordHoles(file), "") != Fingerprint(course)) {
        return record;  // set on other holes, or never set
    }
    record.best = Stroked(store.GetInt(ProgressKeys::RecordBest(file), 0));
    for (int n = 1; n <= holes; ++n) {
        record.holeBests[static_cast<std::size_t>(n - 1)] =
            Stroked(store.GetInt(ProgressKeys::RecordHoleBest(file, n), 0));
    }
    record.hotSeatBest = Stroked(store.GetInt(ProgressKeys::RecordHotSeat(file), 0));
    if (record.hotSeatBest) {
        record.hotSeatName =
            CourseHandOver::CleanName(store.GetString(ProgressKeys::RecordHotSeatName(file), ""),
                                      CourseHandOver::kHoldersCharacters);
    }
    return record;
}

CourseRecords::Marks CourseRecords::Update(SettingsStore& store, const std::string& file,
                                           const Course& course, const std::vector<Card>& cards,
                                           bool hotSeat) {
    const CourseRecord before = Read(store, file, course);
    // BeatOnePlayer takes the first card, so there must be one.
    if (cards.empty()) {
        return Marks{};
    }
    CourseRecord after = before;
    Marks marks = hotSeat ? BeatHotSeat(after, cards) : BeatOnePlayer(after, cards.front());
    // Runs even when nothing was beaten: if the holes have changed, this stores the new
    // fingerprint and clears the old strokes.
    Write(store, file, Fingerprint(course), before, after);
    return marks;
}

// The total and the holes are judged apart. With 3 and 4 kept for a best of 7, a round of 2 and 6
// totals 8: no new record, but the first hole's best drops to 2 and is marked.
CourseRecords::Marks CourseRecords::BeatOnePlayer(CourseRecord& record, const Card& card) {
    Marks marks;
    std::int32_t total = TotalOf(card);
    if (Beats(total, record.best)) {
        record.best = total;
        marks.newRecord = true;
    }
    marks.newHoleBest.assign(record.holeBests.size(), false);
    for (std::size_t k = 0; k < record.holeBests.size() && k < card.scores.size(); ++k) {
        std::optional<std::int32_t>& kept = record.holeBests[k];
        if (Beats(card.scores[k], kept)) {
            // A first round sets every hole; only a beaten best is news on the card.
            marks.newHoleBest[k] = kept.has_value();
            kept = card.scores[k];
        }
    }
    return marks;
}

CourseRecords::Marks CourseRecords::BeatHotSeat(CourseRecord& record,
                                                const std::vector<Card>& cards) {
    Marks marks;
    marks.recordHolders.assign(cards.size(), false);
    // Stands for no person with a countable total yet.
    std::int32_t low = INT32_MAX;
    for (const Card& card : cards) {
        std::int32_t total = TotalOf(card);
        if (total >= 1 && !card.computer) {
            low = std::min(low, total);
        }
    }
    // A round of computers alone sets nothing.
    if (low == INT32_MAX || !Beats(low, record.hotSeatBest)) {
        return marks;
    }
    // Names are gathered once the lowest total is known, so ties share it: Ann and an unnamed
    // second card, both on 29, give "Ann & Player 2". The number is the card's place, computers
    // included.
    std::string names;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i].computer && TotalOf(cards[i]) == low) {
            marks.recordHolders[i] = true;
            std::string name =
                cards[i].name.empty() ? "Player " + std::to_string(i + 1) : cards[i].name;
            names += (names.empty() ? "" : " & ") + name;
        }
    }
    record.hotSeatBest = low;
    record.hotSeatName = names;
    marks.newRecord = true;
    return marks;
}

// Every record key of a course is written here, in one go at the end of a round.
void CourseRecords::Write(SettingsStore& store, const std::string& file, const std::string& print,
                          const CourseRecord& before, const CourseRecord& after) {
    // A course's records land as one: a crash never pairs a new best with old hole strokes.
    SettingsStore::WriteGroup records(store);
    // Must be read before the new fingerprint is stored below, or the mismatch would be lost and
    // old strokes would pass as set on these holes.
    bool reset = store.GetString(ProgressKeys::RecordHoles(file), "") != print;
    if (reset) {
        store.SetString(ProgressKeys::RecordHoles(file), print);
    }
    WriteStrokes(store, ProgressKeys::RecordBest(file), before.best, after.best, reset);
    for (std::size_t k = 0; k < after.holeBests.size(); ++k) {
        WriteStrokes(store, ProgressKeys::RecordHoleBest(file, static_cast<int>(k) + 1),
                     before.holeBests[k], after.holeBests[k], reset);
    }
    WriteStrokes(store, ProgressKeys::RecordHotSeat(file), before.hotSeatBest, after.hotSeatBest,
                 reset);
    if (reset || before.hotSeatName != after.hotSeatName) {
        store.SetString(ProgressKeys::RecordHotSeatName(file), after.hotSeatName);
    }
}

std::string CourseRecords::BestLabel(const CourseRecord& record, const Course& course) {
    return record.best ? "Best: " + Against(*record.best, course) : "";
}

std::string CourseRecords::HotSeatLabel(const CourseRecord& record, const Course& course) {
    if (!record.hotSeatBest) {
        return "";
    }
    return "Hot seat: " + record.hotSeatName + " " + Against(*record.hotSeatBest, course);
}

}  // namespace df
