// Plays the shipped sections with real physics: each one must be clearable
// from the break line with direct cuts or a single rail bank, the way a new
// player would try. The shots are found by aiming the cue ball at the "ghost
// ball" spot behind a target (straight, or mirrored in a rail), with small
// aim and power variations, and searched a few shots deep.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameApp.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionRecipe.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/EdgeCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using T = SectionTemplate;

// The play scene's part that the templates rely on. Its rails are not in the
// templates, so the sections are played over a range of rail bounces.
constexpr float kRailBounces[] = {0.5f, 0.7f, 0.9f};
constexpr float kCueBounce = 0.8f;
constexpr float kFullPower = 12.5f;
constexpr float kCountedBelow = 20.0f;
// Where the break slider can put the cue ball (slider 0..1 -> +-1.15).
constexpr float kBreakReach = 1.15f;
// Shots per target: the budget refills after every target but the last.
constexpr int kShotBudget = 3;
constexpr int kMaxFramesPerShot = 900;
constexpr int kMaxTrials = 6000;

struct Outcome {
    int pocketed = 0;
    bool failed = false;  // cue ball in the pocket, or anything in a hazard
};

// What the pocket and hazard logic does to a disc, reduced to the counting.
class Judge : public Component {
  public:
    Judge(Outcome* outcome, bool hazard) : outcome_(outcome), hazard_(hazard) {}

    void OnTriggerEnter2D(Collider2D& other) override {
        GameObject* visitor = other.gameObject();
        if (hazard_) {
            outcome_->failed = true;
            visitor->SetActive(false);
            return;
        }
        Rigidbody2D* body = other.attachedRigidbody();
        if (!body || body->velocity().Magnitude() >= kCountedBelow) {
            return;
        }
        if (visitor->CompareTag("Target")) {
            ++outcome_->pocketed;
        } else if (visitor->CompareTag("Ball")) {
            outcome_->failed = true;
        }
        visitor->SetActive(false);
    }

  private:
    Outcome* outcome_;
    bool hazard_;
};

struct Table {
    Vector2 cue;
    std::vector<Vector2> targets;
};

struct Shot {
    Vector2 from;  // where the cue ball is (placed on the break line for the first shot)
    Vector2 direction;
    float speed = 0.0f;
};

class SectionPlayer {
  public:
    explicit SectionPlayer(const SectionTemplate& section, float railBounce = 0.7f,
                           int maxTrials = kMaxTrials)
        : section_(section), railBounce_(railBounce), maxTrials_(maxTrials) {
        engine_.Load("Trial", [this](Scene& scene) { Build(scene); });
    }

    int trials() const { return trials_; }

    // Searches for a sequence of at most kShotBudget shots that clears the
    // section; returns it empty when none was found.
    std::vector<Shot> Solve() {
        Table start;
        for (const auto& t : section_.targets) {
            start.targets.push_back(t.position);
        }
        std::vector<Shot> plan;
        if (Search(start, true, kShotBudget, plan)) {
            return plan;
        }
        return {};
    }

  private:
    bool Search(const Table& table, bool breaking, int shotsLeft, std::vector<Shot>& plan) {
        if (table.targets.empty()) {
            return true;
        }
        if (shotsLeft == 0) {
            return false;
        }
        // Pots first; every pot before the last refills the budget.
        for (const Shot& shot : Candidates(table, breaking)) {
            if (trials_ >= maxTrials_) {
                return false;
            }
            Table after;
            Outcome outcome = Play(table, shot, after);
            if (outcome.failed || outcome.pocketed == 0) {
                continue;
            }
            plan.push_back(shot);
            if (Search(after, false, kShotBudget, plan)) {
                return true;
            }
            plan.pop_back();
        }
        // Then a quiet shot to a better spot, if the budget allows one.
        if (shotsLeft < 2) {
            return false;
        }
        for (const Shot& shot : Repositions(table, breaking)) {
            if (trials_ >= maxTrials_) {
                return false;
            }
            Table after;
            Outcome outcome = Play(table, shot, after);
            if (outcome.failed || outcome.pocketed > 0) {
                continue;  // a pot here was already tried above
            }
            plan.push_back(shot);
            if (Search(after, false, shotsLeft - 1, plan)) {
                return true;
            }
            plan.pop_back();
        }
        return false;
    }

