#include "levels/SectionManger.h"

#include "ads/AdManager.h"
#include "budget/UIGameManager.h"
#include "levels/BreakPoint.h"
#include "levels/LevelManager.h"
#include "levels/cameraAnim.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "shot/Ball.h"

namespace df {

namespace {

UIGameManager* FindUi(Scene& scene) {
    return scene.FindComponent<UIGameManager>("UIGameManager");
}

// Every section that ends here was cleared: the adverts may begin after the first.
void RequestInterstitial() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->SectionCleared();
        ads->ShowInterstitial();
    }
}

}  // namespace

void SectionManger::Start() {
    GetSectionos();
    CamAnim = scene().FindComponent<cameraAnim>("Camera");
}

void SectionManger::GetSectionos() {
    Sections = {levelManager->Section1, levelManager->Section2, levelManager->Section3};
    Sections[0]->SetActive(true);
    Sections[1]->SetActive(false);
    Sections[2]->SetActive(false);
}

// A section ends with the cue ball wherever it stopped, or deactivated in the
// pocket after a bonus shot; the next one needs it back on its start spot.
void SectionManger::ReturnCueBall() {
    if (!cueBall) {
        return;
    }
    GameObject* ball = cueBall->gameObject();
    ball->SetActive(true);
    ball->transform().SetPosition(cueStart);
    if (cueBall->rig) {
        cueBall->rig->SetVelocity({0, 0});
        cueBall->rig->SetAngularVelocity(0.0f);
    }
    cueBall->AllowShot(true);
}

void SectionManger::RearmBreakLine() {
    BreakLine->gameObject()->SetActive(true);
    BreakLine->GetBall();
}

// A failed section ends on its failure panel: nothing moves the level on from there.
void SectionManger::NextSectionLoad() {
    if (UIGameManager* ui = FindUi(scene()); ui && ui->sectionFailed()) {
        return;
    }
    ++SectionIndex;
    ReturnCueBall();
    if (SectionIndex == 3) {
        SectionIndex = 0;
        levelManager->NextLevelLoad();
        GetSectionos();
        CamAnim->StarLeveltAnim();
        RearmBreakLine();
        if (UIGameManager* ui = FindUi(scene())) {
            ui->UpdateLevels();
        }
    } else {
        Sections[static_cast<std::size_t>(SectionIndex)]->SetActive(true);
        Sections[static_cast<std::size_t>(SectionIndex) - 1]->SetActive(false);
        RearmBreakLine();
        if (UIGameManager* ui = FindUi(scene())) {
            ui->UpdateSections(SectionIndex);
        }
        CamAnim->StarLeveltAnim();
        levelManager->SetPlayerSkin();
    }
    RequestInterstitial();
}

}  // namespace df
