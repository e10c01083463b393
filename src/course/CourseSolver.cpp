#include "course/CourseSolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "course/HoleBounds.h"
#include "course/HoleLayout.h"
#include "course/HoleMap.h"
#include "course/ObstacleMotion.h"

namespace df {

namespace {

constexpr float kImpulsePerPower = 25.0f / 60.0f;  // Ball::powerMultiplier times the frame time
constexpr float kPi = 3.14159265f;
// Room a straight roll keeps from walls and water.
constexpr float kRoom = CourseRules::kBallRadius * 0.9f;
// Resting places this close count as one.
constexpr float kSamePlace = 0.15f;
// A place without the cup in sight counts as this much further away.
constexpr float kOutOfSight = 3.0f;
// Places kept for the next stroke stand at least this far apart.
constexpr float kApart = 0.6f;
// Waits before a shot worth trying where obstacles move, frames: within one period of them.
constexpr int kWaits[] = {0, 15, 30, 45, 60, 90, 120, 150};
static_assert(kWaits[std::size(kWaits) - 1] < ObstacleMotion::kPhaseFrames);

Vector2 Turned(Vector2 d, float degrees) {
    float rad = degrees * kPi / 180.0f;
    float c = std::cos(rad);
    float s = std::sin(rad);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

}  // namespace

float CourseSolver::SpeedOf(float power) {
    return power * kImpulsePerPower;
}

float CourseSolver::PowerFor(float speed) {
    return std::clamp(speed / kImpulsePerPower, kMinPower, kMaxPower);
}

CourseSolver::CourseSolver(Course course) : CourseSolver(std::move(course), {}) {}

CourseSolver::CourseSolver(Course course, Options options)
    : course_(std::move(course)),
      options_(options),
      pool_(std::make_unique<TrialPool>(course_, options.threads)) {}

CourseSolver::~CourseSolver() = default;

int CourseSolver::holeCount() const {
    return course_.holes ? static_cast<int>(course_.holes->size()) : 0;
}

std::int64_t CourseSolver::framesSimulated() const {
    return pool_->frames();
}

CourseSolver::Outcome CourseSolver::Play(int hole, const Shot& shot) {
    return pool_->local().Play(hole, shot, options_.maxFramesPerShot, options_.cancel);
}

CourseSolver::Outcome CourseSolver::Trace(int hole, const Shot& shot, std::vector<Vector2>& track) {
    track.assign(1, shot.from);
    Outcome o = pool_->local().Play(hole, shot, options_.maxFramesPerShot, options_.cancel, &track);
    if (o.sunk) {
        track.push_back(o.rest);
    }
    return o;
}

// Aimed shots first: at the cup when it is in sight, at the furthest point of the way round
// the walls that is in sight; then a sweep round the compass for banks and boosts.
std::vector<CourseSolver::Shot> CourseSolver::Candidates(const HoleMap& map, const Node& node,
                                                         bool aimed) const {
    const Vector2 at = node.at;
    const float spin = node.spin;
    const int tick = node.tick;
    std::vector<Shot> shots;
    if (!aimed) {
        for (int i = 0; i < 72; ++i) {
            Vector2 direction = Turned({1, 0}, 5.0f * static_cast<float>(i));
            for (float power : {7.0f, 13.0f, 19.0f, 25.0f, kMaxPower}) {
                shots.push_back({at, direction, power, spin, tick});
            }
        }
        return shots;
    }
    auto aimAt = [&](Vector2 point, std::initializer_list<float> arrivals,
                     std::initializer_list<float> jitters) {
        Vector2 along = point - at;
        if (along.Magnitude() < 0.05f) {
            return;
        }
        float lost = map.SpeedLost(at, point);
        for (float arrival : arrivals) {
            float power = PowerFor(lost + arrival);
            for (float jitter : jitters) {
                shots.push_back({at, Turned(along.Normalized(), jitter), power, spin, tick});
            }
        }
    };
    const Vector2 cup = map.cup();
    if (map.Clear(at, cup, kRoom * 0.5f)) {
        aimAt(cup, {1.4f, 2.4f, 0.8f, 3.4f, 4.4f}, {0.0f, 0.6f, -0.6f, 1.5f, -1.5f, 3.0f, -3.0f});
    }
    std::vector<Vector2> way = map.Way(at);
    std::size_t furthest = 0;
    bool seen = false;
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        if (map.Clear(at, way[i], kRoom)) {
            furthest = i;
            seen = true;
        }
    }
    if (seen) {
        aimAt(way[furthest], {0.4f, 1.5f, 3.0f}, {0.0f, 2.0f, -2.0f});
        aimAt(way[furthest * 2 / 3], {0.4f, 2.0f}, {0.0f});
    }
    return shots;
}

std::vector<CourseSolver::Shot> CourseSolver::Timed(int hole, std::vector<Shot> shots) {
    if (!pool_->local().Moving(hole)) {
        return shots;
    }
    std::vector<Shot> timed;
    timed.reserve(shots.size() * std::size(kWaits));
    for (const Shot& shot : shots) {
        for (int wait : kWaits) {
            Shot later = shot;
            later.tick += wait;
            timed.push_back(later);
        }
    }
    return timed;
}

// How good a place is to putt from: near the cup by the way round, and better still with
// the cup in plain sight.
float CourseSolver::Promise(const HoleMap& map, Vector2 at) {
    float score = map.DistanceToCup(at);
    if (!map.Clear(at, map.cup(), kRoom)) {
        score += kOutOfSight;
    }
    return score;
}

// The best resting places, but not all in one spot: a kept place keeps its neighbours out.
std::vector<CourseSolver::Node> CourseSolver::Spread(std::vector<Node> places) const {
    std::stable_sort(places.begin(), places.end(),
                     [](const Node& a, const Node& b) { return a.score < b.score; });
    std::vector<Node> kept;
    for (Node& place : places) {
        if (kept.size() >= static_cast<std::size_t>(options_.frontier)) {
            break;
        }
        bool apart = std::all_of(kept.begin(), kept.end(), [&](const Node& k) {
            return Vector2::Distance(k.at, place.at) >= kApart;
        });
        if (apart) {
            kept.push_back(std::move(place));
        }
    }
    return kept;
}

// Played on the caller's own world while the pool's threads go on with the shots ahead.
bool CourseSolver::Robust(int hole, const Shot& shot) {
    const std::pair<float, float> nudges[] = {
        {0.5f, 1.0f}, {-0.5f, 1.0f}, {0.0f, 0.96f}, {0.0f, 1.04f}};
    int held = 0;
    for (auto [degrees, scale] : nudges) {
        Shot nudged{shot.from, Turned(shot.direction, degrees),
                    std::clamp(shot.power * scale, kMinPower, kMaxPower), shot.spin, shot.tick};
        Outcome o = Play(hole, nudged);
        Count(o);
        held += o.sunk ? 1 : 0;
    }
    return held >= 3;
}

// A trial that counts against the budget, as if it alone had been played.
void CourseSolver::Count(const Outcome& outcome) {
    ++trials_;
    frames_ += outcome.frames;
    if (!outcome.sunk) {
        closestMiss_ = std::min(closestMiss_, outcome.nearest);
    }
}

CourseSolver::Result CourseSolver::Follow(const CourseTurn& turn, std::vector<Shot> line,
                                          bool robust) {
    trials_ = 0;
    frames_ = 0;
    closestMiss_ = 1e9f;
    Result result;
    if (line.empty() || turn.hole < 1 || turn.hole > holeCount() ||
        static_cast<int>(line.size()) > turn.StrokesLeft() || pool_->local().Moving(turn.hole)) {
        return result;
    }
    Vector2 at = turn.at;
    float spin = turn.spin;
    bool played = true;
    for (std::size_t i = 0; i < line.size() && played && !OutOfTrials(); ++i) {
        line[i].from = at;
        line[i].spin = spin;
        line[i].tick = turn.clock;
        Outcome o = Play(turn.hole, line[i]);
        Count(o);
        played = !o.water && o.sunk == (i + 1 == line.size());
        at = o.rest;
        spin = o.restSpin;
        result.sunk = played && o.sunk;
    }
    if (result.sunk && robust && !Robust(turn.hole, line.back())) {
        result.sunk = false;
    }
    if (result.sunk) {
        result.strokes = static_cast<int>(line.size());
        result.shots = std::move(line);
    }
    result.closestMiss = closestMiss_;
    result.trials = trials_;
    result.frames = frames_;
    return result;
}

CourseSolver::Result CourseSolver::Solve(int hole, int maxStrokes) {
    const CourseHole& h = (*course_.holes)[static_cast<std::size_t>(hole - 1)];
    return SolveFrom(hole, h.ballStartPosition.xy(), maxStrokes);
}

CourseSolver::Result CourseSolver::SolveTurn(const CourseTurn& turn, bool robust,
                                             const std::atomic<bool>& cancel) {
    const std::atomic<bool>* before = options_.cancel;
    options_.cancel = &cancel;
    Result result =
        SolveFrom(turn.hole, turn.at, turn.StrokesLeft(), robust, turn.spin, turn.clock);
    options_.cancel = before;
    return result;
}

// What one search has found so far.
struct CourseSolver::Search {
    const HoleMap& map;
    bool robust = false;
    std::set<std::pair<int, int>> visited;
    Node best;
    std::vector<Node> next;  // places reached with this stroke
    Result result;

