/*
 * Builds the main menu scene in code: background, logo, buttons, one hidden panel per menu entry,
 * the two top chips and a loading cover. Small helpers wrap UiKit to make captions, buttons and
 * cards, and larger builders combine them and return a panel, or handles to the labels that change
 * later. Control then passes to components: button callbacks capture a pointer to the menu, shop
 * grid or upgrades component and call it, and those components write to labels whose pointers are
 * stored in their fields here. The order in Build matters, because later siblings draw over
 * earlier ones and the shop and upgrades share the coin label made with the top chips.
 */
#include "scenes/MainMenuScene.h"

#include <functional>
#include <string>
#include <vector>

#include "assets/Palette.h"
#include "assets/TableTheme.h"
#include "budget/UIGameManager.h"
#include "levels/SkinList.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "progress/ActiveSkinPicture.h"
#include "progress/BonusShotUpgrades.h"
#include "progress/HowToPlay.h"
#include "progress/MainMenuManager.h"
#include "progress/PlayerSkinUnlock.h"
#include "progress/ProgressKeys.h"
#include "progress/SkinGrid.h"
#include "progress/SoundSetting.h"
#include "progress/Store.h"
#include "progress/tutorial.h"
#include "scenes/StartupScene.h"
#include "scenes/UiKit.h"

