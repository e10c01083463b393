#pragma once

#include <SDL.h>

#include <string>

#include "platform/input/TextEntry.h"
#include "platform/math/Color.h"
#include "platform/ui/TextBlock.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Widget.h"

namespace df {

// A one-line text field. A press on it starts editing (TextEntry: SDL text
// input, and the on-screen keyboard where there is one, a number pad for
// IntegerNumber) with the caret at the end. Typed
// text goes in at the caret; Backspace and Delete remove the character before
// and after it; Left, Right, Home and End move it; Ctrl+A selects the whole
// text, which the next typing or deleting replaces. Return or a press
// elsewhere ends editing. Every key press and every piece of typed text of a
// frame counts, in the order they came, however many there are.
// onValueChanged runs once a frame when the text changed, onEndEdit when
// editing ends.
class InputField : public Widget {
  public:
    enum class ContentType { Standard, IntegerNumber };

    std::string placeholder;
    int characterLimit = 0;  // characters (not bytes); 0 for no limit
    ContentType contentType = ContentType::Standard;
    // The on-screen keyboard a phone shows; IntegerNumber fields get the number pad anyway.
    TextEntry::Keyboard keyboard = TextEntry::Keyboard::Text;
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
    /// Where typing goes in: a byte offset into text(), on a character boundary.
    std::size_t caret() const { return caret_; }
    /// Whether the whole text is selected (Ctrl+A), so typing replaces it.
    bool allSelected() const { return allSelected_; }
    void ActivateInputField();
    // Ends editing and runs onEndEdit, when editing.
    void DeactivateInputField();

    bool interactive() const override { return true; }
    void Update() override;
    void OnDisable() override;
    void Draw(DrawContext& context) override;

    static std::size_t CharacterCount(const std::string& utf8);

  private:
    // What typing `typed` at the caret keeps of it: the content type's characters, up to the
    // limit counted over `current` and what went in before.
    std::string Accept(const std::string& current, const std::string& typed) const;
    void Change(std::string next);
    void Insert(std::string& text, const std::string& typed);
    // One key of the frame; false once it ended editing.
    bool ApplyKey(std::string& text, const std::string& key, bool control);
    void ReadEvents();

    std::string text_;
    std::size_t caret_ = 0;
    bool allSelected_ = false;
    bool focused_ = false;
    SDL_Rect drawnArea_{0, 0, 0, 0};  // output pixels, where the field was last drawn
    TextBlock textBlock_;
    TextBlock placeholderBlock_;
};

}  // namespace df
