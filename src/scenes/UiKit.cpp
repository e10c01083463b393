/*
 * Builds a scene's widgets from a few nested helpers: Box makes a child object pinned to an
 * anchor, and panels, labels, pictures and buttons add their component to such a box. The helpers
 * return raw pointers to what the scene created, so callers can adjust it afterwards. A parent
 * must not be null, as its transform is used at once. Buttons made here share one tap sound source
 * per scene.
 */
#include "scenes/UiKit.h"

#include "assets/DiscSkin.h"
#include "assets/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

namespace df {

GameObject* UiKit::Canvas(Scene& scene, const std::string& name) {
    GameObject* canvas = scene.CreateObject(name);
    // The df:: is needed: inside UiKit, plain Canvas names this function, not the component.
    canvas->AddComponent<df::Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    return canvas;
}

GameObject* UiKit::Box(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                       Vector2 size, Vector2 position) {
    GameObject* box = scene.CreateObject(name, &parent->transform());
    box->AddComponent<RectTransform>()->Pin(anchor, size, position);
    return box;
}

Image* UiKit::Panel(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                    Vector2 size, Vector2 position, Color color) {
    GameObject* panel = Box(scene, parent, name, anchor, size, position);
    auto* image = panel->AddComponent<Image>(color, 36.0f);
    image->shadow = true;
    return image;
}

// Returns the full-size backdrop with the card as its child, so switching the returned object off
// takes both away. Content belongs on the card, handed back through `card`, which may be null when
// the caller doesn't need it.
GameObject* UiKit::Dialog(Scene& scene, GameObject* parent, const std::string& name,
                          Vector2 cardSize, GameObject** card, Vector2 cardPosition, float dim) {
    GameObject* dialog = scene.CreateObject(name, &parent->transform());
    dialog->AddComponent<RectTransform>()->Stretch();
    dialog->AddComponent<Image>(Color(0.02f, 0.06f, 0.07f, dim), 0.0f);
    Image* body = Panel(scene, dialog, "Card", {0.5f, 0.5f}, cardSize, cardPosition, Theme::kPanel);
    body->outlineColor = Theme::kPanelEdge;
    if (card) {
        *card = body->gameObject();
    }
    return dialog;
}

Text* UiKit::Label(Scene& scene, GameObject* parent, const std::string& name,
                   const std::string& text, int size, Vector2 anchor, Vector2 boxSize,
                   Vector2 position, TextAnchor align) {
    GameObject* object = Box(scene, parent, name, anchor, boxSize, position);
    auto* label = object->AddComponent<Text>(text, size);
    label->alignment = align;
    return label;
}

Image* UiKit::Picture(Scene& scene, GameObject* parent, const std::string& name,
                      const std::string& sprite, Vector2 anchor, Vector2 size, Vector2 position,
                      Color tint) {
    auto* image = Box(scene, parent, name, anchor, size, position)->AddComponent<Image>(tint);
    image->sprite = sprite;
    // Takes no pointer hits, so a picture laid over a button does not block its presses.
    image->raycastTarget = false;
    return image;
}

Image* UiKit::Disc(Scene& scene, GameObject* parent, const std::string& name, const DiscSkin& skin,
                   Vector2 anchor, float diameter, Vector2 position) {
    auto* image = Box(scene, parent, name, anchor, {diameter, diameter}, position)
                      ->AddComponent<Image>(Color::White());
    image->sprite = skin.Key();
    image->raycastTarget = false;
    return image;
}

Button* UiKit::MakeButton(Scene& scene, GameObject* parent, const std::string& name,
                          const std::string& caption, Vector2 anchor, Vector2 size,
                          Vector2 position, Color color, std::function<void()> onClick) {
    GameObject* object = Box(scene, parent, name, anchor, size, position);
    auto* button = object->AddComponent<Button>();
    button->color = color;
    // The edge is the face colour at 75% with the same alpha: a red of 0.8 becomes 0.6.
    button->edgeColor = Color(color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a);
    Taps(scene, *button);
    // Calling an empty std::function throws std::bad_function_call, so none is added; such a
    // button only taps.
    if (onClick) {
        button->onClick.AddListener(std::move(onClick));
    }
    Text* text = Label(scene, object, "Text", caption, 54, {0.5f, 0.5f}, size);
    text->bold = true;
    text->color = Theme::kInkLight;
    text->shadowColor = Color(0, 0, 0, 0.25f);
    return button;
}

void UiKit::Taps(Scene& scene, Button& button) {
    constexpr const char* kSource = "UiTap";
    // The first button of a scene creates the source; later ones find it by name and share its
    // volume and clip.
    auto* tap = scene.FindComponent<AudioSource>(kSource);
    if (!tap) {
        tap = scene.CreateObject(kSource)->AddComponent<AudioSource>();
        tap->volume = 0.7f;
    }
    // The listener keeps a raw pointer, so the UiTap object must live as long as the buttons wired
    // here.
    button.onClick.AddListener([tap] {
        // Taken at the first press, not when the scene is built: the browser makes the sounds
        // on the main thread, and a press starts the scene that needs them anyway.
        if (!tap->clip) {
            tap->clip = &SoundBank::Get().uiTap;
        }
        tap->Play();
    });
}

}  // namespace df
