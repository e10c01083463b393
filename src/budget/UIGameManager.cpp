#include "budget/UIGameManager.h"

#include <charconv>
#include <string>

#include "ads/AdManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"

namespace df {

namespace {

void RequestInterstitial() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowInterstitial();
    }
}

void SetMarker(GameObject* marker, Color color) {
    if (!marker) {
        return;
    }
    if (auto* image = marker->GetComponent<Image>()) {
        image->color = color;
    }
}

}  // namespace

void UIGameManager::Start() {
    // A fresh play scene always runs, whatever a pause left behind.
    engine().time().SetTimeScale(1.0f);
    FillBudget();
    ShowLevelLabels(CurrentLevel, NextLevel);
    ShowBalance();
}

void UIGameManager::ShowLevelLabels(Text* level, Text* next) {
    SettingsStore& store = engine().settings();
    level->text = std::to_string(ProgressKeys::Get(store, ProgressKeys::kLevelIndex));
    next->text =
        std::to_string(ProgressKeys::Sum(ProgressKeys::Get(store, ProgressKeys::kLevelIndex), 1));
}

void UIGameManager::ShowBalance() {
    CurrencyText->text =
        std::to_string(ProgressKeys::Get(engine().settings(), ProgressKeys::kCurrency));
}

// A refilled budget leaves nothing to buy: the offer closes with it.
void UIGameManager::FillBudget() {
    ShotAttemps->text = std::to_string(TotalAttempts);
    shotsRemaining = TotalAttempts;
    CloseOffer();
}

// Table height (world units) below which the cue disc would hide under a low card.
constexpr float kOfferSplitY = -0.4f;

// The pay button tells before a press whether the balance buys the shot.
void UIGameManager::OpenOffer() {
    std::int32_t balance = ProgressKeys::Get(engine().settings(), ProgressKeys::kCurrency);
    if (PayButton) {
        PayButton->interactable = balance >= kExtraShotPrice;
    }
    if (PayCaption) {
        PayCaption->text = PayCaptionFor(balance);
    }
    if (ExtraShotCard) {
        Ball* cue = CueBall();
        bool low = cue && cue->transform().position().y < kOfferSplitY;
        ExtraShotCard->GetComponent<RectTransform>()->anchoredPosition = {
            0.0f, low ? offerHighY : offerLowY};
    }
    ExtraAttempPanel->SetActive(true);
}

std::string UIGameManager::PayCaptionFor(std::int32_t balance) {
    std::string price = std::to_string(kExtraShotPrice);
    if (balance >= kExtraShotPrice) {
        return "Pay " + price + " coins";
    }
    return "Pay " + price + " coins: need " + std::to_string(kExtraShotPrice - balance) + " more";
}

void UIGameManager::ShowTargetsLeft(std::int32_t left) {
    if (!TargetsLeftText) {
        return;
    }
    TargetsLeftText->text = left == 1 ? "1 target left" : std::to_string(left) + " targets left";
}

// A cleared level has the level builder's bigger moment instead of the banner.
void UIGameManager::ShowClearMoment(bool levelCleared) {
    ShowTargetsLeft(0);
    if (!SectionClearBanner || levelCleared) {
        return;
    }
    if (SectionClearText) {
        SectionClearText->text = "Section clear!";
    }
    SectionClearBanner->SetActive(true);
    if (auto* animator = SectionClearBanner->GetComponent<Animator>()) {
        animator->Play("pop");
    }
    if (auto* sound = SectionClearBanner->GetComponent<AudioSource>()) {
        sound->Play();
    }
    StartCoroutine(HideClearMoment());
}

Routine UIGameManager::HideClearMoment() {
    co_await WaitForSeconds{kClearMoment};
    SectionClearBanner->SetActive(false);
}

bool UIGameManager::TeachBonusShot() {
    SettingsStore& store = engine().settings();
    if (ProgressKeys::IsSet(store, ProgressKeys::kBonusShotTaught)) {
        return false;
    }
    ProgressKeys::Set(store, ProgressKeys::kBonusShotTaught, 1);
    return true;
}

void UIGameManager::CloseOffer() {
    ExtraAttempPanel->SetActive(false);
    if (ExtraShotStatus) {
        ExtraShotStatus->text.clear();
    }
}

