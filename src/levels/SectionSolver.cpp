/*
 * Searches for a line of shots that clears a section by playing each candidate in a headless
 * engine running the game's own discs and colliders. Solve turns the template into a Table (cue
 * spot, target spots, spins), and SolveFrom resets the counters and runs Search, which opens one
 * table at a time. For each, Candidates lists shots in order of promise, Play simulates one, and
 * the table it leaves in Outcome::after can become a new search position. Play, Build and the
 * judges share table_, outcome_, cue_ and targets_, which describe only the shot in progress, so
 * shots must run one at a time. BonusShot uses the same Play to sink the cue disc instead.
 */
#include "levels/SectionSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "levels/Hole.h"
#include "levels/SectionRecipe.h"
#include "levels/TableLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shot/Ball.h"

namespace df {

namespace {

using T = SectionTemplate;

// Turns shot power into starting speed: power 24 gives 24 * 25 / 60 = 10 units per second. The
// aiming code divides by it to get the power for a wanted speed.
constexpr float kImpulsePerPower = 25.0f / 60.0f;  // Ball::powerMultiplier times the frame time
constexpr float kDamping = SectionRecipe::kDiscDamping;
// A target slower than this has as good as stopped; its last creep is added
// in closed form (the felt's damping takes v / damping more distance).
constexpr float kTargetRest = 0.05f;
constexpr float kPi = 3.14159265f;
// Search order: open aims (a few tens), then the sweep round the compass,
// then aims the layout seems to block.
constexpr float kSweepOrder = 60.0f;
// Must stay above the last sweep order, which is 60 + 3 * 10 + 6 = 96 in Candidates, or blocked
// aims would mix with the sweep.
constexpr float kBlockedOrder = 200.0f;
// Simulated shots one search node spends on pots before it looks at quiet shots.
constexpr int kTriesPerNode = 400;
// Pots gathered at a node (the best leave is followed first), and how many
// more shots are tried once the first pot is found.
constexpr int kPotsWanted = 4;
constexpr int kLookAfterPot = 40;
// Quiet shots followed up, best placed first.
constexpr std::size_t kQuietFollowed = 3;

// What the pocket and hazard logic does to a visitor, reduced to the counting
// (the same rules as Hole: a target slower than Hole::kDropSpeed drops, the
// cue disc that drops fails the section, a hazard takes anything).
class SolverJudge : public Component {
  public:
    // Takes the addresses of the solver's pointers, not their values: the hooks run before Build
    // has set cue_, and outcome_ points to a new Outcome on each Play.
    SolverJudge(SectionSolver::Outcome** outcome, Ball** cue, bool hazard)
        : outcome_(outcome), cue_(cue), hazard_(hazard) {}

    // Runs inside Engine::Step and writes to the Outcome of the current Play, so the world may
    // only be stepped while outcome_ is set.
    void OnTriggerEnter2D(Collider2D& other) override {
        GameObject* visitor = other.gameObject();
        SectionSolver::Outcome& o = **outcome_;
        // A hazard ignores speed and tag, so losing a target here fails the shot just as losing
        // the cue disc does.
        if (hazard_) {
            o.failed = true;
            o.hazard = true;
            visitor->SetActive(false);
            return;
        }
        Rigidbody2D* body = visitor->GetComponent<Rigidbody2D>();
        float speed = body ? body->velocity().Magnitude() : 0.0f;
        // Written as a negated "less than" so that a speed that is not a number is turned away
        // too. A visitor without a body counts as standing still and drops.
        if (!(speed < Hole::kDropSpeed)) {
            return;
        }
        if (visitor->CompareTag("Target")) {
            ++o.pocketed;
            // canHit stays false while the shot is running, so this counts the pots made before
            // the cue disc came to rest. Pots needs that number for the last shot of the budget.
            if (*cue_ && !(*cue_)->canHit()) {
                ++o.pocketedBeforeRest;
            }
            visitor->SetActive(false);
        } else if (visitor->CompareTag("Ball")) {
            o.failed = true;
            o.cuePocketed = true;
            visitor->SetActive(false);
        }
    }

