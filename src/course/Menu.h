#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace df {

class Button;
class GameObject;
class InputField;
class Slider;
class Text;

// The course menu: a main page listing the course files on buttons (a page of them at a
// time), and a play page with the chosen course, the number of players and their names.
// PLAY hands the choice to the course scene through the settings store, and the menu opens
// on that choice again next time (after a round, LEAVE or a restart).
class Menu : public Component {
  public:
    static constexpr int kMinPlayers = 2;

    std::vector<std::string> courseNames;
    std::string selectedCourse;
    GameObject* menuPage = nullptr;
    GameObject* playPage = nullptr;
    bool isMultiplayer = false;
    int playerCount = 0;
    std::vector<Button*> courseButtons;
    Text* selectedCourseText = nullptr;
    GameObject* multiplayerOptions = nullptr;
    Text* playerCountText = nullptr;
    std::vector<InputField*> playerNameInputs;
    // Scene values: the player-count slider, the list's paging controls, and the line that
    // asks for a course when PLAY is pressed without one.
    Slider* playerCountSlider = nullptr;
    GameObject* pager = nullptr;
    Text* pagerText = nullptr;
    Text* playPrompt = nullptr;
    GameObject* onePlayerNote = nullptr;  // shown on the play page instead of the players
    // The course's records under course button i ("Best: 31 (−5)"); empty while none is kept.
    std::vector<Text*> courseRecordTexts;
    // Beside each name: who plays that seat, a person or the computer at one of its levels
    // (tapping goes round them); handed over with the names.
    std::vector<Button*> playerKindButtons;
    std::vector<int> playerKinds;
    // The chosen course's button is tinted.
    Color idleColor = Color::Hex(0x3FA9F5);
    Color selectedColor = Color::Hex(0xFF8A2B);

    void Start() override;

    void SetPage(const std::string& page);
    void SelectCourse(int buttonId);
    void UpdatePlayerCount(Slider* slider);
    void PlayCourse();
    void CyclePlayerKind(int player);
    void QuitGame();
    void BackToMainMenu();

    // Paging through more courses than buttons.
    int listPage() const { return listPage_; }
    int listPages() const;
    void ShowListPage(int page);
    void NextListPage() { ShowListPage(listPage_ + 1); }
    void PreviousListPage() { ShowListPage(listPage_ - 1); }
    // What the button of a listed course shows.
    struct Listing {
        std::string shownName;
        int holes = -1;  // -1 for a file that cannot be read
        std::string recordLine;
        // A hole not yet finished: shown so, and never started.
        bool unfinished = false;
    };
    /// The listing of course `course` (an index into courseNames), read from its file the
    /// first time it is asked for and kept while the menu is open: only the pages shown are
    /// ever read, so a large folder opens as fast as a small one.
    const Listing& ListingOf(int course);

  private:
    void SetCourseButtons();
    // The course, player count, names and seat kinds of the last PLAY, as the store keeps
    // them: the menu opens where the players left it.
    void RestoreLastChoice();
    void SetPlayerNameInputs();
    void LabelButton(int buttonId, int course);
    int CourseOf(int buttonId) const;

    std::vector<std::filesystem::path> paths_;
    std::vector<std::optional<Listing>> listings_;
    int listPage_ = 0;
};

}  // namespace df