    static std::pair<int, int> PlaceOf(Vector2 p) {
        // Held to the hole's neighbourhood so every place is an int, NaN included.
        auto square = [](float at) {
            float held = std::clamp(std::floor(at / kSamePlace), -1e6f, 1e6f);
            return held == held ? static_cast<int>(held) : 0;
        };
        return std::make_pair(square(p.x), square(p.y));
    }
};

bool CourseSolver::Asked::Same(const Asked& other) const {
    auto bits = [](float f) {
        std::uint32_t b = 0;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    return hole == other.hole && bits(ball.x) == bits(other.ball.x) &&
           bits(ball.y) == bits(other.ball.y) && maxStrokes == other.maxStrokes &&
           robust == other.robust && bits(spin) == bits(other.spin) && tick == other.tick;
}

CourseSolver::Result CourseSolver::SolveFrom(int hole, Vector2 ball, int maxStrokes, bool robust,
                                             float spin, int tick) {
    Asked asked{hole, ball, maxStrokes, robust || options_.robust, spin, tick};
    for (const auto& [question, answer] : answered_) {
        if (question.Same(asked)) {
            return answer;
        }
    }
    Result result = Explore(asked);
    // A search cut short by the stop flag answers nothing.
    if (!(options_.cancel && *options_.cancel)) {
        if (answered_.size() >= kRemembered) {
            answered_.erase(answered_.begin());
        }
        answered_.emplace_back(asked, result);
    }
    return result;
}

// Stroke by stroke: every shot from the places kept so far is simulated; the first that
// drops ends the search, otherwise the distinct resting places nearest the cup (by the way
// round the walls) are kept for the next stroke.
CourseSolver::Result CourseSolver::Explore(const Asked& asked) {
    trials_ = 0;
    frames_ = 0;
    closestMiss_ = 1e9f;
    const int hole = asked.hole;
    if (hole < 1 || hole > holeCount()) {
        return {};
    }
    const CourseHole& h = (*course_.holes)[static_cast<std::size_t>(hole - 1)];
    // Nothing to plan from or to off the hole: the ball would never come to rest anywhere.
    if (!HoleBounds::Near(hole, asked.ball) || !HoleBounds::Near(hole, h.holePosition.xy())) {
        return {};
    }
    HoleMap map(HoleLayout::From(h, hole), h.holePosition.xy());
    std::vector<Node> frontier{{asked.ball, asked.spin, asked.tick, {}, Promise(map, asked.ball)}};
    Search search{map, asked.robust, {}, frontier.front(), {}, {}};
    search.visited.insert(Search::PlaceOf(asked.ball));
    for (int stroke = 1; stroke <= asked.maxStrokes && !frontier.empty() && !OutOfTrials();
         ++stroke) {
        search.next.clear();
        // Every place's aimed shots before any place's sweep.
        for (int pass = 0; pass < 2 && !search.result.sunk; ++pass) {
            TryShots(hole, stroke, frontier, pass == 0, search);
        }
        if (search.result.sunk) {
            break;
        }
        frontier = Spread(std::move(search.next));
    }
    Result result = std::move(search.result);
    if (!result.sunk) {
        result.bestLine = search.best.line;
    }
    result.closestMiss = closestMiss_;
    result.trials = trials_;
    result.frames = frames_;
    return result;
}

// The shots of one pass from every place, simulated ahead on the pool and taken in order as
// if played one by one: the budget, the first drop and the places reached are those of a
// search on one thread, and the shots simulated past them are dropped.
void CourseSolver::TryShots(int hole, int stroke, const std::vector<Node>& frontier, bool aimed,
                            Search& search) {
    std::vector<Shot> shots;
    std::vector<const Node*> from;
    for (const Node& node : frontier) {
        for (const Shot& shot : Timed(hole, Candidates(search.map, node, aimed))) {
            shots.push_back(shot);
            from.push_back(&node);
        }
    }
    // No more than the budget can take is simulated.
    std::size_t room = static_cast<std::size_t>(std::max(0, options_.maxTrials - trials_));
    shots.resize(std::min(shots.size(), room));
    pool_->Run(hole, shots, options_.maxFramesPerShot, options_.cancel,
               [&](std::size_t i, const Outcome& o) {
                   if (OutOfTrials()) {
                       return false;
                   }
                   Take(hole, stroke, *from[i], shots[i], o, search);
                   return !search.result.sunk;
               });
}

// One trial's outcome, in its turn: a drop ends the search, a new resting place joins the next
// stroke's.
void CourseSolver::Take(int hole, int stroke, const Node& node, const Shot& shot, const Outcome& o,
                        Search& search) {
    Count(o);
    if (o.sunk && search.result.firstDrop.empty()) {
        search.result.firstDrop = node.line;
        search.result.firstDrop.push_back(shot);
    }
    if (o.sunk && (!search.robust || Robust(hole, shot))) {
        search.result.sunk = true;
        search.result.strokes = stroke;
        search.result.shots = node.line;
        search.result.shots.push_back(shot);
        return;
    }
    if (o.sunk || o.water || !search.map.Reachable(o.rest) ||
        !search.visited.insert(Search::PlaceOf(o.rest)).second) {
        return;
    }
    Node child{o.rest, o.restSpin, o.restTick, node.line, Promise(search.map, o.rest)};
    child.line.push_back(shot);
    if (child.score < search.best.score) {
        search.best = child;
    }
    search.next.push_back(std::move(child));
}

}  // namespace df