  private:
    SectionSolver::Outcome** outcome_;
    Ball** cue_;
    bool hazard_;
};

// Positive degrees turn counter-clockwise: {1, 0} turned by 90 becomes {0, 1}. The length is kept,
// so a unit direction stays one.
Vector2 Turned(Vector2 d, float degrees) {
    float rad = degrees * kPi / 180.0f;
    float c = std::cos(rad);
    float s = std::sin(rad);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// The lines a disc centre bounces off: the rails, one radius in.
constexpr float kRailLeft = T::kTableLeft + T::kDiscRadius;
constexpr float kRailRight = T::kTableRight - T::kDiscRadius;
constexpr float kRailTop = T::kTableTop - T::kDiscRadius;
constexpr float kRailBottom = T::kTableBottom + T::kDiscRadius;

// p and its mirror images in the four rails (one-cushion banks).
std::array<Vector2, 5> Images(Vector2 p) {
    // The index in this array is the "kind" used by BankPoint, Clear and AddAims: 0 direct, 1
    // right, 2 left, 3 top, 4 bottom. Keep the order in step with them. With the right rail line
    // at x = 2.4, a point at x = 1 has its image at x = 3.8, and a straight line to that image
    // meets the rail where the bank shot must.
    return {p,
            {2 * kRailRight - p.x, p.y},
            {2 * kRailLeft - p.x, p.y},
            {p.x, 2 * kRailTop - p.y},
            {p.x, 2 * kRailBottom - p.y}};
}

}  // namespace

float SectionSolver::SpeedOf(float power) {
    return power * kImpulsePerPower;
}

SectionSolver::SectionSolver(SectionTemplate section) : SectionSolver(std::move(section), {}) {}

// Prepares two views of the section: plain shapes for the quick path checks in SegmentClear, and
// an engine whose scene is rebuilt for each simulated shot. Hazards are listed as round obstacles,
// while the pocket and the targets are in neither list, so path checks do not see them. The scene
// callback holds this, so the solver must stay at its address while the engine lives.
SectionSolver::SectionSolver(SectionTemplate section, Options options)
    : section_(std::move(section)), options_(options) {
    for (const auto& b : section_.boxes) {
        float rad = b.angle * Mathf::kDeg2Rad;
        Vector2 axisX{std::cos(rad), std::sin(rad)};
        // Stores half sizes and the box's own two axes, the second being the first turned by 90
        // degrees. A point can then be measured against a turned box with two dot products.
        solids_.push_back({b.center, b.size * 0.5f, axisX, {-axisX.y, axisX.x}});
    }
    for (const auto& b : section_.bumpers) {
        rounds_.push_back({b.center, b.radius});
    }
    for (const auto& h : section_.hazards) {
        rounds_.push_back({h.position, T::kHazardRadius});
    }
    EngineConfig config;
    config.headless = true;
    config.echoLog = false;
    config.memoryStore = true;  // a simulated world keeps nothing
    config.ads = "none";
    engine_ = std::make_unique<Engine>(config);
    engine_->scenes().Add("SolverTable", [this](Scene& scene) { Build(scene); });
}

// Defaulted here, where Engine is a complete type, because destroying engine_ needs its full
// definition.
SectionSolver::~SectionSolver() = default;

// Runs on each load of the scene and lays out table_, not the template's starting position, so a
// search can continue from any table an earlier shot left.
void SectionSolver::Build(Scene& scene) {
    TableLayout::BuildTable(scene);
    SectionTemplate layout = section_;
    // Only the targets are swapped for those still on the table; walls, holes and bumpers come
    // from the section unchanged.
    layout.targets.clear();
    for (Vector2 p : table_.targets) {
        layout.targets.push_back({p, 0});
    }
    SectionHooks hooks;
    // The target count the recipe passes is not needed, because Pots compares against the count of
    // the position being played.
    hooks.pocket = [this](GameObject* pocket, int) {
        pocket->AddComponent<SolverJudge>(&outcome_, &cue_, false);
    };
    hooks.hazard = [this](GameObject* hazard) {
        hazard->AddComponent<SolverJudge>(&outcome_, &cue_, true);
    };
    GameObject* root = SectionRecipe::Build(scene, layout, hooks);
    // Targets are the section pieces with a body, walls being static colliders. The cue disc is
    // built apart from this root, so it never appears in targets_.
    targets_ = root->GetComponentsInChildren<Rigidbody2D>();
    GameObject* cue = TableLayout::BuildShootableDisc(scene, "Player", table_.cue);
    cue->SetTag("Ball");
    cue_ = cue->GetComponent<Ball>();
    cueBody_ = cue->GetComponent<Rigidbody2D>();
    cueBody_->SetAngularVelocity(table_.cueSpin);
    // Spins are matched to targets by index, so they are applied only when there is one for each
    // target. A starting table from Solve lists none.
    if (table_.targetSpins.size() == targets_.size()) {
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            targets_[i]->SetAngularVelocity(table_.targetSpins[i]);
        }
    }
}

// A pocketed disc is inactive and counts as resting; otherwise a shot that sank a disc could never
// end this way.
bool SectionSolver::AllResting() const {
    if (cue_->gameObject()->activeInHierarchy() && !cue_->canHit()) {
        return false;
    }
    for (Rigidbody2D* body : targets_) {
        if (body->gameObject()->activeInHierarchy() &&
            body->velocity().Magnitude() >= kTargetRest) {
            return false;
        }
    }
    return true;
}

// Plays one shot from start to rest in a freshly loaded world, so nothing carries over between
// trials except what table holds. The outcome tells what dropped, how close the remaining targets
// came, and the table left behind.
SectionSolver::Outcome SectionSolver::Play(const Table& table, const Shot& shot) {
    ++trials_;
    Outcome outcome;
    outcome_ = &outcome;
    table_ = table;
    // The shot decides where the cue disc starts, since a break may be taken from another spot on
    // the break line than the table's.
    table_.cue = shot.from;
    engine_->scenes().LoadScene("SolverTable");
    // The scene must be built at this point: Build sets cue_, which the next call uses, and it
    // reads table_, which is why that was filled first.
    engine_->scenes().ApplyPending();
    // What MouseManager does on release.
    cue_->HitBall(shot.direction, shot.power);
    // Marks the shot as running. AllResting and the judge read canHit to tell whether the cue disc
    // is still on its way.
    cue_->AllowShot(false);
    // The section must have a pocket; the optional is read here without a check, as it is in
    // AddAims, Promise and BonusShot.
    const Vector2 pocket = section_.pocket->position;
    // Per target, the narrowest gap between its edge and the pocket's.
    std::vector<float> gaps(targets_.size(), 1e9f);
    int frame = 0;
    for (; frame < options_.maxFramesPerShot && !outcome.failed; ++frame) {
        engine_->Step();
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (targets_[i]->gameObject()->activeInHierarchy()) {
                // Centre distance less both radii: with a pocket of 0.32 and a disc of 0.17,
                // centres 1.0 apart leave a gap of 0.51. It goes below zero when a target crosses
                // the pocket too fast to drop.
                float d = Vector2::Distance(targets_[i]->position(), pocket) - T::kPocketRadius -
                          T::kDiscRadius;
                gaps[i] = std::min(gaps[i], d);
            }
        }
        // The rest test is skipped for frames 0 and 1, so a shot runs at least three steps unless
        // a failure or the frame limit ends it sooner.
        if (frame > 1 && AllResting()) {
            break;
        }
    }
    outcome.frames = frame;
    framesTotal_ += frame;
    outcome.after.cue = cueBody_->position();
    outcome.after.cueSpin = cueBody_->angularVelocity();
    outcome.nearest = 1e9f;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Rigidbody2D* body = targets_[i];
        if (body->gameObject()->activeInHierarchy()) {
            // Adds the roll still to come: at speed 0.04 and damping 1.2 that is 0.04 / 1.2, about
            // 0.033 units. Position and spin are pushed together so that their indices match in
            // the next Build.
            outcome.after.targets.push_back(body->position() + body->velocity() / kDamping);
            outcome.after.targetSpins.push_back(body->angularVelocity());
            outcome.nearest = std::min(outcome.nearest, gaps[i]);
        }
    }
    // With no target left there is no miss to measure, so the 1e9 start value must not get out.
    if (outcome.after.targets.empty()) {
        outcome.nearest = 0.0f;
    }
    // The pointer refers to a local of this call and must not outlive it.
    outcome_ = nullptr;
    return outcome;
}

