/*
 * Runs the levels within one scene: it picks three section templates, builds them hidden, and
 * replaces them with the next level's when a level is finished. Start loads the stored level
 * number into levelindex, which InstantiateSections, ShowLesson and the banner read, so it has to
 * be set before they run. The pick goes into drawn_, and BuildDrawn makes the sections from it.
 * NextLevelLoad saves the progress, pays the reward and builds the next level along with showing
 * its panel. The banner and the bonus panel are shown on a call from the pocket and hidden by
 * routines after a fixed time.
 */
#include "levels/LevelManager.h"

#include <array>
#include <optional>

#include "assets/DiscSkin.h"
#include "assets/TableTheme.h"
#include "levels/CoinCountUp.h"
#include "levels/Confetti.h"
#include "levels/FirstLessons.h"
#include "levels/TableLayout.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"

namespace df {

void LevelManager::Start() {
    levelindex = ProgressKeys::Get(engine().settings(), ProgressKeys::kLevelIndex);
    TableLayout::DressTable(scene(), TableTheme::ForLevel(levelindex));
    InstantiateSections();
    SetPlayerSkin();
}

// Sections are made hidden: their holes wake when the sequence first shows them.
GameObject* LevelManager::MakeSection(int templateIndex) {
    Transform* parent = sectionparent ? &sectionparent->transform() : nullptr;
    // at() throws on a number outside the pool. The wrapper below holds this recipe by reference,
    // so sectionPrefabs must not change while the wrapper is in use.
    const Template& recipe = sectionPrefabs.at(static_cast<std::size_t>(templateIndex));
    Template hidden([&recipe](Scene& s) {
        GameObject* section = recipe.Build(s);
        section->SetActive(false);
        return section;
    });
    return scene().Instantiate(hidden, parent);
}

void LevelManager::InstantiateSections() {
    ShowLesson();
    std::optional<std::array<int, 3>> lesson = FirstLessons::TemplatesFor(levelindex);
    // A pool without the lessons (a test's own) climbs from level 1.
    if (lesson &&
        sectionPrefabs.size() >= FirstLessons::kFirstTemplate + FirstLessons::kTemplates) {
        // Lessons are taken in order, not drawn: level 2 gives 103, 104, 105.
        drawn_.assign(lesson->begin(), lesson->end());
        BuildDrawn();
        return;
    }
    // Level 6, the first past the lessons, has the places 5 to 12; the band's end, 13, is not
    // among them.
    Band band = BandFor(levelindex);
    Random& random = engine().random();
    int a = random.Range(band.first, band.end);
    int b = random.Range(band.first, band.end);
    // Draws again until the places differ, here and for c. The loops can end because a window
    // holds eight places or more, and three are needed.
    while (b == a) {
        b = random.Range(band.first, band.end);
    }
    int c = random.Range(band.first, band.end);
    while (c == a || c == b) {
        c = random.Range(band.first, band.end);
    }
    // A climb of the wrong length (a test's own pool) plays the places as they are.
    auto at = [this](int place) {
        return climb.size() == SectionClimb::kCount ? climb[static_cast<std::size_t>(place)]
                                                    : place;
    };
    // Places become template numbers after the draws. As the climb lists each template once,
    // different places give different templates.
    a = at(a);
    b = at(b);
    c = at(c);
    drawn_ = {a, b, c};
    BuildDrawn();
}

// Expects three entries in drawn_. Each build also starts CallSetSkin, which dresses the cue ball
// again 0.4 seconds later.
void LevelManager::BuildDrawn() {
    Section1 = MakeSection(drawn_[0]);
    Section2 = MakeSection(drawn_[1]);
    Section3 = MakeSection(drawn_[2]);
    StartCoroutine(CallSetSkin());
}

// An empty hint means a level past the lessons, and so decides three things: the hint's text,
// whether it is shown, and the wording of the retry note.
void LevelManager::ShowLesson() {
    std::string hint = FirstLessons::HintFor(levelindex);
    if (LessonHintText) {
        LessonHintText->text = hint;
    }
    if (LessonHint) {
        LessonHint->SetActive(!hint.empty());
    }
    if (RetryNoteText) {
        RetryNoteText->text = hint.empty() ? "A fresh level: new tables, full shots."
                                           : "The lesson again from its first table.";
    }
}

void LevelManager::NextLevelLoad() {
    SettingsStore& store = engine().settings();
    // Kept from before the raise, because the panel's labels further down still need the finished
    // level's number.
    std::int32_t level = ProgressKeys::Get(store, ProgressKeys::kLevelIndex);
    {
        // The next level and its reward land together or not at all.
        SettingsStore::WriteGroup reward(store);
        ProgressKeys::Set(store, ProgressKeys::kLevelIndex, ProgressKeys::Sum(level, 1));
        // The climb goes on in the same scene: the next level draws from its own window.
        levelindex = ProgressKeys::Sum(level, 1);
        scene().Destroy(Section1);
        scene().Destroy(Section2);
        scene().Destroy(Section3);
        // levelindex must be raised before this call, which reads it: after level 5 it is 6, so
        // the new sections come from the climb instead of the lessons.
        InstantiateSections();
        // The table of the level that comes next shows through the panel.
        TableLayout::DressTable(scene(), TableTheme::ForLevel(ProgressKeys::Sum(level, 1)));
        LevelComplete->SetActive(true);
        ProgressKeys::Set(
            store, ProgressKeys::kCurrency,
            ProgressKeys::Sum(ProgressKeys::Get(store, ProgressKeys::kCurrency), kLevelReward));
    }
    // Read after the payment, so the label shows the new total: 120 coins have become 150.
    currncyText->text = std::to_string(ProgressKeys::Get(store, ProgressKeys::kCurrency));
    CurrentLevelIndexText->text = std::to_string(level);
    NextLevelIndexText->text = std::to_string(ProgressKeys::Sum(level, 1));
    if (NextThemeText) {
        NextThemeText->text = TableTheme::Intro(ProgressKeys::Sum(level, 1));
    }
    if (LevelRewardCount) {
        LevelRewardCount->Count(0, kLevelReward);
    }
}

void LevelManager::CelebrateLevelClear() {
    // The banner carries the whole moment: without it the count and the confetti are left out too.
    if (!LevelClearBanner) {
        return;
    }
    if (LevelClearText) {
        // levelindex still names the finished level here, because NextLevelLoad, which raises it,
        // comes later on the section sequence.
        LevelClearText->text = "Level " + std::to_string(levelindex) + " clear!";
    }
    LevelClearBanner->SetActive(true);
    if (auto* animator = LevelClearBanner->GetComponentInChildren<Animator>()) {
        animator->Play("pop");
    }
    if (auto* fanfare = LevelClearBanner->GetComponent<AudioSource>()) {
        fanfare->Play();
    }
    if (LevelClearCount) {
        // Counts up the figure on the banner; the coins themselves are paid in NextLevelLoad.
        LevelClearCount->Count(0, kLevelReward);
    }
    if (LevelClearConfetti) {
        LevelClearConfetti->Play();
    }
    StartCoroutine(LevelClearOff());
}

Routine LevelManager::LevelClearOff() {
    // These 1.8 seconds are shorter than the pocket's two waits of one second each, so without a
    // bonus shot the banner is gone when the next section is asked for.
    co_await WaitForSeconds{kLevelClearMoment};
    LevelClearBanner->SetActive(false);
}

void LevelManager::StopLevelClear() {
    // LevelClearOff goes on waiting after this and then hides the banner once more.
    if (LevelClearBanner) {
        if (auto* fanfare = LevelClearBanner->GetComponent<AudioSource>()) {
            fanfare->Stop();
        }
        LevelClearBanner->SetActive(false);
    }
    if (LevelClearConfetti) {
        LevelClearConfetti->Stop();
    }
}

void LevelManager::LoadNext() {
    // There is nothing left to build here: NextLevelLoad made the next level when it showed the
    // panel.
    LevelComplete->SetActive(false);
}

void LevelManager::SetPlayerSkin() {
    std::int32_t index = ProgressKeys::Get(engine().settings(), ProgressKeys::kActiveSkinIndex);
    // A stored number outside the list (a damaged store) dresses the classic skin.
    if (index < 0 || index >= static_cast<std::int32_t>(DiscSkinSprites.size())) {
        index = 0;
    }
    // The list is tested as well as the sprite: with no skins at all the index has become 0, and
    // even that entry does not exist.
    if (auto* sprite = scene().FindComponentWithTag<SpriteRenderer>("Ball");
        sprite && !DiscSkinSprites.empty()) {
        sprite->sprite = DiscSkinSprites[static_cast<std::size_t>(index)].Key();
    }
    // Each dressing also puts the slider back to 0.5, including the delayed one from CallSetSkin.
    BreakPoint->SetValue(0.5f);
}

void LevelManager::BonusSuccess() {
    BonusPanel->SetActive(true);
    if (auto* animator = BonusPanel->GetComponent<Animator>()) {
        animator->Play("0");
    }
    SettingsStore& store = engine().settings();
    std::int32_t amount = ProgressKeys::Get(store, ProgressKeys::kBSAmount);
    // The same stored amount that the hole has just added to the currency, so the panel and the
    // total shown below agree.
    BonusAmountTExt->text = std::to_string(amount);
    if (BonusRewardCount) {
        BonusRewardCount->Count(0, amount);
    }
    StartCoroutine(BonusPanelOff());
    currncyText->text = std::to_string(ProgressKeys::Get(store, ProgressKeys::kCurrency));
}

Routine LevelManager::CallSetSkin() {
    co_await WaitForSeconds{0.4f};
    SetPlayerSkin();
}

Routine LevelManager::BonusPanelOff() {
    co_await WaitForSeconds{2.0f};
    BonusPanel->SetActive(false);
}

}  // namespace df
