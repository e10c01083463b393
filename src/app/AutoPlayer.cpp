#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "levels/SectionManger.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "progress/ProgressKeys.h"
#include "scenes/TableLayout.h"
#include "shot/Ball.h"
#include "shot/MouseManager.h"

namespace df {

namespace {

// Frames the player waits between moves, as a person would.
constexpr int kThinkFrames = 20;
constexpr int kDragFrames = 8;
constexpr float kDamping = 1.2f;  // the discs' linear damping
constexpr float kImpulsePerPower = 25.0f / 60.0f;
constexpr float kMaxPower = 30.0f;

struct Candidate {
    Vector2 aim;     // where the cue disc should be sent
    float score;     // lower is better
    float distance;  // cue travel plus target travel
};

GameObject* FirstActive(Scene& scene, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (GameObject* object = scene.Find(name)) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace

void AutoPlayer::Feed(std::int64_t /*frame*/, Input& input) {
    if (!queue_.empty()) {
        Gesture g = queue_.front();
        queue_.pop_front();
        InputEvent e;
        e.kind = g.kind;
        e.position = g.screen;
        input.Push(e);
        return;
    }
    if (!engine_.scenes().hasActiveScene()) {
        return;
    }
    Scene& scene = engine_.activeScene();
    ReportProgress(scene);
    if (++idleFrames_ < kThinkFrames) {
        return;
    }
    Decide(scene);
}

void AutoPlayer::Decide(Scene& scene) {
    if (TapPanelButton(scene)) {
        idleFrames_ = 0;
        return;
    }
    if (scene.name() == "MainMenu" && TapNamed(scene, "Play")) {
        idleFrames_ = 0;
        return;
    }
    if (PlanShot(scene)) {
        idleFrames_ = 0;
    }
}

void AutoPlayer::Tap(Vector2 screen) {
    queue_.push_back({InputEvent::Kind::PointerDown, screen});
    queue_.push_back({InputEvent::Kind::PointerUp, screen});
}

bool AutoPlayer::TapNamed(Scene& scene, const char* name) {
    GameObject* button = scene.Find(name);
    if (!button) {
        return false;
    }
    auto* rect = button->GetComponent<RectTransform>();
    if (!rect) {
        return false;
    }
    Tap(rect->screenRect().center());
    return true;
}

// Whatever panel is up, take its way forward.
bool AutoPlayer::TapPanelButton(Scene& scene) {
    struct Way {
        const char* panel;
        const char* button;
    };
    const Way ways[] = {
        {"DontHaveCoin", "Ok"},
        {"PausedPanel", "Resume"},
        {"LevelComplete", "Continue"},
        {"BonusShotPanel", "Play"},
        {"ExtraAttempPanel", "WatchVideo"},
        {"FailedPanel", "Restart"},
    };
    for (const Way& way : ways) {
        GameObject* panel = scene.Find(way.panel);
        if (!panel) {
            continue;
        }
        Transform* card = panel->transform().Find("Card");
        Transform* button = card ? card->Find(way.button) : nullptr;
        if (button && button->gameObject()->activeInHierarchy()) {
            Tap(button->gameObject()->GetComponent<RectTransform>()->screenRect().center());
            return true;
        }
    }
    return false;
}

// Ghost-disc aiming: send the cue disc to the spot from which the target
// rolls straight into the pocket; prefer straight, short shots.
bool AutoPlayer::PlanShot(Scene& scene) {
    GameObject* cueObject = scene.Find("Player");
    const Camera* camera = Camera::main(scene);
    if (!cueObject || !camera || !camera->orthographic) {
        return false;
    }
    auto* cue = cueObject->GetComponent<Ball>();
    if (!cue || !cue->canHit) {
        return false;
    }
    GameObject* pocket = FirstActive(scene, {"Pocket"});
    std::vector<GameObject*> targets = scene.FindGameObjectsWithTag("Target");
    if (!pocket || targets.empty()) {
        return false;
    }
    Vector2 from = cueObject->transform().position().xy();
    Vector2 hole = pocket->transform().position().xy();
    std::optional<Candidate> best;
    for (GameObject* target : targets) {
        Vector2 t = target->transform().position().xy();
        Vector2 toHole = (hole - t).Normalized();
        Vector2 ghost = t - toHole * (2.0f * TableLayout::kDiscRadius);
        Vector2 toGhost = ghost - from;
        float cut = Vector2::Dot(toGhost.Normalized(), toHole);
        if (cut <= 0.1f) {
            continue;  // the target would go the wrong way
        }
        float distance = toGhost.Magnitude() + Vector2::Distance(t, hole) / cut;
        float score = distance / cut;
        if (!best || score < best->score) {
            best = Candidate{ghost, score, distance};
        }
    }
    if (!best) {
        // No clean cut: nudge the nearest target toward the middle of the table.
        Vector2 t = targets.front()->transform().position().xy();
        best = Candidate{t, 0.0f, Vector2::Distance(from, t) + 1.0f};
    }
    Vector2 direction = (best->aim - from).Normalized();
    // Enough speed to carry both discs that far against the felt's damping.
    float speed = kDamping * best->distance * 1.6f + 1.0f;
    float power = std::min(kMaxPower, speed / kImpulsePerPower);
    float drag = power / MouseManager::kPowerPerUnit;
    Vector3 startWorld{from.x, from.y, 0};
    auto screen = [camera](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2{s.x, s.y};
    };
    queue_.push_back({InputEvent::Kind::PointerDown, screen(startWorld)});
    for (int i = 1; i <= kDragFrames; ++i) {
        float along = drag * static_cast<float>(i) / kDragFrames;
        Vector3 at = startWorld - Vector3(direction.x, direction.y, 0) * along;
        queue_.push_back({InputEvent::Kind::PointerMove, screen(at)});
    }
    Vector3 end = startWorld - Vector3(direction.x, direction.y, 0) * drag;
    queue_.push_back({InputEvent::Kind::PointerMove, screen(end)});
    queue_.push_back({InputEvent::Kind::PointerUp, screen(end)});
    ++shots_;
    return true;
}

void AutoPlayer::ReportProgress(Scene& scene) {
    GameObject* sequenceObject = scene.Find("SectionManager");
    if (!sequenceObject) {
        return;
    }
    auto* sequence = sequenceObject->GetComponent<SectionManger>();
    int level = ProgressKeys::Get(engine_.settings(), ProgressKeys::kLevelIndex);
    int section = sequence->sectionIndex();
    if (sequence != lastSequence_) {
        // A fresh scene: the start of a run, or a restart after a failure.
        if (lastSequence_) {
            engine_.log().Write("autoplay: level " + std::to_string(level) + " restarted");
        }
        lastSequence_ = sequence;
        lastLevel_ = level;
        lastSection_ = section;
        return;
    }
    if (level != lastLevel_) {
        engine_.log().Write("autoplay: level " + std::to_string(lastLevel_) + " cleared at frame " +
                            std::to_string(engine_.time().frameCount()) + " (" +
                            std::to_string(shots_) + " shots so far)");
    } else if (section != lastSection_) {
        engine_.log().Write("autoplay: section " + std::to_string(lastSection_ + 1) + " of level " +
                            std::to_string(level) + " cleared");
    }
    lastLevel_ = level;
    lastSection_ = section;
}

}  // namespace df
