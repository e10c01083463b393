/*
 * Turns the contact of a disc with a hole into the outcome of a section. OnTriggerEnter2D sorts
 * the visitor: a hazard fails the section, a target disc counts towards the clear, and the cue
 * disc is either a foul or a paid bonus shot. Success runs through CallComlpete and
 * WaiteforCallComlpete to the next section, failure through CallFailed to the panel. Awake has to
 * run first, since it finds the managers by name and builds the effects the handlers use.
 * NoOfPocketBall and IsBonusShot carry the state from one drop to the next.
 */
#include "levels/Hole.h"

#include "budget/UIGameManager.h"
#include "levels/LevelManager.h"
#include "levels/SectionManger.h"
#include "levels/cameraAnim.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"
#include "shot/SoundManager.h"

namespace df {

namespace {

// Gives null when the object or its component is absent, which is why several users test the
// pointer first.
template <typename T>
T* Named(Scene& scene, const char* name) {
    GameObject* object = scene.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

// A visitor without a body counts as standing still, so the speed limit lets it drop.
float SpeedOf(GameObject* visitor) {
    auto* body = visitor->GetComponent<Rigidbody2D>();
    return body ? body->velocity().Magnitude() : 0.0f;
}

}  // namespace

void Hole::Awake() {
    CamAnim = Named<cameraAnim>(scene(), "Camera");
    sectionManger = Named<SectionManger>(scene(), "SectionManager");
    levelManager = Named<LevelManager>(scene(), "LevelManager");
    NoOfPocketBall = 0;
    uimanager = Named<UIGameManager>(scene(), "UIGameManager");
    if (uimanager) {
        uimanager->BallEnterFalse();
    }
    soundmanger = Named<SoundManager>(scene(), "SoundManager");
    // A template that is not set leaves its effect pointer null, and Burst skips null, so the
    // effects are optional. Each copy hangs under this hole's transform.
    if (SuccessEffectTemplate.valid()) {
        SuccessEffect = scene().Instantiate(SuccessEffectTemplate, &transform());
    }
    if (FailedEffectTemplate.valid()) {
        FailedEffect = scene().Instantiate(FailedEffectTemplate, &transform());
    }
    if (ClearEffectTemplate.valid()) {
        ClearEffect = scene().Instantiate(ClearEffectTemplate, &transform());
    }
    if (LevelClearEffectTemplate.valid()) {
        LevelClearEffect = scene().Instantiate(LevelClearEffectTemplate, &transform());
    }
    // A hazard has a NoOfTargetBalls of its own, 1 by default; showing it would replace the
    // pocket's count.
    if (uimanager && !gameObject()->CompareTag("DeathHole")) {
        uimanager->ShowTargetsLeft(NoOfTargetBalls);
    }
}

void Hole::Burst(GameObject* effect) {
    if (!effect) {
        return;
    }
    effect->SetActive(true);
    for (ParticleSystem* particles : effect->GetComponentsInChildren<ParticleSystem>()) {
        particles->Play();
    }
}

bool Hole::SectionLost() const {
    return uimanager && uimanager->sectionFailed();
}

void Hole::OnTriggerEnter2D(Collider2D& other) {
    GameObject* visitor = other.gameObject();
    bool hazard = gameObject()->CompareTag("DeathHole");
    // Other objects pass over a pocket unnoticed, while a hazard reacts to whatever enters it.
    if (!hazard && !visitor->CompareTag("Target") && !visitor->CompareTag("Ball")) {
        return;
    }
    // Tested before the kind of hole, so that a disc still rolling after the failure neither
    // scores nor starts a second failure.
    if (SectionLost()) {
        visitor->SetActive(false);  // a failed section only clears the table
    } else if (hazard) {
        HazardEntered(visitor);
    } else if (visitor->CompareTag("Target")) {
        TargetEntered(visitor);
    } else {
        CueBallEntered(visitor);
    }
}

// There is no speed test here, unlike at the pocket: even a fast disc is lost.
void Hole::HazardEntered(GameObject* visitor) {
    Fail(UIGameManager::FailReason::Hazard);
    Burst(FailedEffect);
    StartCoroutine(CallFailed());
    visitor->SetActive(false);
    if (soundmanger) {
        soundmanger->PlayFailedSound();
    }
}

// The section is lost, and with it any clear's moment still playing.
void Hole::Fail(UIGameManager::FailReason reason) {
    uimanager->SectionFailed(reason);
    if (levelManager) {
        levelManager->StopLevelClear();
    }
}

// A draw from 1 to 99 at most the stored percentage grants the shot.
bool Hole::RollBonusShot() {
    std::int32_t percentage = ProgressKeys::Get(engine().settings(), ProgressKeys::kBSPercentage);
    return engine().random().Range(1, 100) <= percentage;
}

void Hole::TargetEntered(GameObject* visitor) {
    // Written as a negated less-than, so a speed that is not a number is refused too; exactly 20
    // is also too fast.
    if (!(SpeedOf(visitor) < kDropSpeed)) {
        return;  // too fast: it rolls over the pocket
    }
    ++NoOfPocketBall;
    visitor->SetActive(false);
    // With two targets, the first drop makes the count 1 and goes on to the lines further down,
    // which show 1 left; the second makes it 2 and clears the section.
    if (NoOfPocketBall == NoOfTargetBalls) {
        uimanager->BallEnterTrue();
        // Sections count from 0, so index 2 is the level's third and last.
        bool levelCleared = sectionManger && sectionManger->sectionIndex() == 2;
        uimanager->ShowClearMoment(levelCleared);
        Burst(ClearEffect ? ClearEffect : SuccessEffect);
        if (levelCleared && levelManager) {
            levelManager->CelebrateLevelClear();
            Burst(LevelClearEffect);
        }
        // The first clear ever grants the bonus shot whatever the chance, to teach it.
        bool lucky = RollBonusShot();
        // Called even after a lucky draw, because ExplainBonusShot needs the answer too; joining
        // both calls in one || would skip this one.
        bool taught = uimanager->TeachBonusShot();
        if (lucky || taught) {
            IsBonusShot = true;
        }
        // A bonus shot holds back the road to the next section: CallComlpete is not started here
        // but in CueBallEntered, once the bonus shot has sunk.
        if (IsBonusShot) {
            uimanager->ExplainBonusShot(taught);
            uimanager->DisplayBounusShot();
            uimanager->BonusFailed();
            return;
        }
        if (soundmanger) {
            soundmanger->PlaySuccessSound();
        }
        StartCoroutine(CallComlpete());
        return;
    }
    uimanager->ShowTargetsLeft(NoOfTargetBalls - NoOfPocketBall);
    uimanager->MultishotsAttemptsUI();
    Burst(SuccessEffect);
    if (soundmanger) {
        soundmanger->PlaySuccessSound();
    }
}

void Hole::CueBallEntered(GameObject* visitor) {
    if (!(SpeedOf(visitor) < kDropSpeed)) {
        return;
    }
    visitor->SetActive(false);
    // Only the bonus shot itself pays: the cue disc following the last target
    // in on the shot that cleared the table is a foul like any other.
    if (IsBonusShot && uimanager->bonusShotTaken()) {
        Burst(SuccessEffect);
        if (soundmanger) {
            soundmanger->PlaySuccessSound();
        }
        SettingsStore& store = engine().settings();
        // Paid before BonusSuccess, which reads the stored currency back to show the new total.
        ProgressKeys::Set(store, ProgressKeys::kCurrency,
                          ProgressKeys::Sum(ProgressKeys::Get(store, ProgressKeys::kCurrency),
                                            ProgressKeys::Get(store, ProgressKeys::kBSAmount)));
        StartCoroutine(CallComlpete());
        levelManager->BonusSuccess();
        return;
    }
    Fail(UIGameManager::FailReason::CueInPocket);
    Burst(FailedEffect);
    if (soundmanger) {
        soundmanger->PlayFailedSound();
    }
    StartCoroutine(CallFailed());
}

// A fall during the wait fails the section: the clearing road stops there.
Routine Hole::CallComlpete() {
    co_await WaitForSeconds{1.0f};
    if (SectionLost()) {
        co_return;
    }
    // The camera move gets a second of its own, so the next section loads about two seconds after
    // the clear.
    CamAnim->EndLeveltAnim();
    StartCoroutine(WaiteforCallComlpete());
}

Routine Hole::WaiteforCallComlpete() {
    co_await WaitForSeconds{1.0f};
    // Asked once more, as the section can also be lost during this second wait.
    if (SectionLost()) {
        co_return;
    }
    sectionManger->NextSectionLoad();
}

Routine Hole::CallFailed() {
    co_await WaitForSeconds{1.0f};
    if (auto* ui = Named<UIGameManager>(scene(), "UIGameManager")) {
        ui->callfailedpanel();
    }
}

}  // namespace df
