#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "budget/UIGameManager.h"
#include "levels/SectionTemplate.h"
#include "platform/math/Vector2.h"

namespace df {

class Ball;
class Engine;
class Rigidbody2D;
class Scene;

// Plays one section template the way a player must, with the play scene's own
// table, discs and bodies stepped headless: from the resting position it tries
// shots (direction and power, as the pointer gives them), simulates each one to
// rest and keeps a line of play that pockets every target, three shots a target
// (the budget refills after each pocketed target but the last). A cue disc in
// the pocket or anything in a hazard ends a line. Deterministic: the same
// template and table give the same plan.
class SectionSolver {
  public:
    static constexpr int kShotBudget = UIGameManager::kShotsPerSection;
    static constexpr float kMaxPower = 30.0f;
    // Below this power the drag is too short to fire (the cancel rule).
    static constexpr float kMinPower = 3.0f;
    // The break slider places the cue disc at x in [-kBreakReach, kBreakReach].
    static constexpr float kBreakReach = 1.15f;

    struct Options {
        // Simulated shots allowed for one Solve before it gives up.
        int maxTrials = 20000;
        int maxFramesPerShot = 900;
        // The first shot may pick its start on the break line.
        bool freeStart = true;
        // Accept a pot only if slightly wrong aims and powers pot too, so a
        // shot played through the pointer (or a slightly different table)
        // still goes in.
        bool robust = false;
        // When set (from another thread), the search stops as if out of trials.
        const std::atomic<bool>* cancel = nullptr;
    };

    // Where the discs rest, and how they still spin (degrees a second; a
    // resting disc keeps its spin, and spin turns the next contact).
    struct Table {
        Vector2 cue;
        std::vector<Vector2> targets;
        float cueSpin = 0.0f;
        std::vector<float> targetSpins;  // empty, or one per target
    };

    struct Shot {
        Vector2 from;       // the cue disc's position when the shot is played
        Vector2 direction;  // unit
        float power = 0.0f;
    };

    struct Outcome {
        int pocketed = 0;
        // Pocketed before the cue disc came to rest (the budget is checked then).
        int pocketedBeforeRest = 0;
        bool failed = false;
        bool cuePocketed = false;
        bool hazard = false;  // something dropped into a hazard
        // The narrowest gap between a target's edge and the pocket's edge.
        float nearest = 1e9f;
        int frames = 0;
        Table after;
    };

    struct Result {
        bool cleared = false;
        float startX = 0.0f;
        std::vector<Shot> plan;
        int shots() const { return static_cast<int>(plan.size()); }
        // When not cleared: the most targets a line pocketed and how near the
        // next one came to dropping (gap between its edge and the pocket's).
        int bestPocketed = 0;
        float closestMiss = 1e9f;
        // When not cleared: the line that pocketed the most targets (empty if none did).
        std::vector<Shot> bestLine;
        int trials = 0;
        std::int64_t frames = 0;
    };

    explicit SectionSolver(SectionTemplate section);
    SectionSolver(SectionTemplate section, Options options);
    ~SectionSolver();
    SectionSolver(const SectionSolver&) = delete;
    SectionSolver& operator=(const SectionSolver&) = delete;

    // The whole section from its start: cue disc on the break line.
    Result Solve();
    // From a position in play: shotsLeft shots remain for the next target;
    // breaking means the cue disc may still be placed on the break line.
    Result SolveFrom(const Table& table, bool breaking, int shotsLeft);

    // The bonus shot after a cleared section: one shot that drops the cue disc
    // itself into the pocket (and nothing into a hazard), if one is found.
    std::optional<Shot> BonusShot(Vector2 cue);

    // One shot simulated to rest.
    Outcome Play(const Table& table, const Shot& shot);

    const SectionTemplate& section() const { return section_; }
    const Options& options() const { return options_; }
    // Simulated frames since the solver was made.
    std::int64_t framesSimulated() const { return framesTotal_; }

    // The impulse a shot gives (power units of the pointer) as a speed.
    static float SpeedOf(float power);

  private:
    struct Candidate {
        Shot shot;
        float order = 0.0f;
    };
    struct Tried {
        Shot shot;
        Outcome outcome;
        float score = 0.0f;
    };

    struct Solid {
        Vector2 center;
        Vector2 half;
        Vector2 axisX;
        Vector2 axisY;
    };
    struct Round {
        Vector2 center;
        float radius = 0.0f;
    };

    static Vector2 BankPoint(Vector2 a, Vector2 b, std::size_t image);
    bool SegmentClear(Vector2 a, Vector2 b) const;
    bool Clear(Vector2 a, Vector2 image, std::size_t kind) const;
    // A position in the search.
    struct Node {
        Table table;
        bool breaking = false;
        int shotsLeft = 0;
        int pocketed = 0;
        std::vector<Shot> plan;
        float score = 0.0f;
    };

    // Fills plan with a clearing line (true), or with the line that got furthest.
    bool Search(const Table& table, bool breaking, int shotsLeft, std::vector<Shot>& plan);
    std::vector<Candidate> Candidates(const Table& table, bool breaking) const;
    void AddAims(std::vector<Candidate>& out, Vector2 from, const Table& table) const;
    void Note(const Outcome& o, int pocketedSoFar, int count);
    bool Robust(const Table& table, const Shot& shot, bool lastOfBudget);
    bool Pots(const Outcome& o, bool lastOfBudget, int targetsBefore) const;
    float Promise(const Table& table) const;
    bool OutOfTrials() const {
        return trials_ >= options_.maxTrials ||
               (options_.cancel && options_.cancel->load(std::memory_order_relaxed));
    }

    void Build(Scene& scene);
    bool AllResting() const;

    SectionTemplate section_;
    Options options_;
    // The layout's solids and holes, for a quick look along an aim.
    std::vector<Solid> solids_;
    std::vector<Round> rounds_;
    std::unique_ptr<Engine> engine_;
    // The layout the next built scene gets.
    Table table_;
    Outcome* outcome_ = nullptr;
    Ball* cue_ = nullptr;
    Rigidbody2D* cueBody_ = nullptr;
    std::vector<Rigidbody2D*> targets_;
    int trials_ = 0;
    std::int64_t framesTotal_ = 0;
    int bestPocketed_ = 0;
    float closestMiss_ = 1e9f;
};

}  // namespace df