// Decides whether a shot counts as a pot under the shot budget. Example for the last shot with
// three targets left: one that drops after the cue disc has stopped gives false, one that drops
// before gives true. With a single target left, the late drop clears the section and gives true.
bool SectionSolver::Pots(const Outcome& o, bool lastOfBudget, int targetsBefore) const {
    if (o.failed || o.pocketed == 0) {
        return false;
    }
    // With the budget spent, the failure check runs as soon as the cue disc
    // rests, so a pot must come before that; the section's last pot ends it.
    bool clears = o.pocketed == targetsBefore;
    return !lastOfBudget || clears || o.pocketedBeforeRest > 0;
}

// Point where the path from a toward the mirror image b meets the rail of image kind.
Vector2 SectionSolver::BankPoint(Vector2 a, Vector2 b, std::size_t image) {
    Vector2 d = b - a;
    float t = 1.0f;
    // t is the share of the way from a to the image at which the rail is met: from x = 0 to an
    // image at x = 4 with the rail at 2.5, t = 0.625. A path almost parallel to the rail would
    // divide by nearly zero, so it keeps t = 1.
    if (image == 1 || image == 2) {
        float x = image == 1 ? kRailRight : kRailLeft;
        t = std::abs(d.x) > 1e-6f ? (x - a.x) / d.x : 1.0f;
    } else if (image >= 3) {
        float y = image == 3 ? kRailTop : kRailBottom;
        t = std::abs(d.y) > 1e-6f ? (y - a.y) / d.y : 1.0f;
    }
    return a + d * std::clamp(t, 0.0f, 1.0f);
}

