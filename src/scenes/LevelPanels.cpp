/*
 * Builds the level mode's HUD canvas: the top bar, the break slider, the lesson strip, two banners
 * and the dialogs. While building, it stores pointers to the labels and panels in the budget and
 * the level manager, which own no layout and reach the HUD through these pointers. In the other
 * direction, most buttons call straight into those managers through captured references. Dialogs,
 * banners and the lesson strip end up inactive and wait to be shown. The order of creation
 * matters, because later objects are drawn over earlier ones.
 */
#include "scenes/LevelPanels.h"

#include <string>

#include "ads/OviaRewardAD.h"
#include "assets/Palette.h"
#include "assets/SoundBank.h"
#include "budget/UIGameManager.h"
#include "levels/CoinCountUp.h"
#include "levels/Confetti.h"
#include "levels/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "scenes/UiKit.h"

namespace df {

namespace {

// Anchors are fractions of the parent: (0, 0) is its lower left corner and (1, 1) its upper right.
// With kTop, a y of -90 therefore means 90 units below the top edge.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kButton{700, 150};

Text* Title(Scene& scene, GameObject* card, const std::string& text, Color color) {
    Text* title = UiKit::Label(scene, card, "Title", text, 84, kTop, {860, 130}, {0, -90});
    title->bold = true;
    title->color = color;
    // A title too wide for its 860 units gets smaller instead of running over the card's sides.
    title->shrinkToFit = true;
    return title;
}

// Places a line by its distance from the card's centre, with positive y upwards. The label is
// returned so that callers can restyle it or hand it to a manager that rewrites it later.
Text* Line(Scene& scene, GameObject* card, const char* name, const std::string& text, float y,
           int size = 48) {
    Text* line = UiKit::Label(scene, card, name, text, size, kCentre, {840, 90}, {0, y});
    line->color = Theme::kInk;
    return line;
}

// A card button: the caption is its "Text" child.
Button* CardButton(Scene& scene, GameObject* card, const char* name, const std::string& caption,
                   float y, Color color, std::function<void()> click) {
    // Here y counts from the card's bottom edge, unlike in Line. A button at y = 120 is 150 tall
    // and so fills 120 to 270.
    return UiKit::MakeButton(scene, card, name, caption, kBottom, kButton, {0, y}, color,
                             std::move(click));
}

// Used as the last step of a builder, once children and callbacks are in place. It returns the
// panel, so building, hiding and handing over end in one statement.
GameObject* Hidden(GameObject* panel) {
    panel->SetActive(false);
    return panel;
}

// Positions below are of the box corner (or edge middle) that the anchor names.
void BuildTopBar(Scene& scene, GameObject* canvas, UIGameManager& budget, LevelPanels::Built& out,
                 std::function<void()> pause) {
    Image* bar = UiKit::Panel(scene, canvas, "TopBar", kTop, {1040, 240}, {0, -20},
                              Color(0.05f, 0.16f, 0.18f, 0.92f));
    GameObject* top = bar->gameObject();
    constexpr Vector2 kTopLeft{0, 1};
    constexpr Vector2 kTopRight{1, 1};

    Text* levelCaption =
        UiKit::Label(scene, top, "Level Caption", "LEVEL", 30, kTopLeft, {280, 50}, {30, -28});
    levelCaption->color = Theme::kInkLight;
    levelCaption->bold = true;
    budget.CurrentLevel =
        UiKit::Label(scene, top, "CurrentLevel", "1", 72, kTopLeft, {160, 100}, {30, -78});
    budget.CurrentLevel->bold = true;
    budget.CurrentLevel->shrinkToFit = true;
    budget.CurrentLevel->color = Theme::kInkLight;
    Text* arrow = UiKit::Label(scene, top, "Arrow", "\u203a", 56, kTopLeft, {36, 100}, {190, -80});
    arrow->color = Color(1, 1, 1, 0.55f);
    budget.NextLevel =
        UiKit::Label(scene, top, "NextLevel", "2", 48, kTopLeft, {120, 100}, {226, -82});
    budget.NextLevel->color = Color(1, 1, 1, 0.55f);
    budget.NextLevel->shrinkToFit = true;
    // One marker for each of a level's three sections, stored by index. They are 76 wide at a step
    // of 88, so they start at x = 45, 133 and 221 with 12 units between them.
    for (int i = 0; i < 3; ++i) {
        Image* marker =
            UiKit::Panel(scene, top, "Section" + std::to_string(i + 1), {0, 0}, {76, 22},
                         {45.0f + 88.0f * static_cast<float>(i), 26}, Color::White());
        // Half the height of 22, which makes the marker's ends fully round.
        marker->cornerRadius = 11;
        marker->shadow = false;
        budget.CurSections[static_cast<std::size_t>(i)] = marker->gameObject();
    }

    Text* shotsCaption =
        UiKit::Label(scene, top, "Shots Caption", "SHOTS LEFT", 30, kTop, {320, 50}, {0, -28});
    shotsCaption->color = Theme::kInkLight;
    shotsCaption->bold = true;
    budget.ShotAttemps =
        UiKit::Label(scene, top, "ShotAttemps", "3", 100, kTop, {220, 130}, {0, -78});
    budget.ShotAttemps->bold = true;
    budget.ShotAttemps->shrinkToFit = true;
    budget.ShotAttemps->color = Theme::kCoin;

    budget.TargetsLeftText =
        UiKit::Label(scene, top, "TargetsLeft", "", 30, kTop, {320, 44}, {0, -196});
    budget.TargetsLeftText->color = Theme::kInkLight;
    budget.TargetsLeftText->shrinkToFit = true;

    // The stroke count is the budget's own record; the player reads the shots left.
    out.strokes = UiKit::Label(scene, top, "StrokeText", "0", 30, kTop, {200, 40}, {0, -200});
    out.strokes->gameObject()->SetTag("StrokeText");
    // Alpha 0 keeps the label in the scene, where it can still be written, but unseen. It lies
    // over the targets line (y -200 against -196), so making it visible would print one text
    // across the other.
    out.strokes->color = Color(1, 1, 1, 0.0f);
    budget.StrokText = out.strokes;

    Image* coin =
        UiKit::Panel(scene, top, "CoinIcon", kTopRight, {64, 64}, {-292, -48}, Color::White());
    coin->sprite = "coin";
    coin->shadow = false;
    // Left aligned so the number stays beside the coin whatever its length. The box begins 284
    // units from the right edge (30 + 254) and the coin ends at 292, which leaves a gap of 8.
    budget.CurrencyText = UiKit::Label(scene, top, "CurrencyText", "10", 56, kTopRight, {254, 90},
                                       {-30, -32}, TextAnchor::MiddleLeft);
    budget.CurrencyText->bold = true;
    budget.CurrencyText->shrinkToFit = true;
    budget.CurrencyText->color = Theme::kCoin;
    // Cash and CurrencyText are one and the same label, so a write through either changes the
    // number on the bar.
    budget.Cash = budget.CurrencyText;
    Button* pauseButton = UiKit::MakeButton(scene, top, "PauseButton", "II", {1, 0}, {130, 122},
                                            {-30, 12}, Theme::kSecondary, std::move(pause));
    // With no panel up, back pauses play.
    BackAction::Press(pauseButton->gameObject(), pauseButton);
}

// Coins that burst out from behind a reward, and the chime that rings with them.
// Made before the card's words and buttons, so they are drawn over it.
CoinCountUp* Celebration(Scene& scene, GameObject* panel, GameObject* card, Vector2 from) {
    // The counter and its chime go on the panel, while the coins are children of the card, so from
    // is an offset from the card's centre.
    auto* count = panel->AddComponent<CoinCountUp>();
    count->burstFrom = from;
    constexpr int kCoins = 12;
    for (int i = 0; i < kCoins; ++i) {
        Image* coin = UiKit::Picture(scene, card, "BurstCoin" + std::to_string(i), "coin", kCentre,
                                     {64, 64}, from);
        // The coins start inactive at the burst point, so none shows before the counter uses it.
        coin->gameObject()->SetActive(false);
        count->coins.push_back(coin);
    }
    auto* chime = panel->AddComponent<AudioSource>();
    chime->clip = &SoundBank::Get().coinShower;
    count->chime = chime;
    // The label is not set yet. Callers create the reward text after the coins, so that it is
    // drawn over them, and must assign it then.
    return count;
}

// The table of the next level shows through: the player sees where they go on.
GameObject* LevelCompletePanel(Scene& scene, GameObject* canvas, LevelManager& levels) {
    // Dialog returns the outer panel and hands back the card through this pointer. Words and
    // buttons go on the card; hiding and the back action belong to the panel, so that they cover
    // the whole dialog.
    GameObject* card = nullptr;
    GameObject* panel =
        UiKit::Dialog(scene, canvas, "LevelComplete", {920, 1000}, &card, {}, 0.35f);
    levels.LevelRewardCount = Celebration(scene, panel, card, {0, -180});
    Title(scene, card, "Level Complete!", Theme::kSuccessDark);
    Line(scene, card, "Caption", "You cleared level", 230);
    levels.CurrentLevelIndexText = Line(scene, card, "CurrentLevelIndexText", "1", 130, 110);
    levels.CurrentLevelIndexText->bold = true;
    levels.CurrentLevelIndexText->shrinkToFit = true;
    Line(scene, card, "NextCaption", "Up next: level", 20);
    levels.NextLevelIndexText = Line(scene, card, "NextLevelIndexText", "2", -70, 72);
    levels.NextLevelIndexText->shrinkToFit = true;
    levels.NextThemeText = Line(scene, card, "NextThemeText", "", -140, 40);
    levels.NextThemeText->color = Theme::kSecondaryDark;
    Text* reward = Line(scene, card, "Reward", "<b>+30</b> coins", -215, 56);
    reward->color = Theme::kPrimaryDark;
    levels.LevelRewardCount->label = reward;
    // The counted number goes between prefix and suffix, so the bold tag opened in one must be
    // closed in the other: 30 becomes "<b>+30</b> coins".
    levels.LevelRewardCount->prefix = "<b>+";
    levels.LevelRewardCount->suffix = "</b> coins";
    Button* next = CardButton(scene, card, "Continue", "Continue", 120, Theme::kSuccess,
                              [&levels] { levels.LoadNext(); });
    // Back counts as Continue, the one choice this dialog offers.
    BackAction::Press(panel, next);
    return Hidden(panel);
}

// The panel has no button and no back action of its own, so nothing on it closes it; the code that
// shows it must also take it down.
GameObject* BonusRewardPanel(Scene& scene, GameObject* canvas, LevelManager& levels) {
    GameObject* card = nullptr;
    GameObject* panel = UiKit::Dialog(scene, canvas, "BonusPanel", {860, 620}, &card);
    levels.BonusRewardCount = Celebration(scene, panel, card, {0, -60});
    Title(scene, card, "Bonus!", Theme::kPrimaryDark);
    Line(scene, card, "Caption", "Your bonus shot paid", 60);
    levels.BonusAmountTExt = Line(scene, card, "BonusAmountTExt", "100", -60, 120);
    levels.BonusRewardCount->label = levels.BonusAmountTExt;
    levels.BonusAmountTExt->bold = true;
    levels.BonusAmountTExt->shrinkToFit = true;
    levels.BonusAmountTExt->color = Theme::kCoin;
    auto* animator = panel->AddComponent<Animator>();
    animator->AddState("0", {0.6f, 1.0f, 0.0f, 1.0f, 0.35f, Animator::Ease::OutBack, false});
    return Hidden(panel);
}

GameObject* BonusShotPanel(Scene& scene, GameObject* canvas, UIGameManager& budget) {
    GameObject* card = nullptr;
    GameObject* panel = UiKit::Dialog(scene, canvas, "BonusShotPanel", {880, 860}, &card);
    Title(scene, card, "Bonus Shot!", Theme::kPrimaryDark);
    // Blank at first. The budget keeps the label, so a lesson can be written into it later.
    budget.BonusShotLesson = Line(scene, card, "Lesson", "", 190, 36);
    budget.BonusShotLesson->color = Theme::kSecondaryDark;
    Line(scene, card, "Line1", "Sink your own disc in the pocket", 90);
    Line(scene, card, "Line2", "with this one shot for a coin bonus.", 20);
    Line(scene, card, "Line3", "A miss still clears the section.", -50, 38);
    // The click only hides the panel and tells no manager. panel is captured by value because the
    // local variable is gone when the button is pressed.
    Button* play = CardButton(scene, card, "Play", "Let's go", 110, Theme::kPrimary,
                              [panel] { panel->SetActive(false); });
    BackAction::Press(panel, play);
    return Hidden(panel);
}

// A low card over a light veil: the disc and the targets stay in sight while the player
// decides.
GameObject* ExtraShotPanel(Scene& scene, GameObject* canvas, UIGameManager& budget,
                           OviaRewardAD& video) {
    GameObject* card = nullptr;
    // The card starts at the budget's own low offset, and the budget also gets the card below, so
    // the offset and the object it applies to are in one place.
    GameObject* panel = UiKit::Dialog(scene, canvas, "ExtraAttempPanel", {920, 860}, &card,
                                      {0, budget.offerLowY}, 0.2f);
    budget.ExtraShotCard = card;
    // Lets a little of the table show through the card itself, not only through the veil around
    // it.
    if (auto* face = card->GetComponent<Image>()) {
        face->color.a = 0.9f;
    }
    Title(scene, card, "Out of shots", Theme::kDanger);
    Line(scene, card, "Offer", "Take one more shot?", 180);
    budget.ExtraShotStatus = Line(scene, card, "VideoStatus", "", 125, 34);
    budget.ExtraShotStatus->color = Theme::kDanger;
    // The three buttons start at 40, 200 and 360, each 150 tall, so they leave gaps of 10 and end
    // at 510. The status line's box begins right there (430 + 125 - 45 = 510), so a taller button
    // or a fourth one needs a taller card.
    CardButton(scene, card, "WatchVideo", "Watch a video", 360, Theme::kSecondary,
               [&video] { video.ShowRewardOviaAd(); });
    // Caption and price both come from UIGameManager, so the amount on the button follows
    // kExtraShotPrice without a change here.
    budget.PayButton = CardButton(
        scene, card, "PayCoins", UIGameManager::PayCaptionFor(UIGameManager::kExtraShotPrice), 200,
        Theme::kPrimary, [&budget] { budget.GetExtraShotWithCurrency(); });
    // The caption is a child of the button, not part of it. The budget keeps it apart so that the
    // text can be changed without touching the button.
    budget.PayCaption = budget.PayButton->gameObject()->GetComponentInChildren<Text>(true);
    if (budget.PayCaption) {
        budget.PayCaption->shrinkToFit = true;
    }
    Button* skip = CardButton(scene, card, "Skip", "No thanks", 40, Palette::kStone,
                              [&budget] { budget.Skip(); });
    // Back means "No thanks", so a back press can neither spend coins nor start a video.
    BackAction::Press(panel, skip);
    return Hidden(panel);
}

GameObject* FailedPanel(Scene& scene, GameObject* canvas, UIGameManager& budget,
                        LevelManager& levels) {
    GameObject* card = nullptr;
    GameObject* panel = UiKit::Dialog(scene, canvas, "FailedPanel", {920, 1120}, &card);
    Title(scene, card, "Section failed", Theme::kDanger);
    budget.FailReasonText = Line(scene, card, "FailReason", "", 300, 44);
    Line(scene, card, "Caption", "Level", 215);
    budget.CurrentLevelFailed = Line(scene, card, "CurrentLevelFailed", "1", 135, 110);
    budget.CurrentLevelFailed->bold = true;
    budget.CurrentLevelFailed->shrinkToFit = true;
    Line(scene, card, "NextCaption", "Clear it to reach level", 20);
    budget.NextLevelFailed = Line(scene, card, "NextLevelFailed", "2", -60, 64);
    budget.NextLevelFailed->shrinkToFit = true;
    // The same Restart call as in the pause dialog; only the caption and the place differ.
    CardButton(scene, card, "Restart", "Try again from section 1", 250, Theme::kSuccess,
               [&budget] { budget.Restart(); });
    // This label goes to the level manager, while the other pointers of this panel go to the
    // budget.
    levels.RetryNoteText =
        Line(scene, card, "RestartNote", "A fresh level: new tables, full shots.", -150, 36);
    CardButton(scene, card, "Home", "Home", 70, Palette::kStone, [&budget] { budget.Home(); });
    // The end of the section: the player chooses; back neither picks nor pauses.
    BackAction::Block(panel);
    return Hidden(panel);
}

GameObject* PausePanel(Scene& scene, GameObject* canvas, UIGameManager& budget) {
    GameObject* card = nullptr;
    GameObject* panel = UiKit::Dialog(scene, canvas, "PausedPanel", {880, 900}, &card);
    Title(scene, card, "Paused", Theme::kInk);
    Button* resume = CardButton(scene, card, "Resume", "Resume", 480, Theme::kSuccess,
                                [&budget] { budget.Resume(); });
    // Back resumes here, and with no panel up it presses the pause button, so repeated back
    // presses switch between pause and play.
    BackAction::Press(panel, resume);
    CardButton(scene, card, "Restart", "Restart", 300, Theme::kPrimary,
               [&budget] { budget.Restart(); });
    CardButton(scene, card, "Home", "Home", 120, Palette::kStone, [&budget] { budget.Home(); });
    return Hidden(panel);
}

GameObject* NoCoinsPanel(Scene& scene, GameObject* canvas) {
    GameObject* card = nullptr;
    GameObject* panel = UiKit::Dialog(scene, canvas, "DontHaveCoin", {860, 640}, &card);
    Title(scene, card, "Not enough coins", Theme::kDanger);
    Line(scene, card, "Line", "Clear levels to earn more.", 40);
    // Closes this panel alone. The extra shot offer, if it is open underneath, stays as it was and
    // can still be answered.
    Button* ok = CardButton(scene, card, "Ok", "OK", 100, Theme::kPrimary,
                            [panel] { panel->SetActive(false); });
    BackAction::Press(panel, ok);
    return Hidden(panel);
}

GameObject* LoadingPanel(Scene& scene, GameObject* canvas) {
    GameObject* panel = scene.CreateObject("LoadingPanel", &canvas->transform());
    // Stretched over the whole canvas with the background colour instead of using a card, so the
    // scene behind is covered while it is up.
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>(Theme::kBackground, 0.0f);
    Text* text = UiKit::Label(scene, panel, "Text", "Loading...", 72, kCentre, {800, 120});
    text->color = Theme::kInkLight;
    text->bold = true;
    // Without the block, a back press during loading could reach the pause button behind the
    // panel.
    BackAction::Block(panel);
    return Hidden(panel);
}

// "Section clear!" over the table for a moment, below the pockets' row so the pocket's burst
// shows: no buttons, presses pass through.
GameObject* SectionClearBanner(Scene& scene, GameObject* canvas, UIGameManager& budget) {
    Image* plate = UiKit::Panel(scene, canvas, "SectionClear", kCentre, {860, 230}, {0, 160},
                                Color(0.05f, 0.16f, 0.18f, 0.85f));
    plate->cornerRadius = 60.0f;
    // The plate lies across the table, so as a press target it would swallow drags meant for the
    // disc under it.
    plate->raycastTarget = false;
    GameObject* banner = plate->gameObject();
    budget.SectionClearText =
        UiKit::Label(scene, banner, "Text", "Section clear!", 96, kCentre, {820, 200});
    budget.SectionClearText->bold = true;
    budget.SectionClearText->color = Theme::kCoin;
    budget.SectionClearText->shrinkToFit = true;
    // No pointer to the animator or the sound is stored in the budget; both are reached through
    // the banner object.
    auto* animator = banner->AddComponent<Animator>();
    animator->AddState("pop", {0.5f, 1.0f, 0.0f, 1.0f, 0.3f, Animator::Ease::OutBack, false});
    auto* sound = banner->AddComponent<AudioSource>();
    sound->clip = &SoundBank::Get().coinShower;
    return Hidden(banner);
}

// A cleared level's moment before its panel: confetti thrown out from behind a gold-edged
// plate naming the level, the reward counting up with a ring of coins, and a fanfare. Nothing
// in it takes a press.
GameObject* LevelClearBanner(Scene& scene, GameObject* canvas, LevelManager& levels) {
    // The order of the children is the order of drawing: confetti first, then the coins, the plate
    // last. Creating the plate earlier would put the pieces in front of the words.
    GameObject* banner = scene.CreateObject("LevelClear", &canvas->transform());
    banner->AddComponent<RectTransform>()->Stretch();
    // Below the pockets' row, so the table's own burst shows above it.
    constexpr Vector2 kAt{0, 160};
    auto* confetti = banner->AddComponent<Confetti>();
    confetti->from = kAt;
    const Color colours[] = {Theme::kCoin,    Theme::kDanger,  Theme::kSecondary,
                             Theme::kSuccess, Theme::kPrimary, Color::Hex(0xF2A7E0),
                             Theme::kInkLight};
    constexpr int kPieces = 90;
    // Pieces 0, 3, 6 and so on are 30 wide, the others 22. The colours repeat after seven, so
    // piece 7 has the colour of piece 0; as 3 and 7 share no factor, each colour turns up in both
    // widths.
    for (int i = 0; i < kPieces; ++i) {
        Image* piece = UiKit::Panel(scene, banner, "Piece" + std::to_string(i), kCentre,
                                    {i % 3 == 0 ? 30.0f : 22.0f, 30}, kAt,
                                    colours[static_cast<std::size_t>(i) % std::size(colours)]);
        piece->cornerRadius = 4.0f;
        piece->shadow = false;
        piece->raycastTarget = false;
        // All 90 pieces are made ahead and kept inactive, so the celebration itself creates no
        // objects.
        piece->gameObject()->SetActive(false);
        confetti->pieces.push_back(piece);
    }
    levels.LevelClearConfetti = confetti;

    // The coins fly out from behind the plate.
    auto* count = banner->AddComponent<CoinCountUp>();
    count->burstFrom = kAt;
    // The plate reaches 480 units to each side of kAt, so with a reach of 620 the coins can come
    // out past its edges.
    count->burstReach = 620.0f;
    for (int i = 0; i < 12; ++i) {
        Image* coin = UiKit::Picture(scene, banner, "BurstCoin" + std::to_string(i), "coin",
                                     kCentre, {64, 64}, kAt);
        // Images would otherwise catch presses; the coins, the pieces and the plate are each
        // switched off as targets in turn.
        coin->raycastTarget = false;
        coin->gameObject()->SetActive(false);
        count->coins.push_back(coin);
    }
    Image* plate =
        UiKit::Panel(scene, banner, "Plate", kCentre, {960, 380}, kAt, Color::Hex(0x0D2A2E, 0.92f));
    plate->cornerRadius = 70.0f;
    plate->outlineColor = Theme::kCoin;
    plate->outlineWidth = 10.0f;
    plate->raycastTarget = false;
    GameObject* card = plate->gameObject();
    levels.LevelClearText =
        UiKit::Label(scene, card, "Text", "Level clear!", 112, kCentre, {900, 170}, {0, 60});
    levels.LevelClearText->bold = true;
    levels.LevelClearText->color = Theme::kCoin;
    levels.LevelClearText->shrinkToFit = true;
    // Left empty, since the counter below gets this label and writes the amount with its prefix
    // and suffix.
    Text* reward = UiKit::Label(scene, card, "Reward", "", 64, kCentre, {900, 100}, {0, -90});
    reward->color = Theme::kInkLight;
    count->label = reward;
    count->prefix = "<b>+";
    count->suffix = "</b> coins";
    levels.LevelClearCount = count;
    // Sits on the plate and not on the banner, so the pop acts on the plate with its words and
    // leaves confetti and coins to their own motion.
    auto* animator = card->AddComponent<Animator>();
    animator->AddState("pop", {0.3f, 1.0f, 0.0f, 1.0f, 0.45f, Animator::Ease::OutBack, false});
    // This counter gets no chime, unlike the ones Celebration makes; the fanfare on the banner is
    // the sound here.
    auto* fanfare = banner->AddComponent<AudioSource>();
    fanfare->clip = &SoundBank::Get().levelFanfare;
    return Hidden(banner);
}

// Under the top bar, on a dark strip so it reads on every felt.
void LessonHint(Scene& scene, GameObject* canvas, LevelManager& levels) {
    // The top bar starts 20 units down and is 240 tall, so it ends at 260; the strip begins at
    // 264, just under it. A taller top bar must push this offset down too.
    Image* strip = UiKit::Panel(scene, canvas, "LessonHint", kTop, {1000, 58}, {0, -264},
                                Color(0.05f, 0.16f, 0.18f, 0.75f));
    strip->cornerRadius = 29.0f;
    strip->shadow = false;
    strip->raycastTarget = false;
    Text* hint = UiKit::Label(scene, strip->gameObject(), "Text", "", 36, kCentre, {960, 52});
    hint->color = Theme::kCoin;
    hint->shrinkToFit = true;
    // The strip is hidden as a whole and its text is stored separately, so the words can be set
    // before the strip is shown.
    levels.LessonHint = Hidden(strip->gameObject());
    levels.LessonHintText = hint;
}

// Above the banner's strip (the bottom 100 units) and below the cue disc's spot.
Slider* BreakSlider(Scene& scene, GameObject* breakLine) {
    // Starting at 118, the group clears the banner's 100 units by 18. Inside its 150 units the
    // track takes 2 to 82 and the hint 98 to 150, so the two do not touch.
    GameObject* group =
        UiKit::Box(scene, breakLine, "BreakControls", kBottom, {1000, 150}, {0, 118});
    Text* hint =
        UiKit::Label(scene, group, "Hint", "Slide to place, then drag back from the disc to shoot",
                     34, kTop, {1000, 52});
    hint->color = Theme::kInkLight;
    // The hint has no plate behind it, so the shadow is what sets the light letters off from a
    // bright felt.
    hint->shadowColor = Color(0, 0, 0, 0.6f);
    hint->shrinkToFit = true;
    GameObject* track = UiKit::Box(scene, group, "BreakSlider", kBottom, {820, 80}, {0, 2});
    auto* slider = track->AddComponent<Slider>();
    slider->touchMargin = 0.28f;  // 125 units to the touch: 45 px on a phone 390 px wide
    return slider;
}

}  // namespace

LevelPanels::Built LevelPanels::Build(Scene& scene, UIGameManager& budget, LevelManager& levels,
                                      OviaRewardAD& video, GameObject* breakLine) {
    Built out;
    GameObject* canvas = UiKit::Canvas(scene, "HUD");
    out.hud = canvas;
    // This callback and those of the panels below capture the managers by reference, so the
    // managers must live as long as the HUD's buttons.
    BuildTopBar(scene, canvas, budget, out, [&budget] { budget.Paued(); });
    // The level manager shares the top bar's coin label, so this has to come after BuildTopBar,
    // which creates it.
    levels.currncyText = budget.CurrencyText;

    // The break controls live under the break line so they hide with it.
    breakLine->transform().SetParent(&canvas->transform(), false);
    // As a child of the canvas the break line needs a rectangle of its own; stretched to the full
    // canvas, it lets the slider group anchor to the screen's bottom edge.
    breakLine->AddComponent<RectTransform>()->Stretch();
    out.breakSlider = BreakSlider(scene, breakLine);

    // From here on the parts are made from back to front. The lesson strip and the banners come
    // first, so dialogs cover them; the coin notice follows the extra shot offer it can appear
    // over, and the loading panel is last so that it covers everything.
    LessonHint(scene, canvas, levels);
    levels.LevelClearBanner = LevelClearBanner(scene, canvas, levels);
    budget.SectionClearBanner = SectionClearBanner(scene, canvas, budget);
    budget.BonusShotPanel = BonusShotPanel(scene, canvas, budget);
    levels.BonusPanel = BonusRewardPanel(scene, canvas, levels);
    levels.LevelComplete = LevelCompletePanel(scene, canvas, levels);
    budget.ExtraAttempPanel = ExtraShotPanel(scene, canvas, budget, video);
    budget.FailedPanel = FailedPanel(scene, canvas, budget, levels);
    budget.PausedPanel = PausePanel(scene, canvas, budget);
    budget.DontHaveCoin = NoCoinsPanel(scene, canvas);
    budget.LoadingPanel = LoadingPanel(scene, canvas);
    return out;
}

}  // namespace df
