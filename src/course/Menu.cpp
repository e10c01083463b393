/*
 * Lists the course files a page at a time, keeps track of the chosen course and players, and
 * writes that choice to the settings store before loading the play scene. courseNames, paths_ and
 * listings_ run in parallel, indexed by course; a button id becomes such an index by adding the
 * buttons on the pages before it. Start fills the lists before restoring the last choice, which is
 * looked up in them. After that, a change of page or selection redraws the shown buttons through
 * ShowListPage.
 */
#include "course/Menu.h"

#include <algorithm>
#include <cmath>

#include "course/ComputerPlayer.h"
#include "course/CourseFiles.h"
#include "course/CourseReader.h"
#include "course/CourseRecords.h"
#include "course/FinishedHoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/CourseHandOver.h"
#include "progress/ProgressKeys.h"

namespace df {

namespace {

constexpr const char* kPlayScene = "Game";
constexpr const char* kCourseIntent = "course";
constexpr int kMainMenuIndex = 1;

Text* LabelOf(Button* button) {
    // Null when the button has no child named "Text" or that child has no Text component, so
    // callers check before writing a label.
    Transform* label = button->transform().Find("Text");
    return label ? label->gameObject()->GetComponent<Text>() : nullptr;
}

// What fits on the line under a course button.
constexpr std::size_t kRecordLineLength = 44;

// The one-player best, and the hot-seat best beside it where the line has room for both.
std::string RecordLine(const SettingsStore& store, const std::string& file, const Course& course) {
    CourseRecord record = CourseRecords::Read(store, file, course);
    std::string best = CourseRecords::BestLabel(record, course);
    std::string hotSeat = CourseRecords::HotSeatLabel(record, course);
    if (best.empty() || hotSeat.empty()) {
        return best.empty() ? hotSeat : best;
    }
    // The three joining spaces count towards the limit: lengths 20 and 21 make 44 and still fit,
    // while one more leaves the best alone.
    std::string both = best + "   " + hotSeat;
    return both.size() <= kRecordLineLength ? both : best;
}

}  // namespace

void Menu::Start() {
    SetCourseButtons();
    RestoreLastChoice();
}

void Menu::RestoreLastChoice() {
    const SettingsStore& store = engine().settings();
    std::string last = store.GetString(ProgressKeys::kCourse, "");
    auto found = std::find(courseNames.begin(), courseNames.end(), last);
    // The check for buttons also keeps the divisions below from dividing by zero. With 3 buttons,
    // course 7 is on page 7 / 3 = 2 at button 7 % 3 = 1. The page has to be shown first, because
    // SelectCourse works out the course from the current page.
    if (!last.empty() && found != courseNames.end() && !courseButtons.empty()) {
        int course = static_cast<int>(found - courseNames.begin());
        int perPage = static_cast<int>(courseButtons.size());
        ShowListPage(course / perPage);
        SelectCourse(course % perPage);
    }
    int count = ProgressKeys::Get(store, ProgressKeys::kPlayerCount);
    // A stored count below the minimum leaves the slider as the scene set it. playerCount itself
    // is not touched here; SetPage takes it from the slider when the multiplayer page opens.
    if (count >= kMinPlayers && playerCountSlider) {
        playerCountSlider->SetValueWithoutNotify(static_cast<float>(count));
    }
    for (std::size_t i = 0; i < playerNameInputs.size(); ++i) {
        std::string name = store.GetString(ProgressKeys::PlayerName(static_cast<int>(i)), "");
        if (!name.empty()) {
            playerNameInputs[i]->SetTextWithoutNotify(name);
        }
    }
    playerKinds.assign(playerKindButtons.size(), ComputerPlayer::kPerson);
    for (std::size_t i = 0; i < playerKindButtons.size(); ++i) {
        playerKinds[i] = ComputerPlayer::KindOf(store, static_cast<int>(i));
        if (Text* label = LabelOf(playerKindButtons[i])) {
            label->text = ComputerPlayer::KindName(playerKinds[i]);
        }
    }
}

// Only the names are listed here: a file is read when its button is first shown.
void Menu::SetCourseButtons() {
    courseNames.clear();
    paths_.clear();
    listings_.clear();
    for (const ResourceFile& file : CourseFiles::List(engine().resources())) {
        courseNames.push_back(file.name);
        paths_.push_back(file.path);
    }
    // One empty slot per course, needed before the first page is shown because ListingOf looks its
    // slot up with a bounds check.
    listings_.resize(courseNames.size());
    ShowListPage(0);
}

// Its name and holes label its button; a file that cannot be read gets a button that says
// so, and the reason goes to the log.
const Menu::Listing& Menu::ListingOf(int course) {
    // A reference to the slot, so the result stored below is what later calls find. The returned
    // reference holds until SetCourseButtons clears the list.
    std::optional<Listing>& kept = listings_.at(static_cast<std::size_t>(course));
    if (kept) {
        return *kept;
    }
    const std::string& name = courseNames[static_cast<std::size_t>(course)];
    Listing listing;
    CourseReadResult read = CourseReader::ReadFile(paths_[static_cast<std::size_t>(course)]);
    if (read.ok()) {
        listing.shownName = read.course->courseName.value_or(name);
        // A course that reads well but has no hole list counts 0 holes, which stays distinct from
        // the -1 of an unreadable file.
        listing.holes = read.course->holes ? static_cast<int>(read.course->holes->size()) : 0;
        listing.recordLine = RecordLine(engine().settings(), name, *read.course);
        listing.unfinished = !FinishedHoles::Playable(*read.course);
    } else {
        // holes stays at -1, the mark LabelButton and SelectCourse test for. The failure is kept
        // like any other listing, so redrawing the page neither reads the file again nor repeats
        // the log entry.
        listing.shownName = name;
        engine().log().Write(read.error);
    }
    kept = std::move(listing);
    return *kept;
}

int Menu::listPages() const {
    // Counting at least one button per page avoids a division by zero. The division rounds up: 7
    // courses on 3 buttons give (7 + 2) / 3 = 3 pages, and an empty list still has one.
    int perPage = std::max<int>(1, static_cast<int>(courseButtons.size()));
    int count = static_cast<int>(courseNames.size());
    return std::max(1, (count + perPage - 1) / perPage);
}

int Menu::CourseOf(int buttonId) const {
    return listPage_ * static_cast<int>(courseButtons.size()) + buttonId;
}

void Menu::ShowListPage(int page) {
    // Clamping makes a step past either end stay on the page it was on.
    listPage_ = std::clamp(page, 0, listPages() - 1);
    for (int i = 0; i < static_cast<int>(courseButtons.size()); ++i) {
        int course = CourseOf(i);
        // The last page may be part full: with 7 courses and 3 buttons, page 2 covers courses 6, 7
        // and 8, and only the first button shows.
        bool shown = course < static_cast<int>(courseNames.size());
        courseButtons[static_cast<std::size_t>(i)]->gameObject()->SetActive(shown);
        if (shown) {
            LabelButton(i, course);
        }
    }
    if (pager) {
        pager->SetActive(listPages() > 1);
    }
    if (pagerText) {
        pagerText->text =
            "Page " + std::to_string(listPage_ + 1) + " of " + std::to_string(listPages());
    }
}

void Menu::LabelButton(int buttonId, int course) {
    Button* button = courseButtons[static_cast<std::size_t>(buttonId)];
    const Listing& listing = ListingOf(course);
    std::size_t c = static_cast<std::size_t>(course);
    bool readable = listing.holes >= 0;
    button->interactable = readable && !listing.unfinished;
    // Matched by name and not by button, so the tint stays with the course when the list is paged.
    Color face = courseNames[c] == selectedCourse ? selectedColor : idleColor;
    button->color = face;
    button->edgeColor = Color(face.r * 0.75f, face.g * 0.75f, face.b * 0.75f, face.a);
    if (Text* label = LabelOf(button)) {
        label->text = readable ? "<b>" + listing.shownName + "</b>\n" +
                                     std::to_string(listing.holes) + " Holes"
                               : "<b>" + paths_[c].filename().string() + "</b>\ncan't be read";
        if (readable && listing.unfinished) {
            label->text = "<b>" + listing.shownName + "</b>\nunfinished";
        }
    }
    // There may be fewer record texts than buttons; a button without one shows no record.
    if (static_cast<std::size_t>(buttonId) < courseRecordTexts.size()) {
        Text* record = courseRecordTexts[static_cast<std::size_t>(buttonId)];
        record->text = listing.recordLine;
        record->gameObject()->SetActive(!listing.recordLine.empty());
    }
}

void Menu::SetPage(const std::string& page) {
    if (page == "menu") {
        menuPage->SetActive(true);
        playPage->SetActive(false);
        return;
    }
    // An unknown page name changes nothing.
    if (page != "play" && page != "playmultiplayer") {
        return;
    }
    isMultiplayer = page == "playmultiplayer";
    menuPage->SetActive(false);
    playPage->SetActive(true);
    multiplayerOptions->SetActive(isMultiplayer);
    if (onePlayerNote) {
        onePlayerNote->SetActive(!isMultiplayer);
    }
    if (playPrompt) {
        playPrompt->gameObject()->SetActive(false);
    }
    // The count shown is the count played, even if the slider is never touched.
    if (isMultiplayer && playerCountSlider) {
        UpdatePlayerCount(playerCountSlider);
    }
}

void Menu::SelectCourse(int buttonId) {
    int course = CourseOf(buttonId);
    // A refused choice, whether out of range, unreadable or unfinished, leaves the previous
    // selection standing.
    if (buttonId < 0 || buttonId >= static_cast<int>(courseButtons.size()) ||
        course >= static_cast<int>(courseNames.size())) {
        return;
    }
    const Listing& listing = ListingOf(course);
    if (listing.holes < 0 || listing.unfinished) {
        return;
    }
    selectedCourse = courseNames[static_cast<std::size_t>(course)];
    // The hole count comes from the listing: a file whose stored name differs from its file
    // name could not be read back from its label.
    selectedCourseText->text = selectedCourse + " - " + std::to_string(listing.holes) + " Holes";
    // Redraws the page so that the tint leaves the old button and reaches the new one.
    ShowListPage(listPage_);
}

void Menu::UpdatePlayerCount(Slider* slider) {
    int most = std::max(1, static_cast<int>(playerNameInputs.size()));
    // The fraction is dropped, so 3.9 means 3 players. The upper bound follows the name fields
    // because PlayCourse reads one field for each player.
    playerCount = std::clamp(static_cast<int>(std::trunc(slider->value())), 1, most);
    if (playerCountText) {
        playerCountText->text = std::to_string(playerCount);
    }
    SetPlayerNameInputs();
}

void Menu::SetPlayerNameInputs() {
    for (std::size_t i = 0; i < playerNameInputs.size(); ++i) {
        playerNameInputs[i]->gameObject()->SetActive(static_cast<int>(i) < playerCount);
    }
    for (std::size_t i = 0; i < playerKindButtons.size(); ++i) {
        playerKindButtons[i]->gameObject()->SetActive(static_cast<int>(i) < playerCount);
    }
}

void Menu::CyclePlayerKind(int player) {
    if (player < 0 || player >= static_cast<int>(playerKindButtons.size())) {
        return;
    }
    // Seats already set keep their kind; added ones start as a person.
    playerKinds.resize(playerKindButtons.size(), ComputerPlayer::kPerson);
    int& kind = playerKinds[static_cast<std::size_t>(player)];
    // Steps through 0 to kLevels and wraps: from kLevels the next tap gives 0.
    kind = (kind + 1) % (ComputerPlayer::kLevels + 1);
    if (Text* label = LabelOf(playerKindButtons[static_cast<std::size_t>(player)])) {
        label->text = ComputerPlayer::KindName(kind);
    }
}

void Menu::PlayCourse() {
    if (selectedCourse.empty()) {
        // Nothing chosen: stay, and say what is missing.
        if (playPrompt) {
            playPrompt->gameObject()->SetActive(true);
        }
        return;
    }
    SettingsStore& store = engine().settings();
    if (isMultiplayer) {
        std::vector<std::string> names;
        for (int i = 0; i < playerCount; ++i) {
            names.push_back(playerNameInputs[static_cast<std::size_t>(i)]->text());
        }
        // Takes the kinds of the playing seats only. The smaller of the two counts keeps the end
        // of the range inside playerKinds when it holds fewer entries than there are players.
        std::vector<int> kinds(
            playerKinds.begin(),
            playerKinds.begin() +
                std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(playerKinds.size()),
                                         playerCount));
        CourseHandOver::WriteMultiplayer(store, selectedCourse, names, kinds);
    } else {
        CourseHandOver::WriteOnePlayer(store, selectedCourse);
    }
    engine().scenes().LoadScene(kPlayScene, kCourseIntent);
}

void Menu::QuitGame() {
    engine().Quit();
}

void Menu::BackToMainMenu() {
    engine().scenes().LoadScene(kMainMenuIndex);
}

}  // namespace df