// Slides a disc along the segment in steps of about 0.04 and tests it against each round and box.
// A length of 0.5 gives 12 steps, so 13 positions. A zero length still gets one step, which avoids
// dividing by zero.
bool SectionSolver::SegmentClear(Vector2 a, Vector2 b) const {
    const float length = Vector2::Distance(a, b);
    const int steps = std::max(1, static_cast<int>(length / 0.04f));
    for (int i = 0; i <= steps; ++i) {
        Vector2 p = Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps));
        for (const Round& r : rounds_) {
            // Just touching is still clear; only an overlap blocks.
            if (Vector2::Distance(p, r.center) < r.radius + T::kDiscRadius) {
                return false;
            }
        }
        for (const Solid& box : solids_) {
            Vector2 q = p - box.center;
            // How far the point lies beyond the box on each axis, negative within its extent. For
            // half sizes 0.5 and 0.1, a point 0.6 along and 0.3 across is 0.1 and 0.2 outside, a
            // distance of 0.224, which clears a disc of 0.17. Inside the box both parts become 0,
            // which always blocks.
            float lx = std::abs(Vector2::Dot(q, box.axisX)) - box.half.x;
            float ly = std::abs(Vector2::Dot(q, box.axisY)) - box.half.y;
            Vector2 out{std::max(lx, 0.0f), std::max(ly, 0.0f)};
            if (out.Magnitude() < T::kDiscRadius) {
                return false;
            }
        }
    }
    return true;
}

// The path of a disc from a to b straight, or off the rail of the image kind.
bool SectionSolver::Clear(Vector2 a, Vector2 image, std::size_t kind) const {
    if (kind == 0) {
        return SegmentClear(a, image);
    }
    Vector2 bank = BankPoint(a, image, kind);
    Vector2 end = image;
    // Mirroring the image a second time in the same rail gives back the real end point, so the
    // second leg is tested on the table and not beyond the rail.
    if (kind <= 2) {
        end.x = 2 * (kind == 1 ? kRailRight : kRailLeft) - image.x;
    } else {
        end.y = 2 * (kind == 3 ? kRailTop : kRailBottom) - image.y;
    }
    return SegmentClear(a, bank) && SegmentClear(bank, end);
}