// A new section owes nothing to the last one: no strokes, no bonus shot, no failure.
void UIGameManager::StartSection() {
    FillBudget();
    if (GameManager* roster = Roster()) {
        roster->SetStroke(0, 0);
    }
    StrokText->text = "0";
    IsBallEnter = false;
    IsBonusFailed = false;
    bonusShotTaken_ = false;
    failReason_ = FailReason::None;
    failurePanelOpened_ = false;
}

// The stroke label holds a bare decimal count; anything else counts as no strokes.
std::int32_t UIGameManager::StrokesShown() const {
    const std::string& shown = StrokText->text;
    std::int32_t strokes = 0;
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), strokes);
    return ec == std::errc() && end == shown.data() + shown.size() ? strokes : 0;
}

void UIGameManager::UpdateShotAttemptsUI() {
    shotsRemaining = TotalAttempts - StrokesShown();
    ShotAttemps->text = std::to_string(shotsRemaining);
    if (IsBonusFailed) {
        bonusShotTaken_ = true;  // the aim counts a shot only once it is shot
    }
}

// A target that does not clear the section gives the full budget again, from no strokes.
void UIGameManager::MultishotsAttemptsUI() {
    if (GameManager* roster = Roster()) {
        roster->SetStroke(0, 0);
    }
    StrokText->text = "0";
    UpdateShotAttemptsUI();
    CloseOffer();
}

GameManager* UIGameManager::Roster() {
    if (GameObject* object = scene().Find("_GameManager")) {
        gamemanger = object->GetComponent<GameManager>();
    }
    return gamemanger;
}

Ball* UIGameManager::CueBall() {
    if (Ball* found = scene().FindComponentWithTag<Ball>("Ball")) {
        ball = found;
    }
    return ball;
}

// A disc still rolling may yet drop in and refill the budget or clear the section.
bool UIGameManager::DiscsAtRest() {
    Ball* cue = CueBall();
    if (!cue || !cue->canHit()) {
        return false;
    }
    for (GameObject* target : scene().FindGameObjectsWithTag("Target")) {
        auto* body = target->GetComponent<Rigidbody2D>();
        if (body && body->velocity().Magnitude() >= Ball::kRestSpeed) {
            return false;
        }
    }
    return true;
}

void UIGameManager::Update() {
    if (shotsRemaining != 0 || sectionFailed()) {
        return;
    }
    if (!IsBallEnter) {
        CheckEmptyBudget();
    }
    if (shotsRemaining == 0 && IsBonusFailed) {
        CheckBonusShotEnded();
    }
}

void UIGameManager::CheckEmptyBudget() {
    if (!DiscsAtRest()) {
        return;
    }
    if (ISextraShot) {
        OpenOffer();
    } else if (callone) {
        SectionFailed(FailReason::OutOfShots);
        StartCoroutine(waitToFailed());
        callone = false;
    }
}

// A bonus shot that rests outside the pocket ends the section without the payout.
void UIGameManager::CheckBonusShotEnded() {
    Ball* found = scene().FindComponentWithTag<Ball>("Ball");
    if (!found) {
        return;
    }
    ball = found;
    if (ball->canHit()) {
        IsBonusFailed = false;
        sectionManager->NextSectionLoad();
    }
}

// The panel opens once however many falls failed the section.
Routine UIGameManager::waitToFailed() {
    co_await WaitForSeconds{0.1f};
    if (failurePanelOpened_) {
        co_return;
    }
    failurePanelOpened_ = true;
    CloseOffer();
    BonusShotPanel->SetActive(false);
    FailedPanel->SetActive(true);
    ShowLevelLabels(CurrentLevelFailed, NextLevelFailed);
    if (FailReasonText) {
        FailReasonText->text = Describe(failReason_);
    }
    RequestInterstitial();
}

void UIGameManager::callfailedpanel() {
    StartCoroutine(waitToFailed());
}

// A fall after the last target (the cue disc following it in) takes the clear back.
void UIGameManager::SectionFailed(FailReason reason) {
    if (!sectionFailed()) {
        failReason_ = reason;
    }
    if (SectionClearBanner) {
        SectionClearBanner->SetActive(false);
    }
}

