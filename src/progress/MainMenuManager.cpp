/*
 * Runs the main menu by switching panels on and off and requesting adverts alongside. Start fills
 * the labels from the settings store and then calls MainMenu, the resting state that hides the
 * panels and swaps the rectangle advert for the banner; NoExit returns to it as well. Each open
 * method shows its own panel and leaves the others as they are. Requests to the ad manager go
 * through WithAds, which skips them when there is no manager.
 */
#include "progress/MainMenuManager.h"

#include <string>

#include "ads/AdManager.h"
#include "assets/TableTheme.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"

namespace df {

namespace {

// The manager comes from the start-up scene; a menu opened on its own has none.
template <typename Request>
void WithAds(Request request) {
    if (AdManager* ads = AdManager::Instance()) {
        request(*ads);
    }
}

void Show(GameObject* panel, bool shown) {
    panel->SetActive(shown);
}

}  // namespace

void MainMenuManager::Start() {
    const SettingsStore& store = engine().settings();
    // Both labels are filled only here; MainMenu does not refresh them, so code that changes the
    // balance has to update the label itself.
    Currency->text = std::to_string(ProgressKeys::Get(store, ProgressKeys::kCurrency));
    CurrentLevel->text = std::to_string(ProgressKeys::Get(store, ProgressKeys::kLevelIndex));
    MainMenu();
}

void MainMenuManager::MainMenu() {
    Show(SettingPanel, false);
    Show(StorePanel, false);
    Show(HowToPlayPanel, false);
    Show(UpgradesPanel, false);
    Show(ExitPanel, false);
    WithAds([](AdManager& ads) {
        ads.HideRectangle();
        ads.ShowBanner();
    });
}

void MainMenuManager::StartGame() {
    // The loading panel is optional: without it the scene is loaded just the same.
    if (LoadingPanel && LoadingText) {
        std::int32_t level = ProgressKeys::Get(engine().settings(), ProgressKeys::kLevelIndex);
        std::string intro = TableTheme::Intro(level);
        LoadingText->text = "Level " + std::to_string(level) + (intro.empty() ? "" : "\n" + intro);
        LoadingPanel->SetActive(true);
    }
    engine().scenes().LoadScene(kGameScene);
    WithAds([](AdManager& ads) { ads.ShowInterstitial(); });
}

void MainMenuManager::OpenSettingPanel() {
    Show(SettingPanel, true);
    WithAds([](AdManager& ads) {
        ads.ShowRectangle();
        ads.ShowInterstitial();
    });
}

void MainMenuManager::OpenStorePanel() {
    Show(StorePanel, true);
    WithAds([](AdManager& ads) { ads.ShowInterstitial(); });
}

void MainMenuManager::Open_HTPlay_Panel() {
    Show(HowToPlayPanel, true);
}

void MainMenuManager::OpenUpgradesPanel() {
    Show(UpgradesPanel, true);
}

void MainMenuManager::OpenExitPanel() {
    Show(ExitPanel, true);
    VideoAdService& video = engine().videoAds();
    // The video service belongs to the engine and is shown through a static call, so this branch
    // works without a manager; the interstitial is the fallback.
    if (video.IsReady()) {
        AdManager::ShowOviaAd(video);
    } else {
        WithAds([](AdManager& ads) { ads.ShowInterstitial(); });
    }
    WithAds([](AdManager& ads) { ads.ShowRectangle(); });
}

void MainMenuManager::YesExit() {
    engine().Quit();
}

void MainMenuManager::NoExit() {
    MainMenu();
}

}  // namespace df