// Aims by the ghost spot: the place two radii behind the target, on the line to the pocket, where
// the cue disc's centre must be at the hit. Both the pocket and the ghost spot are also tried
// through their rail images, so each target has up to 25 routes, and each route gets 9 angles and
// 4 powers, 900 shots at most.
void SectionSolver::AddAims(std::vector<Candidate>& out, Vector2 from, const Table& table) const {
    const Vector2 pocket = section_.pocket->position;
    // Degrees off the computed line. They cover what the geometry leaves out, such as spin and the
    // exact bounce off a rail.
    const float jitters[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -2.0f, 3.5f, -3.5f};
    for (Vector2 target : table.targets) {
        auto pocketImages = Images(pocket);
        for (std::size_t pi = 0; pi < pocketImages.size(); ++pi) {
            Vector2 toPocket = (pocketImages[pi] - target).Normalized();
            Vector2 ghost = target - toPocket * (2 * T::kDiscRadius);
            float targetRun = Vector2::Distance(pocketImages[pi], target);
            auto ghostImages = Images(ghost);
            for (std::size_t gi = 0; gi < ghostImages.size(); ++gi) {
                Vector2 aim = ghostImages[gi] - from;
                float cueRun = aim.Magnitude();
                // The cue disc already stands on the ghost spot, so there is no direction to
                // normalize.
                if (cueRun < 1e-3f) {
                    continue;
                }
                Vector2 d = aim / cueRun;
                // Direction the cue disc arrives from at the ghost spot.
                // Off a rail the disc arrives with d reflected in that rail.
                Vector2 arrive = d;
                if (gi != 0) {
                    if (gi <= 2) {
                        arrive.x = -arrive.x;
                    } else {
                        arrive.y = -arrive.y;
                    }
                }
                float cut = Vector2::Dot(arrive, toPocket);
                // cut is the cosine of the angle between the arriving cue disc and the target's
                // way out. Under 0.2, beyond about 78 degrees, the hit passes on too little speed,
                // and a negative value means the cue disc comes from the wrong side.
                if (cut < 0.2f) {
                    continue;
                }
                // Aims through a wall, a post or a hazard come after the sweep.
                bool blocked =
                    !Clear(from, ghostImages[gi], gi) || !Clear(target, pocketImages[pi], pi);
                float run = cueRun + targetRun / cut;
                // Enough speed for the cue run and the target's run after the hit.
                float speed = kDamping * (cueRun + targetRun / (cut * cut)) * 1.25f + 1.0f;
                // Under damping a disc needs a starting speed of damping times distance. For a cue
                // run of 2, a target run of 1 and cut 0.8, speed is 1.2 * (2 + 1.5625) * 1.25 + 1
                // = 6.34, so power is about 15.2 before the clamp.
                float base = std::clamp(speed / kImpulsePerPower, kMinPower + 3.0f, kMaxPower);
                float banks = static_cast<float>((pi != 0) + (gi != 0));
                // Lower is tried sooner. The same example gives run = 3.25 and order 3.25 / 0.8 =
                // 4.06; one cushion makes it 6.56, and a blocked path moves it past 200.
                float order = run / cut + banks * 2.5f + (blocked ? kBlockedOrder : 0.0f);
                for (float jitter : jitters) {
                    Vector2 dir = Turned(d, jitter);
                    int k = 0;
                    for (float power :
                         {base, std::min(kMaxPower, base * 1.35f), base * 0.8f, kMaxPower}) {
                        // Half a degree costs 0.45 and each further power costs 1, so a small
                        // change of angle at the base power comes before a change of power.
                        out.push_back({{from, dir, std::max(power, kMinPower)},
                                       order + std::abs(jitter) * 0.9f + static_cast<float>(k)});
                        ++k;
                    }
                }
            }
        }
    }
}

