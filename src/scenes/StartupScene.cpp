/*
 * Assembles the first scene: an object for adverts, one for settings, a loader and a title screen
 * with a logo and a loading bar. The bar and the loader are tied only by a shared delay constant,
 * not by a progress report. The logo builder is public and takes its parent and position, so other
 * scenes can place the same artwork with or without the falling disc. Widgets are created from
 * back to front, and that order decides what covers what.
 */
#include "scenes/StartupScene.h"

#include "ads/AdManager.h"
#include "assets/DiscSkin.h"
#include "assets/Palette.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "progress/LoadingBar.h"
#include "progress/PocketDrop.h"
#include "progress/SoundSetting.h"
#include "progress/dontDestory.h"
#include "progress/load.h"
#include "scenes/UiKit.h"

namespace df {

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

// The ad network's published sample identifiers: safe to request in any build.
void BuildAdManager(Scene& scene) {
    auto* ads = scene.CreateObject("AdManager")->AddComponent<AdManager>();
    ads->AdmobeAppID = "ca-app-pub-3940256099942544~3347511713";
    ads->BannerId = "ca-app-pub-3940256099942544/6300978111";
    ads->RectangleId = "ca-app-pub-3940256099942544/6300978112";
    ads->InterstitialId = "ca-app-pub-3940256099942544/1033173712";
    ads->SP_InterstitialId = "ca-app-pub-3940256099942544/8691691433";
    ads->AdmobrRewardId = "ca-app-pub-3940256099942544/5224354917";
    ads->oviaAdID = "3412871";
    // The banner sits under play; the rectangle above the menu's dialogs.
    ads->BanerPosition = AdPosition::Bottom;
    ads->RectanglePosition = AdPosition::Top;
}

// Kept for the whole run: applies the stored sound switch at launch.
void BuildGameSettings(Scene& scene) {
    GameObject* settings = scene.CreateObject("GameSettings");
    settings->AddComponent<dontDestory>();
    settings->AddComponent<SoundSetting>();
}

// Builds a caption, a dark track and a coloured fill inside the track. LoadingBar sits on the
// track but is handed the fill's rectangle, which is the part it has to change.
void BuildLoadingBar(Scene& scene, GameObject* canvas) {
    Text* caption =
        UiKit::Label(scene, canvas, "Loading", "LOADING", 40, kCentre, {760, 60}, {0, -520});
    caption->bold = true;
    caption->color = Color(1.0f, 1.0f, 1.0f, 0.6f);
    Image* track =
        UiKit::Panel(scene, canvas, "Bar", kCentre, {760, 56}, {0, -590}, Theme::kPanelDark);
    track->shadow = false;
    // Half the track's height of 56, which makes the ends full half circles.
    track->cornerRadius = 28.0f;
    track->outlineColor = Color(1.0f, 1.0f, 1.0f, 0.12f);
    track->outlineWidth = 4.0f;
    GameObject* fill = UiKit::Box(scene, track->gameObject(), "Fill", kCentre, {0, 0});
    auto* rect = fill->GetComponent<RectTransform>();
    // Both anchors lie on the track's left edge and span its height. The width then comes from
    // sizeDelta.x alone, and the pivot at the left makes the fill grow to the right.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 0.5f};
    // Zero width is an empty bar. The height is the track's 56 less 12, so 44, which leaves a 6
    // unit rim above and below and explains the corner radius of 22.
    rect->sizeDelta = {0.0f, -12.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
    fill->AddComponent<Image>(Theme::kPrimary, 22.0f);
    auto* bar = track->gameObject()->AddComponent<LoadingBar>();
    bar->fill = rect;
    // Taken from the loader's own constant, so a change to that delay keeps the bar in step with
    // it.
    bar->duration = load::kSceneDelay;
}

void BuildTitleScreen(Scene& scene) {
    GameObject* canvas = UiKit::Canvas(scene, "Canvas");
    GameObject* back = UiKit::Box(scene, canvas, "Background", kCentre, {0, 0});
    // Replaces the zero size given to Box: the background follows the canvas at whatever size it
    // has.
    back->GetComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>(Theme::kBackground, 0.0f);
    UiKit::Picture(scene, canvas, "Glow", "soft_circle", kCentre, {1500, 1500}, {0, 160},
                   Color(Palette::kFelt.r, Palette::kFelt.g, Palette::kFelt.b, 0.55f));
    StartupScene::BuildLogo(scene, canvas, kCentre, {0, 200}, true);
    Text* tagline = UiKit::Label(scene, canvas, "Tagline", "Drag.  Aim.  Pocket.", 56, kCentre,
                                 {900, 80}, {0, -180});
    tagline->color = Theme::kCoin;
    tagline->bold = true;
    BuildLoadingBar(scene, canvas);
}

}  // namespace

GameObject* StartupScene::BuildLogo(Scene& scene, GameObject* parent, Vector2 anchor,
                                    Vector2 position, bool animated) {
    GameObject* logo = UiKit::Box(scene, parent, "Logo", anchor, {1000, 560}, position);
    // Discs tumble along an arc into the pocket above the name.
    UiKit::Picture(scene, logo, "Pocket", "pocket", kCentre, {230, 230}, {330, 110});
    struct Drop {
        Vector2 at;
        float size;
        int skin;
    };
    const Drop drops[] = {
        {{-360, 120}, 118, 1}, {{-200, 205}, 128, 7}, {{-20, 228}, 132, 11}, {{150, 190}, 122, 5}};
    for (const Drop& d : drops) {
        // Made before its disc so that it lies underneath. For the first drop, size 118 gives a
        // shadow of 141.6, moved 8 right and 14 down.
        UiKit::Picture(scene, logo, "Shadow", "shadow", kCentre, {d.size * 1.2f, d.size * 1.2f},
                       {d.at.x + 8, d.at.y - 14});
        UiKit::Disc(scene, logo, "Disc", DiscSkin::Catalogue(d.skin), kCentre, d.size, d.at);
    }
    // Added after the pocket so that it is drawn over it. Without animation it simply rests there.
    Image* falling =
        UiKit::Picture(scene, logo, "Falling", "cue_ball", kCentre, {96, 96}, {330, 112});
    if (animated) {
        auto* drop = logo->AddComponent<PocketDrop>();
        drop->disc = falling;
        // The same point as the picture's own position. The drop starts straight above it at y
        // 470, so the fall covers 358 units.
        drop->pocket = {330, 112};
        drop->from = {330, 470};
        drop->diameter = 96.0f;
    }
    Text* name =
        UiKit::Label(scene, logo, "Title", "DISCFALL", 172, kCentre, {1060, 220}, {0, -130});
    name->bold = true;
    name->wrap = false;
    name->color = Theme::kInkLight;
    name->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
    name->shadowOffset = {0.0f, 12.0f};
    return logo;
}

void StartupScene::Build(Scene& scene) {
    BuildAdManager(scene);
    BuildGameSettings(scene);
    scene.CreateObject("Loader")->AddComponent<load>();
    BuildTitleScreen(scene);
}

}  // namespace df
