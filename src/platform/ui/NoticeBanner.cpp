/*
 * Shows a message on a strip near the top of the canvas and hides it when a countdown runs out.
 * Show reuses a banner found in the persistent scene or has Make build one, then sets the text,
 * activates the strip and refills the countdown, which Update drains. The component sits on the
 * root and only the child strip is switched off, so hiding it leaves the banner there for the next
 * Show. The strip and label pointers are filled by Make, and the other methods use them unchecked.
 */
#include "platform/ui/NoticeBanner.h"

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

namespace df {

NoticeBanner& NoticeBanner::Show(EngineCore& engine, const std::string& text) {
    Scene& keep = engine.scenes().persistentScene();
    NoticeBanner* banner = nullptr;
    for (const auto& object : keep.objects()) {
        if (object->name() == kObjectName && !object->destroyed()) {
            banner = object->GetComponent<NoticeBanner>();
        }
    }
    if (banner == nullptr) {
        banner = &Make(engine);
    }
    banner->label_->text = text;
    banner->strip_->SetActive(true);
    // Every call starts the full time again: a second notice 4 seconds after the first stays for 6
    // more, not 2.
    banner->left_ = kSeconds;
    return *banner;
}

NoticeBanner& NoticeBanner::Make(EngineCore& engine) {
    Scene& keep = engine.scenes().persistentScene();
    GameObject* root = keep.CreateObject(kObjectName);
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>()->Stretch();
    auto* banner = root->AddComponent<NoticeBanner>();

    banner->strip_ = keep.CreateObject("Strip", &root->transform());
    // Anchor and pivot are both the top centre, so the strip spans from 330 to 520 units below the
    // canvas top.
    banner->strip_->AddComponent<RectTransform>()->Pin({0.5f, 1.0f}, {1000.0f, 190.0f},
                                                       {0.0f, -330.0f});
    auto* back = banner->strip_->AddComponent<Image>(Theme::kPanelDark, 28.0f);
    back->outlineColor = Theme::kCoin;
    back->shadow = true;
    back->raycastTarget = false;

    GameObject* label = keep.CreateObject("Text", &banner->strip_->transform());
    label->AddComponent<RectTransform>()->Stretch(36.0f, 16.0f, 36.0f, 16.0f);
    banner->label_ = label->AddComponent<Text>("", 40);
    banner->label_->color = Theme::kInkLight;
    banner->label_->alignment = TextAnchor::MiddleCenter;
    return *banner;
}

const std::string& NoticeBanner::text() const {
    return label_->text;
}

bool NoticeBanner::showing() const {
    return strip_->activeSelf();
}

void NoticeBanner::Update() {
    if (!strip_->activeSelf()) {
        return;
    }
    left_ -= core().time().unscaledDeltaTime();
    if (left_ <= 0.0f) {
        strip_->SetActive(false);
    }
}

}  // namespace df
