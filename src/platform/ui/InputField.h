#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/ui/TextBlock.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Widget.h"

namespace df {

// A one-line text field. A press on it starts editing (SDL text input shows
// the on-screen keyboard where there is one); typed text (Input::inputString)
// is appended, Backspace removes the last character, and Return or a press
// elsewhere ends editing. Within one frame the typed text comes first, then
// Backspace, then Return. onValueChanged runs on every change, onEndEdit
// when editing ends.
class InputField : public Widget {
  public:
    enum class ContentType { Standard, IntegerNumber };

    std::string placeholder;
    int characterLimit = 0;  // characters (not bytes); 0 for no limit
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    int fontSize = 48;  // canvas units
    Color textColor = Theme::kInk;
    Color placeholderColor = Color(0.17f, 0.17f, 0.2f, 0.42f);
    Color background = Color::White();
    Color edgeColor = Theme::kPanelEdge;
    Color focusColor = Theme::kSecondary;
    float cornerRadius = 28.0f;

    const std::string& text() const { return text_; }
    // Cut to the character limit; runs onValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing and runs onEndEdit, when editing.
    void DeactivateInputField();

    bool interactive() const override { return true; }
    void Update() override;
    void OnDisable() override;
    void Draw(DrawContext& context) override;

    static std::size_t CharacterCount(const std::string& utf8);

  private:
    std::string Accept(const std::string& typed) const;
    void Change(std::string next);

    std::string text_;
    bool focused_ = false;
    TextBlock textBlock_;
    TextBlock placeholderBlock_;
};

}  // namespace df