    std::vector<Vector2> Starts(const Table& table, bool breaking) const {
        std::vector<Vector2> starts;
        if (breaking) {
            for (float x = -kBreakReach; x <= kBreakReach + 1e-4f; x += kBreakReach / 3) {
                starts.push_back({x, T::kBreakLineY});
            }
        } else {
            starts.push_back(table.cue);
        }
        return starts;
    }

    // Soft shots round the compass, from the middle of the break line at the break.
    std::vector<Shot> Repositions(const Table& table, bool breaking) const {
        Vector2 from = breaking ? Vector2{0.0f, T::kBreakLineY} : table.cue;
        std::vector<Shot> shots;
        for (int i = 0; i < 12; ++i) {
            float rad = static_cast<float>(i) * 30.0f * 3.14159265f / 180.0f;
            for (float speed : {3.5f, 6.0f}) {
                shots.push_back({from, {std::cos(rad), std::sin(rad)}, speed});
            }
        }
        return shots;
    }

    std::vector<Shot> Candidates(const Table& table, bool breaking) const {
        std::vector<Vector2> starts = Starts(table, breaking);
        const float railX = T::kTableRight - T::kDiscRadius;
        const float railTop = T::kTableTop - T::kDiscRadius;
        const float jitters[] = {0.0f,  0.6f, -0.6f, 1.2f, -1.2f, 2.0f,
                                 -2.0f, 3.0f, -3.0f, 4.5f, -4.5f};
        const float speeds[] = {8.0f, kFullPower, 5.5f};
        std::vector<Shot> shots;
        Vector2 pocket = section_.pocket->position;
        for (float jitter : jitters) {
            for (Vector2 from : starts) {
                for (Vector2 target : table.targets) {
                    Vector2 ghost = target - (pocket - target).Normalized() * (2 * T::kDiscRadius);
                    // Straight at the ghost spot, or off the left, right or top rail.
                    const Vector2 aims[] = {ghost,
                                            {2 * railX - ghost.x, ghost.y},
                                            {-2 * railX - ghost.x, ghost.y},
                                            {ghost.x, 2 * railTop - ghost.y}};
                    for (Vector2 aim : aims) {
                        Vector2 d = (aim - from).Normalized();
                        float rad = jitter * 3.14159265f / 180.0f;
                        Vector2 turned{d.x * std::cos(rad) - d.y * std::sin(rad),
                                       d.x * std::sin(rad) + d.y * std::cos(rad)};
                        for (float speed : speeds) {
                            shots.push_back({from, turned, speed});
                        }
                    }
                }
            }
        }
        return shots;
    }

    Outcome Play(const Table& table, const Shot& shot, Table& after) {
        ++trials_;
        table_ = table;
        table_.cue = shot.from;
        outcome_ = {};
        engine_.Load("Trial", [this](Scene& scene) { Build(scene); });
        cue_->SetVelocity(shot.direction * shot.speed);
        for (int frame = 0; frame < kMaxFramesPerShot && !outcome_.failed; ++frame) {
            engine_.Step();
            if (frame > 2 && AllResting()) {
                break;
            }
        }
        after.cue = cue_->position();
        after.targets.clear();
        for (Rigidbody2D* body : targets_) {
            if (body->gameObject()->activeInHierarchy()) {
                after.targets.push_back(body->position());
            }
        }
        return outcome_;
    }

    bool AllResting() const {
        if (cue_->gameObject()->activeInHierarchy() && cue_->velocity().Magnitude() >= 0.05f) {
            return false;
        }
        for (Rigidbody2D* body : targets_) {
            if (body->gameObject()->activeInHierarchy() && body->velocity().Magnitude() >= 0.05f) {
                return false;
            }
        }
        return true;
    }