// Lists the shots worth simulating from one position, most promising first. Search stops part way
// through, so the order decides what is tried at all.
std::vector<SectionSolver::Candidate> SectionSolver::Candidates(const Table& table,
                                                                bool breaking) const {
    std::vector<Vector2> starts;
    if (breaking && options_.freeStart) {
        for (int i = -3; i <= 3; ++i) {
            // Seven evenly spaced spots on the break line, from -kBreakReach to +kBreakReach.
            starts.push_back({kBreakReach * static_cast<float>(i) / 3.0f, T::kBreakLineY});
        }
    } else {
        starts.push_back(table.cue);
    }
    std::vector<Candidate> out;
    for (Vector2 from : starts) {
        AddAims(out, from, table);
    }
    // Then a sweep round the compass, for what the aiming rules miss
    // (bumpers, walls and two-rail banks).
    for (std::size_t s = 0; s < starts.size(); ++s) {
        // 144 steps of 2.5 degrees make the full circle.
        for (int i = 0; i < 144; ++i) {
            Vector2 dir = Turned({1, 0}, 2.5f * static_cast<float>(i));
            int k = 0;
            // Each power forms a group 10 apart in the order, and the start index adds at most 6,
            // so the circle is tried from all the starts at one power before the next power
            // begins.
            for (float power : {16.0f, 24.0f, kMaxPower, 10.0f}) {
                out.push_back({{starts[s], dir, power},
                               kSweepOrder + static_cast<float>(k * 10 + static_cast<int>(s))});
                ++k;
            }
        }
    }
    // A stable sort keeps equal orders in the sequence they were made, so the same table gives the
    // same list each time.
    std::stable_sort(out.begin(), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    return out;
}

// How good a spot the discs are left in: a short, straight pot is best.
float SectionSolver::Promise(const Table& table) const {
    const Vector2 pocket = section_.pocket->position;
    float best = 1e9f;
    for (Vector2 target : table.targets) {
        Vector2 toPocket = (pocket - target).Normalized();
        Vector2 ghost = target - toPocket * (2 * T::kDiscRadius);
        float cut = Vector2::Dot((ghost - table.cue).Normalized(), toPocket);
        float run = Vector2::Distance(table.cue, ghost) + Vector2::Distance(target, pocket);
        // The length of the run is divided by the cosine of the cut, so lower is better: a run of
        // 2 scores 2 when straight and 4 at cut 0.5. The floor of 0.05 keeps pots from the wrong
        // side positive but poor, here 40. An empty table keeps 1e9.
        best = std::min(best, run / std::max(cut, 0.05f));
    }
    return best;
}

// Accepts a pot only if at least three of four slightly wrong versions of the shot also pot. Each
// one goes through Play and so adds to trials_.
bool SectionSolver::Robust(const Table& table, const Shot& shot, bool lastOfBudget) {
    const std::pair<float, float> nudges[] = {
        {0.4f, 1.0f}, {-0.4f, 1.0f}, {0.0f, 0.95f}, {0.0f, 1.05f}};
    int held = 0;
    int count = static_cast<int>(table.targets.size());
    for (auto [degrees, scale] : nudges) {
        // The clamp keeps nudged shots playable, so at kMaxPower the 1.05 nudge repeats the shot
        // at the same power.
        Shot nudged{shot.from, Turned(shot.direction, degrees),
                    std::clamp(shot.power * scale, kMinPower, kMaxPower)};
        held += Pots(Play(table, nudged), lastOfBudget, count) ? 1 : 0;
    }
    return held >= 3;
}

// Best-first over positions: the most targets pocketed first, then the
// position that leaves the easiest pot. A position is opened by simulating
// its candidate shots (up to a cap); its pots and its best quiet shots become
// new positions.
bool SectionSolver::Search(const Table& table, bool breaking, int shotsLeft,
                           std::vector<Shot>& plan) {
    // Nothing to clear is a success with an empty plan, which SolveFrom allows for when it picks
    // startX.
    if (table.targets.empty()) {
        return true;
    }
    // nodes only grows, and the heap holds indices because a push_back may move the elements. The
    // same reason makes the loop below work on a copy of the node.
    std::vector<Node> nodes;
    nodes.push_back({table, breaking, shotsLeft, 0, {}, Promise(table)});
    // Indices into nodes, best last.
    std::vector<std::size_t> open{0};
    // Ordering for the heap functions, which keep the greatest element on top: more targets
    // pocketed is better, then the lower score.
    auto worse = [&nodes](std::size_t x, std::size_t y) {
        const Node& a = nodes[x];
        const Node& b = nodes[y];
        if (a.pocketed != b.pocketed) {
            return a.pocketed < b.pocketed;
        }
        if (a.score != b.score) {
            return a.score > b.score;
        }
        return x > y;  // older first on a tie
    };
    std::size_t furthest = 0;
    while (!open.empty() && !OutOfTrials()) {
        std::pop_heap(open.begin(), open.end(), worse);
        std::size_t at = open.back();
        if (nodes[at].pocketed > nodes[furthest].pocketed) {
            furthest = at;
        }
        open.pop_back();
        const Node node = nodes[at];
        // shotsLeft counts shots until the next pot is due, since a pot refills it to kShotBudget.
        const bool last = node.shotsLeft == 1;
        const int count = static_cast<int>(node.table.targets.size());
        std::vector<Tried> quiet;
        int tries = 0;
        int pots = 0;
        int sinceFirstPot = 0;
        for (const Candidate& c : Candidates(node.table, node.breaking)) {
            if (OutOfTrials() || tries >= kTriesPerNode || pots >= kPotsWanted ||
                (pots > 0 && sinceFirstPot >= kLookAfterPot)) {
                break;
            }
            ++tries;
            sinceFirstPot += pots > 0 ? 1 : 0;
            Outcome o = Play(node.table, c.shot);
            // Recorded before the robustness test, so the reported best can include a pot that
            // Robust then turns down.
            Note(o, node.pocketed, count);
            if (Pots(o, last, count)) {
                if (options_.robust && !Robust(node.table, c.shot, last)) {
                    continue;
                }
                ++pots;
                std::vector<Shot> line = node.plan;
                line.push_back(c.shot);
                // The first line that clears the table is returned at once; no shorter one is
                // looked for.
                if (o.pocketed == count) {
                    plan = std::move(line);
                    return true;
                }
                nodes.push_back({o.after, false, kShotBudget, node.pocketed + o.pocketed,
                                 std::move(line), Promise(o.after)});
                open.push_back(nodes.size() - 1);
                std::push_heap(open.begin(), open.end(), worse);
            } else if (!o.failed && o.pocketed == 0 && node.shotsLeft >= 2) {
                // Kept only when another shot remains after this one, so a followed quiet shot
                // always leaves at least one to play. They wait in a list because only the best
                // three are opened, and that is known only once the tries end.
                float score = Promise(o.after);
                quiet.push_back({c.shot, std::move(o), score});
            }
        }
        std::stable_sort(quiet.begin(), quiet.end(),
                         [](const Tried& x, const Tried& y) { return x.score < y.score; });
        // The score added below is never better than the parent's: a parent at 3 with a quiet
        // leave at 1.5 is filed at 3.5. Long runs of quiet shots therefore sink in the queue.
        for (std::size_t i = 0; i < quiet.size() && i < kQuietFollowed; ++i) {
            std::vector<Shot> line = node.plan;
            line.push_back(quiet[i].shot);
            // A quiet shot must earn its place: it ranks behind its parent.
            nodes.push_back({quiet[i].outcome.after, false, node.shotsLeft - 1, node.pocketed,
                             std::move(line), std::max(quiet[i].score, node.score) + 0.5f});
            open.push_back(nodes.size() - 1);
            std::push_heap(open.begin(), open.end(), worse);
        }
    }
    // Positions still waiting when the trials ran out were never compared above, so all nodes are
    // looked at again. On a tie the earlier one stays.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].pocketed > nodes[furthest].pocketed) {
            furthest = i;
        }
    }
    // On failure plan is the line that pocketed the most, which SolveFrom reports as bestLine.
    plan = nodes[furthest].plan;
    return false;
}

