#pragma once

#include <string>

#include "platform/core/Component.h"

namespace df {

class EngineCore;
class Text;

// A strip across the top of the screen telling the player something the engine itself
// found (progress that cannot be saved). Lives on an object kept across scene loads, lets
// every tap through, and hides itself after a few seconds of real time.
class NoticeBanner : public Component {
  public:
    static constexpr const char* kObjectName = "NoticeBanner";
    static constexpr float kSeconds = 6.0f;

    // Shows `text`, making the banner on first use.
    static NoticeBanner& Show(EngineCore& engine, const std::string& text);

    const std::string& text() const;
    bool showing() const;

    void Update() override;

  private:
    static NoticeBanner& Make(EngineCore& engine);

    GameObject* strip_ = nullptr;
    Text* label_ = nullptr;
    float left_ = 0.0f;
};

}  // namespace df