namespace df {

namespace {

// Everything is placed by its centre, in canvas units from its parent's centre.
constexpr Vector2 kCentre{0.5f, 0.5f};

// The medium rectangle takes the top 500 units while the settings and exit
// panels are open, and the banner the bottom 100: cards stay clear of both.
constexpr Vector2 kLowCard{0, -260};
// Shared by the shop and the how-to-play card. With the height below, such a card reaches from
// -800 to 720 around the canvas centre.
constexpr Vector2 kTallCard{0, -40};
// The page buttons and GOT IT are placed from this height, so they follow the bottom edge when it
// changes. The shop preview, disc grid and how-to lines use fixed positions and would have to be
// moved by hand.
constexpr float kTallCardHeight = 1520.0f;

// Twelve discs in four columns make three rows. BuildSkinCell centres exactly that shape with its
// 1.5 and 1.0 offsets, so a change here or in kGridColumns needs new offsets there.
constexpr int kSkinsPerPage = 12;
constexpr int kGridColumns = 4;
constexpr float kCell = 200.0f;
// Distance between cell centres, leaving a gap of 24 between cells of 200. Four columns span 3 *
// 224 + 200 = 872 and three rows 648, which fits the 900 by 672 box the shop gives them.
constexpr float kCellPitch = 224.0f;

// Edge colour paired with Theme::kDanger faces: the close X, EXIT and the YES of the quit card.
constexpr Color kDangerDark = Color::Hex(0xB23A33);
constexpr Color kFaded{1.0f, 1.0f, 1.0f, 0.72f};

// Bold label centred on its parent. The Text is returned so that callers can turn on shrinkToFit
// or store it in a component that rewrites it later.
Text* Caption(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
              int size, Vector2 box, Vector2 position, Color color = Theme::kInk,
              TextAnchor align = TextAnchor::MiddleCenter) {
    Text* label = UiKit::Label(scene, parent, name, text, size, kCentre, box, position, align);
    label->color = color;
    label->bold = true;
    return label;
}

// Plain running text at a fixed size of 40. A caller that needs another size sets it on the
// result, as the how-to lines do with 28.
Text* Body(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
           Vector2 box, Vector2 position, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* label = UiKit::Label(scene, parent, name, text, 40, kCentre, box, position, align);
    label->color = Theme::kInk;
    return label;
}

// Button with a separate edge colour and caption size. onClick may be nullptr when the callback
// needs something that exists only after the button does; the sound button adds its listener
// afterwards for that reason.
Button* Action(Scene& scene, GameObject* parent, const std::string& name,
               const std::string& caption, Vector2 size, Vector2 position, Color face, Color edge,
               std::function<void()> onClick, int fontSize = 54) {
    Button* button =
        UiKit::MakeButton(scene, parent, name, caption, kCentre, size, position, face, onClick);
    button->edgeColor = edge;
    // The lookup is used without a null check, so MakeButton has to create a Text child even for
    // an empty caption, which is what the shop's disc cells pass.
    button->gameObject()->GetComponentInChildren<Text>(true)->fontSize = fontSize;
    return button;
}

// Call this before adding more text under the button. The buy and upgrade buttons also get a coin
// amount as a child, and after that the search would have two Texts to choose from.
Text* ButtonCaption(Button* button) {
    return button->gameObject()->GetComponentInChildren<Text>(true);
}

// A coin with an amount to its right; `position` is the coin's centre.
Text* CoinAmount(Scene& scene, GameObject* parent, const std::string& name, Vector2 position,
                 int size, Color color) {
    // The layout scales with the font size. For size 50 at x = -70 the coin is 52.5 wide and the
    // text box 200, so the box is centred at -70 + 26.25 + 16 + 100 = 72.25 and its left edge sits
    // 16 units past the coin.
    float coin = static_cast<float>(size) * 1.05f;
    UiKit::Picture(scene, parent, name + "Coin", "coin", kCentre, {coin, coin}, position);
    float width = static_cast<float>(size) * 4.0f;
    Text* amount = Caption(scene, parent, name, "0", size, {width, coin * 1.3f},
                           {position.x + coin * 0.5f + 16.0f + width * 0.5f, position.y}, color,
                           TextAnchor::MiddleLeft);
    // The box is four font sizes wide, so a long amount gets smaller instead of running out of it.
    amount->shrinkToFit = true;
    return amount;
}

// Gives back two objects: content goes on the returned card, while *panel is the whole dialog, the
// one to show, hide and register with BackAction. The title's centre lies 95 units below the
// card's top edge, at y = 265 for a card 720 high.
GameObject* Card(Scene& scene, GameObject* parent, const std::string& name, Vector2 size,
                 Vector2 position, const std::string& title, GameObject** panel) {
    // Dialog returns the outer panel and hands the card back through this pointer, which the title
    // below needs as its parent.
    GameObject* card = nullptr;
    *panel = UiKit::Dialog(scene, parent, name, size, &card, position);
    Caption(scene, card, "Title", title, 72, {size.x - 80, 110}, {0, size.y / 2 - 95})
        ->shrinkToFit = true;
    return card;
}

// The card's X; back presses it while the card is up.
void CloseButton(Scene& scene, GameObject* panel, GameObject* card, Vector2 cardSize,
                 std::function<void()> close) {
    // The X is 122 wide and its centre is 95 in from the top and right edges, which leaves a
    // margin of 34 and puts it level with the title. cardSize must be the size given to Card, or
    // the X drifts from the corner.
    Button* button =
        Action(scene, card, "Close", "X", {122, 122}, {cardSize.x / 2 - 95, cardSize.y / 2 - 95},
               Theme::kDanger, kDangerDark, std::move(close), 56);
    BackAction::Press(panel, button);
}

// The table of the level the player has reached: its felt glows behind the menu.
const TableTheme& ReachedTheme(Scene& scene) {
    // The level index is read from the settings when the menu is built, so the glow and the how-to
    // picture show the table reached at that moment.
    return TableTheme::ForLevel(
        ProgressKeys::Get(scene.engine().settings(), ProgressKeys::kLevelIndex));
}

// Has to run before the other canvas builders, since siblings made later draw on top of it.
void BuildBackground(Scene& scene, GameObject* canvas) {
    GameObject* back = UiKit::Box(scene, canvas, "Background", kCentre, {0, 0});
    // The box is created with zero size and takes its real extent from this call. The Panels and
    // loading boxes are made the same way.
    back->GetComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>(Theme::kBackground, 0.0f);
    // Only the felt's red, green and blue are used; the glow sets its own alpha of 0.8.
    Color felt = ReachedTheme(scene).feltLight;
    UiKit::Picture(scene, canvas, "Glow", "soft_circle", kCentre, {1600, 1600}, {0, 420},
                   Color(felt.r, felt.g, felt.b, 0.8f));
}

void BuildMenuButtons(Scene& scene, GameObject* canvas, MainMenuManager* menu) {
    Action(
        scene, canvas, "Play", "PLAY", {780, 220}, {0, 40}, Theme::kPrimary, Theme::kPrimaryDark,
        [menu] { menu->StartGame(); }, 96);
    // One row per button. The pointer to member lets a single loop build buttons that open
    // different panels.
    struct Entry {
        const char* name;
        const char* caption;
        Vector2 at;
        Color face;
        Color edge;
        void (MainMenuManager::*open)();
    };
    // Two columns at x = -200 and 200, with rows 200 apart. Buttons of 380 by 170 leave gaps of 20
    // across and 30 down. The spot at {-200, -590} is left free for COURSES.
    const Entry entries[] = {
        {"Store",
         "DISC SHOP",
         {-200, -190},
         Theme::kSecondary,
         Theme::kSecondaryDark,
         &MainMenuManager::OpenStorePanel},
        {"Upgrades",
         "UPGRADES",
         {200, -190},
         Theme::kSuccess,
         Theme::kSuccessDark,
         &MainMenuManager::OpenUpgradesPanel},
        {"HowToPlay",
         "HOW TO PLAY",
         {-200, -390},
         Palette::kWoodLight,
         Palette::kWood,
         &MainMenuManager::Open_HTPlay_Panel},
        {"Settings",
         "SETTINGS",
         {200, -390},
         Palette::kStone,
         Palette::kStoneDark,
         &MainMenuManager::OpenSettingPanel},
        {"Exit", "EXIT", {200, -590}, Theme::kDanger, kDangerDark, &MainMenuManager::OpenExitPanel},
    };
    // The course mode has its own menu; alone on its row where there is no Exit.
    const Vector2 coursesAt = Engine::CanQuit() ? Vector2{-200, -590} : Vector2{0, -590};
    // This button loads another scene by name and does not go through the menu manager. The
    // callback holds the scene by reference, which works because the button belongs to that scene.
    Action(
        scene, canvas, "Courses", "COURSES", {380, 170}, coursesAt, Color::Hex(0x2BB3A0),
        Color::Hex(0x1E8576), [&scene] { scene.engine().scenes().LoadScene("Menu"); }, 44);
    for (const Entry& e : entries) {
        if (e.open == &MainMenuManager::OpenExitPanel && !Engine::CanQuit()) {
            continue;  // a browser tab is closed by the browser
        }
        // Copied out of the entry so that the callback owns it. The entries array is local and is
        // gone by the time a button is pressed.
        auto open = e.open;
        Button* button = Action(
            scene, canvas, e.name, e.caption, {380, 170}, e.at, e.face, e.edge,
            [menu, open] { (menu->*open)(); }, 44);
        if (open == &MainMenuManager::OpenExitPanel) {
            // With no panel up, back asks whether to quit.
            BackAction::Press(button->gameObject(), button);
        }
    }
}

// The X and BACK both call MainMenu, so closing goes through the menu manager and not through
// hiding the panel here.
GameObject* BuildSettingsPanel(Scene& scene, GameObject* parent, MainMenuManager* menu) {
    const Vector2 size{900, 720};
    GameObject* panel = nullptr;
    GameObject* card = Card(scene, parent, "SettingPanel", size, kLowCard, "SETTINGS", &panel);
    CloseButton(scene, panel, card, size, [menu] { menu->MainMenu(); });
    Body(scene, card, "SoundCaption", "Sound effects", {760, 70}, {0, 150});
    // Built without a callback, because the callback needs the SoundSetting that is added to this
    // same button just below.
    Button* sound = Action(scene, card, "Sound", "SOUND: ON", {620, 170}, {0, 20}, Theme::kSuccess,
                           Theme::kSuccessDark, nullptr);
    auto* setting = sound->gameObject()->AddComponent<SoundSetting>();
    // SoundSetting gets the button and its caption, so \"SOUND: ON\" and the green face are just
    // the starting look.
    setting->face = sound;
    setting->caption = ButtonCaption(sound);
    sound->onClick.AddListener([setting] { setting->Toggle(); });
    Action(scene, card, "Back", "BACK", {460, 150}, {0, -220}, Theme::kSecondary,
           Theme::kSecondaryDark, [menu] { menu->MainMenu(); });
    // Hidden once its content is complete, as the other panels are; the menu manager gets the
    // pointer to show it later.
    panel->SetActive(false);
    return panel;
}

// Shown over a card when a purchase is refused; the title says why.
GameObject* BuildRefusalDialog(Scene& scene, GameObject* parent, const std::string& name,
                               const std::string& title, const std::string& picture,
                               const std::string& message) {
    // Callers pass the outer panel as the parent, not the card, so the dialog is made after the
    // card and lies over it.
    GameObject* dialog = nullptr;
    GameObject* card = Card(scene, parent, name, {860, 640}, {0, -120}, title, &dialog);
    UiKit::Picture(scene, card, "Picture", picture, kCentre, {120, 120}, {0, 85});
    Body(scene, card, "Message", message, {740, 130}, {0, -60});
    // The callback copies the dialog pointer, so it must be created after Card has filled that
    // pointer in. OK hides just this dialog and leaves the panel underneath open.
    Button* ok = Action(scene, card, "Ok", "OK", {360, 140}, {0, -210}, Theme::kPrimary,
                        Theme::kPrimaryDark, [dialog] { dialog->SetActive(false); });
    BackAction::Press(dialog, ok);
    dialog->SetActive(false);
    return dialog;
}

// Builds one disc of the shop and returns handles to the parts that depend on its state: the
// picked frame, the lock and the in-use badge. Their visibility is not set here.
SkinGrid::Cell BuildSkinCell(Scene& scene, GameObject* grid, const Skin& skin, SkinGrid* shop) {
    // Position within the page. Index 17 gives slot 5, column 1 and row 1, so the cell sits at (1
    // - 1.5) * 224 = -112 across and 0 down. Index 5 lands on the same spot, so cells of different
    // pages overlap and must not be shown together.
    int slot = skin.index % kSkinsPerPage;
    int column = slot % kGridColumns;
    int row = slot / kGridColumns;
    Vector2 at{(static_cast<float>(column) - 1.5f) * kCellPitch,
               (1.0f - static_cast<float>(row)) * kCellPitch};
    SkinGrid::Cell cell;
    cell.button =
        UiKit::Box(scene, grid, "Skin" + std::to_string(skin.index), kCentre, {kCell, kCell}, at);
    // Made before the button so that it lies behind it. It is 26 units larger than the cell, which
    // leaves a coloured rim of 13 on each side.
    Image* frame = UiKit::Panel(scene, cell.button, "Picked", kCentre, {kCell + 26, kCell + 26},
                                {0, -2}, Theme::kPrimary);
    frame->shadow = false;
    frame->cornerRadius = 48.0f;
    cell.picked = frame->gameObject();

    // Copied so that the callback does not hold a reference to the skin, whose list is a local of
    // Build and does not outlive it.
    int index = skin.index;
    Button* button = Action(scene, cell.button, "Button", "", {kCell, kCell}, {}, Theme::kPanelEdge,
                            Color::Hex(0xC9B592), [shop, index] { shop->Pick(index); });
    button->cornerRadius = 36.0f;
    GameObject* face = button->gameObject();
    UiKit::Picture(scene, face, "Shadow", "shadow", kCentre, {170, 170}, {4, -4});
    UiKit::Disc(scene, face, "Picture", skin.look, kCentre, 150, {0, 6});

    // The lock is a child of the button's face with the size and position of the disc picture, so
    // it covers the disc exactly.
    cell.lock = UiKit::Box(scene, face, "Lock", kCentre, {150, 150}, {0, 6});
    Image* shade = UiKit::Panel(scene, cell.lock, "Shade", kCentre, {150, 150}, {},
                                Color(0.04f, 0.07f, 0.09f, 0.38f));
    shade->shadow = false;
    // Half of 150, which turns the square panel into a circle that matches the disc under it. The
    // badge below does the same with 33 of 66.
    shade->cornerRadius = 75.0f;
    // Lets a tap go through the shade to the button, so a locked disc can still be picked. The
    // badge needs this too, as it lies over the button's corner.
    shade->raycastTarget = false;
    UiKit::Picture(scene, cell.lock, "Icon", "lock", kCentre, {72, 72}, {0, 2});

    // Centred at 76 with a half width of 33, so it reaches 109 and sticks out 9 units past the
    // cell's edge at 100.
    Image* badge =
        UiKit::Panel(scene, cell.button, "InUse", kCentre, {66, 66}, {76, 76}, Theme::kSuccess);
    badge->cornerRadius = 33.0f;
    badge->raycastTarget = false;
    badge->outlineColor = Theme::kInkLight;
    badge->outlineWidth = 5.0f;
    Caption(scene, badge->gameObject(), "Tick", "\u2713", 40, {66, 66}, {0, 2}, Theme::kInkLight);
    cell.inUse = badge->gameObject();
    return cell;
}

// Labels and objects of the preview, which BuildStorePanel shares out between the two shop
// components: status and name go to SkinGrid, the rest to PlayerSkinUnlock.
struct ShopView {
    Text* skinNumber;
    Text* price;
    Image* preview;
    GameObject* buyPanel;
    Text* status;
    Text* name;
};

// The status text and the buy button occupy the same place at {150, -92}. The buy panel starts
// hidden so that the hint to tap a disc is what shows first.
ShopView BuildShopPreview(Scene& scene, GameObject* card, SkinGrid* grid) {
    ShopView view{};
    Image* stage =
        UiKit::Panel(scene, card, "Preview", kCentre, {900, 340}, {0, 390}, Palette::kFeltDark);
    stage->shadow = false;
    stage->outlineColor = Palette::kWood;
    stage->outlineWidth = 10.0f;
    GameObject* s = stage->gameObject();
    UiKit::Picture(scene, s, "Shadow", "shadow", kCentre, {300, 300}, {-262, -12});
    // The classic disc is a starting picture; the Image is returned so that the shop component can
    // change it.
    view.preview = UiKit::Disc(scene, s, "SpriteDiscDisplay", SkinList::Classic().look, kCentre,
                               250, {-270, 0});
    Caption(scene, s, "DiscCaption", "DISC No.", 32, {460, 46}, {150, 125}, kFaded,
            TextAnchor::MiddleLeft);
    view.skinNumber = Caption(scene, s, "SkinTex", "-", 72, {460, 84}, {150, 68}, Theme::kInkLight,
                              TextAnchor::MiddleLeft);
    view.name = Caption(scene, s, "SkinName", "", 36, {460, 50}, {150, 2}, Theme::kInkLight,
                        TextAnchor::MiddleLeft);
    view.status = Caption(scene, s, "Status", "Tap a disc to pick it", 36, {460, 110}, {150, -92},
                          Theme::kCoin, TextAnchor::MiddleLeft);
    view.buyPanel = UiKit::Box(scene, s, "BuyButtonPanel", kCentre, {460, 122}, {150, -92});
    Button* buy = Action(
        scene, view.buyPanel, "Buy", "BUY", {460, 122}, {}, Theme::kPrimary, Theme::kPrimaryDark,
        [grid] { grid->Buy(); }, 58);
    // Fetched before CoinAmount adds a second Text to the button. The caption is narrowed to 180
    // and centred at -110, so it ends at x = -20 and the price's coin, which starts at about 0,
    // has room beside it.
    Text* caption = ButtonCaption(buy);
    caption->alignment = TextAnchor::MiddleLeft;
    auto* at = caption->gameObject()->GetComponent<RectTransform>();
    at->sizeDelta = {180, 120};
    at->anchoredPosition = {-110, 0};
    view.price =
        CoinAmount(scene, buy->gameObject(), "SkinPriceText", {30, 0}, 58, Theme::kInkLight);
    view.buyPanel->SetActive(false);
    return view;
}

void BuildPageButtons(Scene& scene, GameObject* card, SkinGrid* grid) {
    // Works out to -760 + 110 = -650. The buttons are 130 high, so their top at -585 stays below
    // the disc grid, which ends at -486.
    const float y = -kTallCardHeight / 2 + 110;
    grid->previousButton =
        Action(
            scene, card, "Previous", "<", {200, 130}, {-330, y}, Theme::kSecondary,
            Theme::kSecondaryDark, [grid] { grid->PreviousPage(); }, 64)
            ->gameObject();
    grid->nextButton = Action(
                           scene, card, "Next", ">", {200, 130}, {330, y}, Theme::kSecondary,
                           Theme::kSecondaryDark, [grid] { grid->NextPage(); }, 64)
                           ->gameObject();
    grid->pageLabel = Caption(scene, card, "Page", "1 / 1", 48, {300, 100}, {0, y});
}

// Reads the list from the data directory, then reports to the engine's log with the path so that a
// message can be traced to the file. Build loads it once and passes it to both the shop and the
// how-to panel.
SkinList LoadSkins(Scene& scene) {
    SkinList skins;
    const auto file = scene.engine().config().dataDir / "skins.txt";
    skins.Load(file);
    skins.ReportTo(scene.engine().log(), file.string());
    return skins;
}

// Keeps the list's order, so position n here is the same disc as position n in the list. The
// result is empty when the list is, and BuildShotPicture handles that case.
std::vector<DiscSkin> Looks(const SkinList& skins) {
    std::vector<DiscSkin> looks;
    for (const Skin& skin : skins.skins()) {
        looks.push_back(skin.look);
    }
    return looks;
}

// The balance label belongs to the coin chip outside this panel, so it must exist before this is
// called.
GameObject* BuildStorePanel(Scene& scene, GameObject* parent, MainMenuManager* menu, Text* balance,
                            const SkinList& skins) {
    const Vector2 size{1000, kTallCardHeight};
    GameObject* panel = nullptr;
    GameObject* card = Card(scene, parent, "StorePanel", size, kTallCard, "DISC SHOP", &panel);
    panel->AddComponent<Store>();
    CloseButton(scene, panel, card, size, [menu] { menu->MainMenu(); });

    // Both components are created before the preview and the cells because the callbacks of those
    // capture the grid pointer. Their fields are filled in as the widgets appear.
    auto* shop = card->AddComponent<PlayerSkinUnlock>();
    auto* grid = card->AddComponent<SkinGrid>();
    grid->shop = shop;
    grid->perPage = kSkinsPerPage;
    ShopView view = BuildShopPreview(scene, card, grid);
    shop->SpriteDiscDisplay = view.preview;
    shop->SkinTex = view.skinNumber;
    shop->SkinPriceText = view.price;
    shop->CurrencyText = balance;
    shop->BuyButtonPanel = view.buyPanel;
    grid->status = view.status;
    grid->nameLabel = view.name;

    // Reaches from 186 down to -486, just under the preview, whose lower edge is at 220.
    GameObject* cells = UiKit::Box(scene, card, "Skins", kCentre, {900, 672}, {0, -150});
    // Each skin adds one entry to all four lists in the same pass, so a position means the same
    // disc in each of them. Skipping a skin for one list would shift everything after it.
    for (const Skin& skin : skins.skins()) {
        SkinGrid::Cell cell = BuildSkinCell(scene, cells, skin, grid);
        shop->skinsTounlock.push_back(cell.button);
        shop->skinsSprite.push_back(skin.look);
        grid->names.push_back(skin.name);
        grid->cells.push_back(cell);
    }
    BuildPageButtons(scene, card, grid);
    shop->DontHaveCoinPanel =
        BuildRefusalDialog(scene, panel, "DontHaveCoinPanel", "NOT ENOUGH COINS", "coin",
                           "Finish levels and pocket bonus shots to earn more.");
    panel->SetActive(false);
    return panel;
}

// A numbered bubble with a word beside it, over the picture.
void StepTag(Scene& scene, GameObject* picture, const std::string& number, const std::string& word,
             Vector2 at) {
    // The word's box is 220 wide and centred 150 to the right, so it starts 40 from the bubble's
    // centre, 10 past its edge.
    Image* dot =
        UiKit::Panel(scene, picture, "Step" + number, kCentre, {60, 60}, at, Theme::kPrimary);
    dot->cornerRadius = 30.0f;
    dot->shadow = false;
    Caption(scene, dot->gameObject(), "Number", number, 36, {60, 60}, {0, 2}, Theme::kInkLight);
    Caption(scene, picture, "Word" + number, word, 34, {220, 60}, {at.x + 150, at.y},
            Theme::kInkLight, TextAnchor::MiddleLeft);
}

// A small dark chip with a caption over a number, as the play HUD shows it.
void HudChip(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption,
             const std::string& value, Vector2 at) {
    // Shows a fixed value and returns nothing, since the picture is an illustration and does not
    // follow a running game.
    Image* chip = UiKit::Panel(scene, parent, name, kCentre, {200, 120}, at,
                               Color(0.05f, 0.16f, 0.18f, 0.92f));
    chip->shadow = false;
    chip->cornerRadius = 24.0f;
    Caption(scene, chip->gameObject(), "Caption", caption, 24, {190, 36}, {0, 34}, kFaded);
    Caption(scene, chip->gameObject(), "Value", value, 60, {190, 70}, {0, -14}, Theme::kCoin);
}

// One section of play drawn with the game's own pieces: the player's disc on
// the break line with its slider, the drag and the arrow, a target and the
// pocket, a hazard hole, and the three shots of the budget.
void BuildShotPicture(Scene& scene, GameObject* card, const std::vector<DiscSkin>& skins) {
    // Pieces are created from back to front. The order of the calls is the drawing order, so each
    // shadow must come before its disc.
    const TableTheme& theme = ReachedTheme(scene);
    Image* table =
        UiKit::Panel(scene, card, "Picture", kCentre, {900, 500}, {0, 320}, theme.feltLight);
    table->shadow = false;
    table->outlineColor = theme.railLight;
    table->outlineWidth = 18.0f;
    GameObject* t = table->gameObject();
    t->AddComponent<tutorial>();
    // The number comes from the game's own constant, so the picture cannot disagree with the shot
    // budget. The how-to lines use the same source.
    HudChip(scene, t, "Shots", "SHOTS LEFT", std::to_string(UIGameManager::kShotsPerSection),
            {-320, 150});
    UiKit::Picture(scene, t, "Hazard", "hazard_hole", kCentre, {120, 120}, {350, 150});
    // One row from the finger to the pocket: the drag back, the disc, the shot.
    const float row = -30.0f;
    // Spans x = -400 to 0 with the disc in its middle. To its right the arrow covers -125 to 45,
    // the target 92 to 188 and the pocket 280 to 420, so the shot reads from left to right without
    // overlaps.
    UiKit::Picture(scene, t, "BreakLine", "dotted_sheet", kCentre, {400, 14}, {-200, row},
                   Color(1, 1, 1, 0.5f));
    UiKit::Picture(scene, t, "Drag", "dotted_sheet", kCentre, {110, 22}, {-330, row},
                   Color(1, 1, 1, 0.8f));
    UiKit::Picture(scene, t, "Finger", "soft_circle", kCentre, {120, 120}, {-390, row},
                   Color(1, 1, 1, 0.85f));
    UiKit::Picture(scene, t, "Aim", "arrow", kCentre, {170, 52}, {-40, row}, Color(1, 1, 1, 0.9f));
    UiKit::Picture(scene, t, "TargetShadow", "shadow", kCentre, {112, 112}, {144, row - 6});
    UiKit::Picture(scene, t, "Target", "target_disc", kCentre, {96, 96}, {140, row});
    UiKit::Picture(scene, t, "Pocket", "pocket", kCentre, {140, 140}, {350, row});
    UiKit::Picture(scene, t, "CueShadow", "shadow", kCentre, {124, 124}, {-196, row - 6});
    // An empty skin list falls back to the classic disc, as skins[0] would be out of range. This
    // is the starting look; ActiveSkinPicture below gets the image and the whole list to dress it
    // from.
    Image* cue = UiKit::Disc(scene, t, "Cue", skins.empty() ? SkinList::Classic().look : skins[0],
                             kCentre, 106, {-200, row});
    auto* dressed = cue->gameObject()->AddComponent<ActiveSkinPicture>();
    dressed->picture = cue;
    dressed->skins = skins;
    // The break slider under the disc.
    Image* track =
        UiKit::Panel(scene, t, "SliderTrack", kCentre, {300, 22}, {-200, -170}, Theme::kPrimary);
    track->shadow = false;
    track->cornerRadius = 11.0f;
    Image* knob =
        UiKit::Panel(scene, t, "SliderKnob", kCentre, {52, 52}, {-170, -170}, Color::White());
    knob->cornerRadius = 26.0f;
    knob->shadow = false;
    // These numbers and words match the numbered lines in BuildHowToPlayPanel, so a step that is
    // added or renamed has to change in both places.
    StepTag(scene, t, "1", "PLACE", {10, -170});
    StepTag(scene, t, "2", "DRAG", {-390, 70});
    StepTag(scene, t, "3", "RELEASE", {-130, 70});
    StepTag(scene, t, "4", "POCKET", {130, 70});
    StepTag(scene, t, "5", "AVOID", {30, 150});
}

// The extra shot on offer once the budget is spent.
void BuildOfferStrip(Scene& scene, GameObject* card) {
    // Fills the space between the picture, which ends at y = 70, and the first line of text, whose
    // box starts at -60.
    Image* strip =
        UiKit::Panel(scene, card, "Offer", kCentre, {900, 100}, {0, 0}, Theme::kPanelDark);
    strip->shadow = false;
    GameObject* o = strip->gameObject();
    // Collected in an array so that the loop can let all three shrink: they share one narrow
    // strip, and the price comes from a constant that may grow longer.
    Text* words[] = {
        Caption(scene, o, "Title", "OUT OF SHOTS?", 30, {270, 60}, {-295, 0}, Theme::kCoin,
                TextAnchor::MiddleLeft),
        Caption(scene, o, "Video", "+1 shot for a video or", 30, {360, 60}, {50, 0},
                Theme::kInkLight, TextAnchor::MiddleLeft),
        Caption(scene, o, "Price", std::to_string(UIGameManager::kExtraShotPrice), 34, {90, 60},
                {355, 0}, Theme::kCoin, TextAnchor::MiddleLeft),
    };
    for (Text* word : words) {
        word->shrinkToFit = true;
    }
    UiKit::Picture(scene, o, "Coin", "coin", kCentre, {52, 52}, {275, 0});
}

// The X and GOT IT both close the card through the menu manager. The skins are needed just for the
// player's disc in the picture.
GameObject* BuildHowToPlayPanel(Scene& scene, GameObject* parent, MainMenuManager* menu,
                                const std::vector<DiscSkin>& skins) {
    const Vector2 size{1000, kTallCardHeight};
    GameObject* panel = nullptr;
    GameObject* card =
        Card(scene, parent, "HowToPlayPanel", size, kTallCard, "HOW TO PLAY", &panel);
    panel->AddComponent<HowToPlay>();
    CloseButton(scene, panel, card, size, [menu] { menu->MainMenu(); });
    BuildShotPicture(scene, card, skins);
    BuildOfferStrip(scene, card);
    const std::string shots = std::to_string(UIGameManager::kShotsPerSection);
    const std::string lines[] = {
        "<b>1  Place</b> your disc on the line with the slider.",
        "<b>2  Drag back</b> from your disc to aim, <b>3  release</b> to shoot. A longer drag "
        "hits harder.",
        "<b>4  Pocket</b> every target disc within <b>" + shots +
            " shots</b>; each one sunk gives you " + shots + " again.",
        "<b>5  Avoid</b> the red-rimmed hazard holes, and keep your own disc out of the pocket.",
        "<b>Bumpers</b>, the round posts, throw a disc back hard.",
        "<b>Bonus shot</b>: the last target may earn one more shot. Sink your own disc with it "
        "for coins; a miss still clears the section.",
    };
    // Six lines at a step of 78 run from -98 to -488, and the last box ends at -526. GOT IT starts
    // at -600, so a seventh line, reaching down to -604, would touch it.
    float y = -98.0f;
    for (const std::string& line : lines) {
        Body(scene, card, "Line", line, {880, 76}, {0, y}, TextAnchor::MiddleLeft)->fontSize = 28;
        y -= 78.0f;
    }
    Action(scene, card, "GotIt", "GOT IT", {460, 130}, {0, -kTallCardHeight / 2 + 95},
           Theme::kPrimary, Theme::kPrimaryDark, [menu] { menu->MainMenu(); });
    panel->SetActive(false);
    return panel;
}

// The parts of a row that BonusShotUpgrades needs: the two labels it is given to write to and the
// row itself.
struct UpgradeRow {
    Text* value = nullptr;
    Text* price = nullptr;
    GameObject* row = nullptr;
};

// One upgrade: what it raises, its current value and the button with its price.
UpgradeRow BuildUpgradeRow(Scene& scene, GameObject* card, const std::string& name, float y,
                           const std::string& icon, const std::string& title,
                           std::function<void()> onBuy) {
    // Both upgrades share this layout; they differ in name, height, icon, title and the purchase
    // callback.
    UpgradeRow out;
    Image* row = UiKit::Panel(scene, card, name, kCentre, {880, 320}, {0, y}, Theme::kPanelDark);
    row->shadow = false;
    out.row = row->gameObject();
    UiKit::Picture(scene, out.row, "Icon", icon, kCentre, {120, 120}, {-350, -10});
    // Centred over the row: the two titles differ in length and sat lopsided from one left edge.
    Caption(scene, out.row, "Caption", title, 38, {820, 60}, {0, 110}, kFaded,
            TextAnchor::MiddleCenter);
    out.value = Caption(scene, out.row, "Value", "0", 90, {300, 120}, {-120, -20}, Theme::kCoin,
                        TextAnchor::MiddleLeft);
    out.value->shrinkToFit = true;
    Button* buy = Action(scene, out.row, "Upgrade", "UPGRADE", {380, 150}, {230, -40},
                         Theme::kSuccess, Theme::kSuccessDark, std::move(onBuy), 34);
    // Moves the caption into a strip 50 high in the upper half of the button, making room for the
    // price at y = -20. It has to happen before CoinAmount, while the caption is the button's sole
    // Text.
    auto* at = ButtonCaption(buy)->gameObject()->GetComponent<RectTransform>();
    at->sizeDelta = {380, 50};
    at->anchoredPosition = {0, 40};
    out.price = CoinAmount(scene, buy->gameObject(), "Price", {-70, -20}, 50, Theme::kInkLight);
    return out;
}

GameObject* BuildUpgradesPanel(Scene& scene, GameObject* parent, MainMenuManager* menu,
                               Text* balance) {
    const Vector2 size{1000, 1080};
    GameObject* panel = nullptr;
    GameObject* card = Card(scene, parent, "UpgradesPanel", size, {0, -120}, "UPGRADES", &panel);
    CloseButton(scene, panel, card, size, [menu] { menu->MainMenu(); });
    // Created ahead of the rows because their callbacks capture it. Its label fields are set
    // further down, once both rows exist, and no button can be pressed in between.
    auto* upgrades = card->AddComponent<BonusShotUpgrades>();
    Body(scene, card, "Note", "Pocketing a section's last disc can earn a bonus shot.", {860, 110},
         {0, 320});
    // The rows are 320 high and centred at 90 and -270, so they cover 250 to -70 and -110 to -430,
    // with a gap of 40 between them and the note above.
    UpgradeRow chance =
        BuildUpgradeRow(scene, card, "BSUpgradePanel", 90, "star", "BONUS SHOT CHANCE (%)",
                        [upgrades] { upgrades->BSUpdgradePercentage(); });
    UpgradeRow payout = BuildUpgradeRow(scene, card, "BSAmountUpgradePanel", -270, "coin",
                                        "BONUS SHOT PAYOUT (COINS)",
                                        [upgrades] { upgrades->BSUpdgradeRecieveAmount(); });
    upgrades->BSUpgradePercentage = chance.value;
    upgrades->BSUpgradePrice = chance.price;
    upgrades->BSUpgradePanel = chance.row;
    upgrades->BS_ReciveAmount = payout.value;
    upgrades->BS_ReciveAmountPrice = payout.price;
    upgrades->BSAmountUpgradePanel = payout.row;
    upgrades->CurrencyText = balance;
    // A purchase can be refused in two ways, for lack of coins or because the upgrade is at its
    // limit, so the component gets a separate dialog for each.
    upgrades->DontHaveCoinsPanel =
        BuildRefusalDialog(scene, panel, "DontHaveCoinsPanel", "NOT ENOUGH COINS", "coin",
                           "Finish levels and pocket bonus shots to earn more.");
    upgrades->UpgradeMaxedPanel =
        BuildRefusalDialog(scene, panel, "UpgradeMaxedPanel", "AT ITS MAXIMUM", "star",
                           "This upgrade is as high as it goes: there is nothing more to buy.");
    panel->SetActive(false);
    return panel;
}

// Built even where the game cannot quit; there the menu simply has no EXIT button to open it.
GameObject* BuildExitPanel(Scene& scene, GameObject* parent, MainMenuManager* menu) {
    const Vector2 size{900, 660};
    GameObject* panel = nullptr;
    GameObject* card = Card(scene, parent, "ExitPanel", size, kLowCard, "QUIT GAME?", &panel);
    Body(scene, card, "Message", "Your level, coins and discs are saved.", {800, 120}, {0, 100});
    Action(scene, card, "Yes", "YES", {360, 170}, {-200, -150}, Theme::kDanger, kDangerDark,
           [menu] { menu->YesExit(); });
    Button* no = Action(scene, card, "No", "NO", {360, 170}, {200, -150}, Theme::kSuccess,
                        Theme::kSuccessDark, [menu] { menu->NoExit(); });
    // This card has no X, so back is tied to NO and can never confirm the quit.
    BackAction::Press(panel, no);
    panel->SetActive(false);
    return panel;
}

// A dark chip in a top corner: a small caption over a big value.
Text* Chip(Scene& scene, GameObject* canvas, const std::string& name, Vector2 corner,
           Vector2 offset, const std::string& caption, const std::string& valueName,
           Color valueColor) {
    // Anchored to a screen corner instead of the centre: {0, 1} is top left and {1, 1} top right.
    // The offset therefore has to point inward, 20 across and 40 down.
    Image* chip = UiKit::Panel(scene, canvas, name, corner, {220, 160}, offset,
                               Color(0.03f, 0.12f, 0.13f, 0.92f));
    chip->cornerRadius = 40.0f;
    chip->outlineColor = Color(1, 1, 1, 0.12f);
    chip->outlineWidth = 4.0f;
    GameObject* c = chip->gameObject();
    Caption(scene, c, "Caption", caption, 30, {200, 44}, {0, 44}, kFaded);
    // Starts at \"0\" and is returned so that its owner can write the real value. shrinkToFit
    // keeps a large balance inside the 190 units of the chip.
    Text* value = Caption(scene, c, valueName, "0", 64, {190, 80}, {0, -16}, valueColor);
    value->shrinkToFit = true;
    return value;
}

// Fills in the menu's two labels. Build reads Currency back from the menu to hand it to the shop
// and the upgrades, so all of them write to one label.
void BuildTopBar(Scene& scene, GameObject* canvas, MainMenuManager* menu) {
    menu->CurrentLevel = Chip(scene, canvas, "LevelChip", {0, 1}, {20, -40}, "LEVEL",
                              "CurrentLevel", Theme::kInkLight);
    menu->Currency =
        Chip(scene, canvas, "CoinChip", {1, 1}, {-20, -40}, "COINS", "Currency", Theme::kCoin);
}

// Over everything while the level scene loads; back waits on it.
void BuildLoadingPanel(Scene& scene, GameObject* canvas, MainMenuManager* menu) {
    // A child of the canvas and not of the Panels box, and made last, so it also covers the chips.
    GameObject* panel = UiKit::Box(scene, canvas, "LoadingPanel", kCentre, {0, 0});
    panel->GetComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>(Theme::kBackground, 0.0f);
    Text* text =
        Caption(scene, panel, "Text", "Loading...", 72, {960, 300}, {0, 0}, Theme::kInkLight);
    text->bold = true;
    BackAction::Block(panel);
    menu->LoadingPanel = panel;
    // The text is handed over as well as the panel, so the menu manager can change the message
    // while the scene loads.
    menu->LoadingText = text;
    panel->SetActive(false);
}

}  // namespace

// Creates the menu manager first because the callbacks of the buttons and panels capture its
// pointer. Its panel fields stay unset until the matching builder returns, which is early enough
// as nothing can be clicked during the build.
void MainMenuScene::Build(Scene& scene) {
    auto* menu = scene.CreateObject("MainMenuManager")->AddComponent<MainMenuManager>();
    GameObject* canvas = UiKit::Canvas(scene, "Canvas");
    BuildBackground(scene, canvas);
    StartupScene::BuildLogo(scene, canvas, kCentre, {0, 480});
    BuildMenuButtons(scene, canvas, menu);
    // The chips are drawn over the panels so the balance stays in sight; the
    // panels write to the balance chip, so it is made first.
    GameObject* panels = UiKit::Box(scene, canvas, "Panels", kCentre, {0, 0});
    // Stretched over the canvas so that the centre of this box is the canvas centre, which the
    // card positions are measured from.
    panels->GetComponent<RectTransform>()->Stretch();
    BuildTopBar(scene, canvas, menu);
    menu->SettingPanel = BuildSettingsPanel(scene, panels, menu);
    // Local to this function, so the builders copy the looks and names they keep, and no component
    // may hold a reference into it.
    SkinList skins = LoadSkins(scene);
    menu->StorePanel = BuildStorePanel(scene, panels, menu, menu->Currency, skins);
    menu->HowToPlayPanel = BuildHowToPlayPanel(scene, panels, menu, Looks(skins));
    menu->UpgradesPanel = BuildUpgradesPanel(scene, panels, menu, menu->Currency);
    menu->ExitPanel = BuildExitPanel(scene, panels, menu);
    BuildLoadingPanel(scene, canvas, menu);
}

}  // namespace df
