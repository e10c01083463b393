#pragma once

#include "platform/core/Component.h"

namespace df {

class GameObject;
class Text;

// The main menu: balance and level labels, the panels with their adverts,
// Play and Exit. Every operation but MainMenu is bound to a button.
class MainMenuManager : public Component {
  public:
    static constexpr const char* kGameScene = "Game";

    GameObject* SettingPanel = nullptr;
    GameObject* StorePanel = nullptr;
    GameObject* HowToPlayPanel = nullptr;
    GameObject* UpgradesPanel = nullptr;
    GameObject* ExitPanel = nullptr;
    Text* Currency = nullptr;
    Text* CurrentLevel = nullptr;
    // Shown while the level scene loads: the level and, at a band's first level, its table.
    GameObject* LoadingPanel = nullptr;
    Text* LoadingText = nullptr;

    void Start() override;

    void MainMenu();
    void StartGame();
    void OpenSettingPanel();
    void OpenStorePanel();
    void Open_HTPlay_Panel();
    void OpenUpgradesPanel();
    void OpenExitPanel();
    void YesExit();
    void NoExit();
};

}  // namespace df