    void Build(Scene& scene) {
        AddRails(scene);
        SectionTemplate layout = section_;
        layout.targets.clear();
        for (Vector2 p : table_.targets) {
            layout.targets.push_back({p, 0});
        }
        SectionHooks hooks;
        hooks.pocket = [this](GameObject* pocket, int) {
            pocket->AddComponent<Judge>(&outcome_, false);
        };
        hooks.hazard = [this](GameObject* hazard) { hazard->AddComponent<Judge>(&outcome_, true); };
        GameObject* root = SectionRecipe::Build(scene, layout, hooks);
        targets_.clear();
        for (Rigidbody2D* body : root->GetComponentsInChildren<Rigidbody2D>()) {
            targets_.push_back(body);
        }
        GameObject* cue = scene.CreateObject("Player");
        cue->SetTag("Ball");
        cue->transform().SetPosition({table_.cue.x, table_.cue.y, 0});
        cue_ = cue->AddComponent<Rigidbody2D>();
        cue_->SetMass(1.0f);
        cue_->SetLinearDamping(1.2f);
        cue_->SetBullet(true);
        auto* circle = cue->AddComponent<CircleCollider2D>();
        circle->SetRadius(T::kDiscRadius);
        circle->SetRestitution(kCueBounce);
    }

    void AddRails(Scene& scene) const {
        GameObject* rails = scene.CreateObject("Rails");
        auto* edge = rails->AddComponent<EdgeCollider2D>();
        edge->SetPoints({{T::kTableLeft, T::kTableBottom},
                         {T::kTableRight, T::kTableBottom},
                         {T::kTableRight, T::kTableTop},
                         {T::kTableLeft, T::kTableTop},
                         {T::kTableLeft, T::kTableBottom}});
        edge->SetRestitution(railBounce_);
        edge->SetFriction(0.1f);
    }

    const SectionTemplate& section_;
    test::TestEngine engine_;
    Table table_;
    Outcome outcome_;
    Rigidbody2D* cue_ = nullptr;
    std::vector<Rigidbody2D*> targets_;
    float railBounce_;
    int maxTrials_;
    int trials_ = 0;
};

const SectionLibrary& Shipped() {
    static SectionLibrary library = [] {
        SectionLibrary l;
        l.Load(std::filesystem::path(GameApp::DataDir()) / "sections");
        return l;
    }();
    return library;
}

class ShippedSectionPlay : public ::testing::TestWithParam<std::tuple<int, float>> {};

TEST_P(ShippedSectionPlay, CanBeClearedFromTheBreakLine) {
    auto [index, railBounce] = GetParam();
    const SectionTemplate* section = Shipped().Get(index);
    ASSERT_NE(section, nullptr);
    SectionPlayer player(*section, railBounce);
    std::vector<Shot> plan = player.Solve();
    ASSERT_FALSE(plan.empty()) << "section " << index << " (rail bounce " << railBounce
                               << ") not cleared with " << kShotBudget << " shots a target after "
                               << player.trials() << " trials";
    const Shot& first = plan.front();
    std::printf(
        "section %02d, rails %.1f: %zu shot(s), first from x=%.2f at %.1f deg, speed %.1f (%d "
        "trials)\n",
        index, static_cast<double>(railBounce), plan.size(), static_cast<double>(first.from.x),
        static_cast<double>(std::atan2(first.direction.y, first.direction.x) * 57.29578f),
        static_cast<double>(first.speed), player.trials());
}

INSTANTIATE_TEST_SUITE_P(GentleBand, ShippedSectionPlay,
                         ::testing::Combine(::testing::Range(0, 20),
                                            ::testing::ValuesIn(kRailBounces)));

// The player itself: a pocket no shot can reach must not be reported clear.
TEST(SectionPlayer, FindsNoWayIntoAWalledOffPocket) {
    auto r = SectionLibrary::Read(
        "target 0 0.5\npocket 0 3.0\n"
        "wall -2.45 2.3 2.45 2.3 0.2\n",
        "section_99.txt", 99);
    ASSERT_TRUE(r.ok()) << r.errors.front().ToString();
    SectionPlayer player(r.section, 0.7f, 300);
    EXPECT_TRUE(player.Solve().empty());
    EXPECT_GT(player.trials(), 0);
}

}  // namespace
}  // namespace df
