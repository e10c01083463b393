/*
 * Edits one line of UTF-8 text from the frame's input events and draws it with its caret. Update
 * turns presses into focus or loss of focus, then ReadEvents applies text and keys to a working
 * copy through Insert and ApplyKey, and Change stores the result. Several edits in one frame
 * therefore give at most one onValueChanged. caret_ is a byte offset, not a character count, so
 * moving and deleting step over whole UTF-8 sequences. allSelected_ is the only selection there
 * is: the whole text or nothing.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineCore.h"
#include "platform/input/Input.h"
#include "platform/input/TextEntry.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UiDraw.h"

namespace df {
namespace {

bool IsContinuation(unsigned char c) {
    // UTF-8 bytes after the first of a character have the top bits 10. In the two bytes C3 A9, C3
    // starts a character and A9 continues it.
    return (c & 0xC0) == 0x80;
}

// Splits UTF-8 text into characters.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A stray continuation byte at the very start still opens an entry, so out.back() is never
        // called on an empty vector.
        if (out.empty() || !IsContinuation(static_cast<unsigned char>(s[i]))) {
            out.emplace_back();
        }
        out.back() += s[i];
    }
    return out;
}

void PopCharacter(std::string& s) {
    // Trailing continuation bytes go first, then the byte that started the character.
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
std::string InputField::Accept(const std::string& current, const std::string& typed) const {
    std::string out;
    std::size_t count = CharacterCount(current);
    for (const std::string& ch : Characters(typed)) {
        // The limit counts characters, and zero or less means none. With a limit of 5 and three
        // characters present, typing "abc" keeps "ab". Skipped characters do not use up room.
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) {
            break;
        }
        if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) {
            continue;  // control characters are keys, not text
        }
        if (contentType == ContentType::IntegerNumber) {
            bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            // A minus is taken only as the very first character: into an empty field "-12" passes
            // whole, while "1-2" becomes "12".
            bool sign = ch == "-" && current.empty() && out.empty();
            if (!digit && !sign) {
                continue;
            }
        }
        out += ch;
        ++count;
    }
    return out;
}

// Text from code goes through the same filter and limit as typing; the caret goes to its end.
void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Accept("", text);
    caret_ = text_.size();
    allSelected_ = false;
}

void InputField::Change(std::string next) {
    // Done even when the text turns out equal, so the caret cannot be left past the end.
    caret_ = std::min(caret_, next.size());
    if (next == text_) {
        return;
    }
    text_ = std::move(next);
    onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    // Compared after filtering: a number field holding "12" that is given "12a" stays the same and
    // notifies nobody.
    if (text_ != before) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::ActivateInputField() {
    // A press on a field that already has focus leaves its caret and selection alone.
    if (focused_ || !interactable) {
        return;
    }
    focused_ = true;
    caret_ = text_.size();
    allSelected_ = false;
    // Focus works without SDL video; only the platform's text entry is skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        TextEntry::Start(
            contentType == ContentType::IntegerNumber ? TextEntry::Keyboard::Number : keyboard,
            text_, characterLimit, drawnArea_);
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before onEndEdit runs, so a callback may focus the field again, and a nested call to
    // end editing returns at once.
    focused_ = false;
    allSelected_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        TextEntry::Stop();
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
    if (focused_ && !in.blocked()) {
        ReadEvents();
    }
}

// The frame's keys and text in the order they came: two presses of one key in a frame are two
// presses. Whether Ctrl is held follows its own presses and releases among them.
void InputField::ReadEvents() {
    const Input& in = input();
    auto isControl = [](const InputEvent& e) {
        return (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) &&
               (e.text == "Left Ctrl" || e.text == "Right Ctrl");
    };
    const std::vector<InputEvent>& events = in.SampledEvents();
    auto first = std::find_if(events.begin(), events.end(), isControl);
    // Finds the state of Ctrl before the frame's first event. If its first change is a release, it
    // was held until then, so "A" followed by Ctrl up still selects all. With no change in the
    // frame, the current key state holds throughout.
    bool control = first == events.end() ? in.GetKey("Left Ctrl") || in.GetKey("Right Ctrl")
                                         : first->kind == InputEvent::Kind::KeyUp;
    std::string next = text_;
    bool editing = true;
    for (const InputEvent& e : events) {
        if (isControl(e)) {
            control = e.kind == InputEvent::Kind::KeyDown;
        } else if (e.kind == InputEvent::Kind::Text) {
            Insert(next, e.text);
        } else if (e.kind == InputEvent::Kind::KeyDown) {
            editing = ApplyKey(next, e.text, control);
        }
        if (!editing) {
            // Return has already stored the text and ended editing, so later events of the frame
            // are dropped and Change must not run again.
            return;
        }
    }
    Change(std::move(next));
}

void InputField::Insert(std::string& text, const std::string& typed) {
    // Typing replaces the selection. Clearing before Accept also frees the whole character limit
    // and lets a minus sign in.
    if (allSelected_) {
        text.clear();
        caret_ = 0;
        allSelected_ = false;
    }
    std::string kept = Accept(text, typed);
    if (contentType == ContentType::IntegerNumber && caret_ > 0 && !kept.empty() &&
        kept[0] == '-') {
        kept.erase(0, 1);  // a sign goes first or not at all
    }
    caret_ = std::min(caret_, text.size());
    text.insert(caret_, kept);
    caret_ += kept.size();
}

bool InputField::ApplyKey(std::string& text, const std::string& key, bool control) {
    caret_ = std::min(caret_, text.size());
    bool deleting = key == "Backspace" || key == "Delete";
    // With everything selected, either key removes the whole text, wherever the caret is.
    if (allSelected_ && deleting) {
        text.clear();
        caret_ = 0;
        allSelected_ = false;
        return true;
    }
    if (key == "A" && control) {
        allSelected_ = !text.empty();
        caret_ = text.size();
        return true;
    }
    if (key == "Return" || key == "Keypad Enter") {
        // Stored before focus ends, so onValueChanged comes first and onEndEdit receives the final
        // text.
        Change(text);
        DeactivateInputField();
        return false;
    }
    bool moves = key == "Left" || key == "Right" || key == "Home" || key == "End";
    if (moves || deleting) {
        allSelected_ = false;
    }
    // A copy of the text left of the caret; once its last character is popped, its length is the
    // new caret position. With "a", a two-byte character and the caret at 3, Backspace leaves
    // length 1 and erases two bytes from there.
    std::string before = text.substr(0, caret_);
    if (key == "Backspace" && caret_ > 0) {
        PopCharacter(before);
        text.erase(before.size(), caret_ - before.size());
        caret_ = before.size();
    } else if (key == "Delete" && caret_ < text.size()) {
        // Starts past the first byte at the caret and takes in its continuation bytes, so a whole
        // character goes. The caret stays put.
        std::size_t end = caret_ + 1;
        while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        text.erase(caret_, end - caret_);
    } else if (key == "Left" && caret_ > 0) {
        PopCharacter(before);
        caret_ = before.size();
    } else if (key == "Right" && caret_ < text.size()) {
        ++caret_;
        while (caret_ < text.size() && IsContinuation(static_cast<unsigned char>(text[caret_]))) {
            ++caret_;
        }
    } else if (key == "Home") {
        caret_ = 0;
    } else if (key == "End") {
        caret_ = text.size();
    }
    return true;
}

void InputField::OnDisable() {
    focused_ = false;
}

void InputField::Draw(DrawContext& context) {
    if (!ReadyToDraw(context)) {
        return;
    }
    SDL_FRect r = OutputRect(context);
    // Kept for ActivateInputField, which passes the last drawn area to TextEntry::Start.
    drawnArea_ = SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                          static_cast<int>(r.h)};
    if (focused_ && SDL_WasInit(SDL_INIT_VIDEO)) {
        TextEntry::Place(drawnArea_);  // the page's text box follows the field
    }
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
        if (focused_ && allSelected_) {
            // The selection is the whole text, behind it, before the text is drawn over it.
            textBlock_.Draw(context, text_, style, Color::Clear(), box, true);
            // The transparent draw just before is what fills in this rectangle.
            const SDL_FRect& drawn = textBlock_.drawnRect();
            UiDraw::RoundedRect(context, drawn, 4.0f * k, focusColor * Color(1, 1, 1, 0.35f), 0.5f);
        }
        textBlock_.Draw(context, text_, style, textColor, box, true);
        const SDL_FRect& drawn = textBlock_.drawnRect();
        // Measured from the right end, which stays in view however long the text.
        float after = 0.0f;
        if (context.fonts && caret_ < text_.size()) {
            // Only the part after the caret is measured, at the font size in output pixels and
            // never below 1.
            int pixels =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * k)));
            after = static_cast<float>(context.fonts->Width(text_.substr(caret_), false, pixels));
        }
        // Text drawn from 100 with width 200 and 50 after the caret puts it at 250. The lower
        // bound holds it at the box's left edge when its place has scrolled out of view.
        caretX = std::max(box.x, drawn.x + drawn.w - after);
    }
    // Lit for the first 0.55 of each unit of unscaled time.
    bool caretOn = std::fmod(core().time().unscaledTime(), 1.0) < 0.55;
    if (focused_ && caretOn) {
        float h = static_cast<float>(fontSize) * k * 1.1f;
        SDL_FRect caret{caretX + 2.0f * k, r.y + (r.h - h) * 0.5f, std::max(2.0f, 4.0f * k), h};
        UiDraw::RoundedRect(context, caret, caret.w * 0.5f, focusColor, 0.5f);
    }
}

}  // namespace df