// Keeps the best progress seen: more targets pocketed wins, and at equal counts the smaller miss.
// Two pocketed with a miss of 0.1 replaces two with 0.4, and three with 0.9 replaces both. Failed
// shots do not count.
void SectionSolver::Note(const Outcome& o, int pocketedSoFar, int count) {
    if (o.failed) {
        return;
    }
    int total = pocketedSoFar + o.pocketed;
    float miss = o.pocketed == count ? 0.0f : o.nearest;
    if (total > bestPocketed_ || (total == bestPocketed_ && miss < closestMiss_)) {
        bestPocketed_ = total;
        closestMiss_ = miss;
    }
}

// Starts each solve with a fresh trial count. framesTotal_ runs on over the solver's life, so this
// solve's frames are taken as a difference.
SectionSolver::Result SectionSolver::SolveFrom(const Table& table, bool breaking, int shotsLeft) {
    trials_ = 0;
    bestPocketed_ = 0;
    closestMiss_ = 1e9f;
    std::int64_t framesBefore = framesTotal_;
    Result result;
    std::vector<Shot> plan;
    result.cleared = Search(table, breaking, shotsLeft, plan);
    if (result.cleared) {
        result.plan = std::move(plan);
        result.startX = result.plan.empty() ? table.cue.x : result.plan.front().from.x;
        result.bestPocketed = static_cast<int>(table.targets.size());
        result.closestMiss = 0.0f;
    } else {
        result.bestLine = std::move(plan);
        result.startX = result.bestLine.empty() ? table.cue.x : result.bestLine.front().from.x;
        result.bestPocketed = bestPocketed_;
        result.closestMiss = closestMiss_;
    }
    result.trials = trials_;
    result.frames = framesTotal_ - framesBefore;
    return result;
}