const char* UIGameManager::Describe(FailReason reason) {
    switch (reason) {
        case FailReason::CueInPocket:
            return "Your disc fell in the pocket.";
        case FailReason::Hazard:
            return "A disc fell in a hazard hole.";
        case FailReason::OutOfShots:
            return "You ran out of shots.";
        case FailReason::None:
            break;
    }
    return "";
}

void UIGameManager::DisplayBounusShot() {
    BonusShotPanel->SetActive(true);
}

void UIGameManager::ExplainBonusShot(bool taught) {
    if (BonusShotLesson) {
        BonusShotLesson->text = taught ? "Your first clear earns a bonus shot!" : "";
    }
}

void UIGameManager::BonusFailed() {
    CloseOffer();
    shotsRemaining = 1;
    StrokText->text = "1";
    ShotAttemps->text = "1";
    if (GameManager* roster = Roster()) {
        roster->SetPlayerStroke();
    }
    IsBonusFailed = true;
}

// Every section starts with a full budget, so the strokes of the last one
// must not carry over into it.
void UIGameManager::UpdateSections(int sectionIndex) {
    StartSection();
    SetMarker(CurSections[static_cast<std::size_t>(sectionIndex) - 1], Color(0, 1, 0, 1));
}

void UIGameManager::UpdateLevels() {
    for (GameObject* marker : CurSections) {
        SetMarker(marker, Color::White());
    }
    ShowLevelLabels(CurrentLevel, NextLevel);
    StartSection();
    RequestInterstitial();
}

void UIGameManager::GrantOneShot() {
    shotsRemaining = 1;
    ISextraShot = false;
    StrokText->text = "1";
    ShotAttemps->text = "1";
    if (GameManager* roster = Roster()) {
        roster->AddStroke(roster->CurrentPlayer(), -1);
    }
}

// Only an empty budget takes an extra shot: one refilled meanwhile would be cut to 1.
void UIGameManager::GetExtraShotWithWatchVideo() {
    if (shotsRemaining == 0 && !sectionFailed()) {
        GrantOneShot();
    }
    CloseOffer();
}

// A balance equal to the price buys it, as every other purchase of the game does.
void UIGameManager::GetExtraShotWithCurrency() {
    if (shotsRemaining != 0 || sectionFailed()) {
        CloseOffer();
        return;
    }
    SettingsStore& store = engine().settings();
    std::int32_t balance = ProgressKeys::Get(store, ProgressKeys::kCurrency);
    if (balance < kExtraShotPrice) {
        DontHaveCoin->SetActive(true);
        return;
    }
    GrantOneShot();
    ProgressKeys::Set(store, ProgressKeys::kCurrency, balance - kExtraShotPrice);
    ShowBalance();
    CloseOffer();
}

void UIGameManager::Skip() {
    SectionFailed(FailReason::OutOfShots);
    StartCoroutine(waitToFailed());
    ISextraShot = false;
}

// The offer stays up: the player may pay, try again later or say no.
void UIGameManager::NoVideoAvailable() {
    if (ExtraShotStatus) {
        ExtraShotStatus->text = "No video available right now.";
    }
}

void UIGameManager::VideoSkipped() {
    if (ExtraShotStatus) {
        ExtraShotStatus->text = "Video skipped: no extra shot given.";
    }
}

void UIGameManager::LoadWithLoadingPanel(int buildIndex, const std::string& intent) {
    LoadingPanel->SetActive(true);
    engine().time().SetTimeScale(1.0f);
    engine().scenes().LoadScene(buildIndex, intent);
}

void UIGameManager::Restart() {
    LoadWithLoadingPanel(scene().buildIndex(), scene().intent());
}

void UIGameManager::Home() {
    LoadWithLoadingPanel(0, "");
}

// While paused, time stands still; the panel itself keeps presses off the table.
// The player asked for the pause, not for an advert: the panel opens at once.
void UIGameManager::Paued() {
    PausedPanel->SetActive(true);
    engine().time().SetTimeScale(0.0f);
}

void UIGameManager::Resume() {
    PausedPanel->SetActive(false);
    engine().time().SetTimeScale(1.0f);
}

void UIGameManager::ShowReward() {
    ProgressKeys::Set(engine().settings(), ProgressKeys::kAdssGameover, 1);
}

}  // namespace df
