#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/EngineCore.h"
#include "platform/input/Input.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/UiDraw.h"

namespace df {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Splits UTF-8 text into characters.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (out.empty() || !IsContinuation(static_cast<unsigned char>(s[i]))) {
            out.emplace_back();
        }
        out.back() += s[i];
    }
    return out;
}

void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) {
        s.pop_back();
    }
    if (!s.empty()) {
        s.pop_back();
    }
}

}  // namespace

std::size_t InputField::CharacterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) {
        n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return n;
}

// Keeps what the content type allows, up to the character limit.
std::string InputField::Accept(const std::string& typed) const {
    std::string out = text_;
    std::size_t count = CharacterCount(out);
    for (const std::string& ch : Characters(typed)) {
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) {
            break;
        }
        if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) {
            continue;  // control characters are keys, not text
        }
        if (contentType == ContentType::IntegerNumber) {
            bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            bool sign = ch == "-" && out.empty();
            if (!digit && !sign) {
                continue;
            }
        }
        out += ch;
        ++count;
    }
    return out;
}

// Text from code goes through the same filter and limit as typing.
void InputField::SetTextWithoutNotify(const std::string& text) {
    text_.clear();
    text_ = Accept(text);
}

void InputField::Change(std::string next) {
    if (next == text_) {
        return;
    }
    text_ = std::move(next);
    onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::ActivateInputField() {
    if (focused_ || !interactable) {
        return;
    }
    focused_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_StartTextInput();
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_StopTextInput();
    }
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    const Input& in = input();
    if (PressedThisFrame()) {
        ActivateInputField();
    } else if (focused_ && in.GetMouseButtonDown(0)) {
        DeactivateInputField();
    }
    if (!focused_) {
        return;
    }
    if (!in.inputString().empty()) {
        Change(Accept(in.inputString()));
    }
    if (in.GetKeyDown("Backspace") && !text_.empty()) {
        std::string next = text_;
        PopCharacter(next);
        Change(std::move(next));
    }
    if (in.GetKeyDown("Return") || in.GetKeyDown("Keypad Enter")) {
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    focused_ = false;
}

void InputField::Draw(DrawContext& context) {
    if (!ReadyToDraw(context)) {
        return;
    }
    SDL_FRect r = OutputRect(context);
    float k = context.canvasScale;
    float radius = cornerRadius * k;
    float edge = (focused_ ? 6.0f : 4.0f) * k;
    Color tint = interactable ? Color::White() : Color(0.8f, 0.8f, 0.8f, 1.0f);
    UiDraw::FramedRect(context, r, radius, edge, (focused_ ? focusColor : edgeColor) * tint,
                       background * tint);

    TextStyle style;
    style.fontSize = fontSize;
    style.alignment = TextAnchor::MiddleLeft;
    style.wrap = false;
    style.richText = false;
    float pad = 30.0f * k;
    SDL_FRect box{r.x + pad, r.y, r.w - 2 * pad, r.h};
    float caretX = box.x;
    if (text_.empty()) {
        placeholderBlock_.Draw(context, placeholder, style, placeholderColor, box);
    } else {
        textBlock_.Draw(context, text_, style, textColor, box, true);
        const SDL_FRect& drawn = textBlock_.drawnRect();
        caretX = drawn.x + drawn.w;
    }
    bool caretOn = std::fmod(core().time().unscaledTime(), 1.0) < 0.55;
    if (focused_ && caretOn) {
        float h = static_cast<float>(fontSize) * k * 1.1f;
        SDL_FRect caret{caretX + 2.0f * k, r.y + (r.h - h) * 0.5f, std::max(2.0f, 4.0f * k), h};
        UiDraw::RoundedRect(context, caret, caret.w * 0.5f, focusColor, 0.5f);
    }
}

}  // namespace df