// Finds a shot that sinks the cue disc on a table without targets, or nothing if none works within
// the trials. Here the drop that the judge marks as a failure is the goal.
std::optional<SectionSolver::Shot> SectionSolver::BonusShot(Vector2 cue) {
    Table table;
    table.cue = cue;
    const Vector2 pocket = section_.pocket->position;
    std::vector<Candidate> shots;
    auto images = Images(pocket);
    for (std::size_t i = 0; i < images.size(); ++i) {
        Vector2 aim = images[i] - cue;
        // The distance sets the power: a run of 3 needs speed 1.2 * 3 + 0.6 = 4.2, which is power
        // 10.08 before the clamp.
        float run = aim.Magnitude();
        if (run < 1e-3f) {
            continue;
        }
        // Just enough to roll there, and a little more.
        float power = std::clamp((kDamping * run + 0.6f) / kImpulsePerPower, kMinPower, kMaxPower);
        // As in AddAims, a blocked line falls behind the compass sweep, whose orders here are 60
        // plus the power.
        float order = run + (Clear(cue, images[i], i) ? 0.0f : kBlockedOrder);
        for (float jitter : {0.0f, 0.7f, -0.7f, 1.5f, -1.5f}) {
            int k = 0;
            for (float scale : {1.0f, 1.2f, 1.45f, 0.9f}) {
                shots.push_back(
                    {{cue, Turned(aim / run, jitter), std::min(power * scale, kMaxPower)},
                     order + std::abs(jitter) + static_cast<float>(k++)});
            }
        }
    }
    for (int i = 0; i < 144; ++i) {
        // Adding the power to the order tries the full circle gently first, and a slow disc is the
        // one that can drop.
        for (float power : {12.0f, 20.0f, kMaxPower}) {
            shots.push_back(
                {{cue, Turned({1, 0}, 2.5f * static_cast<float>(i)), power}, kSweepOrder + power});
        }
    }
    std::stable_sort(shots.begin(), shots.end(),
                     [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    trials_ = 0;
    for (const Candidate& c : shots) {
        if (OutOfTrials()) {
            break;
        }
        Outcome o = Play(table, c.shot);
        // failed is set for both kinds of hole, so the two flags are read to accept the pocket
        // alone.
        if (o.cuePocketed && !o.hazard) {
            return c.shot;
        }
    }
    return std::nullopt;
}

// Solves the section from its opening position with the full budget. The cue disc stands at the
// middle of the break line unless freeStart lets Candidates try its seven spots.
SectionSolver::Result SectionSolver::Solve() {
    Table start;
    start.cue = {0.0f, T::kBreakLineY};
    for (const auto& t : section_.targets) {
        start.targets.push_back(t.position);
    }
    return SolveFrom(start, true, kShotBudget);
}

}  // namespace df
