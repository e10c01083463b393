/*
 * Switches SDL's text input on and off for a field and queues text and keys as SDL events. In a
 * browser build, Start, Place and Stop also call the page's Module.textEntry, and skip the call
 * when the page has not set it up. What the page's box receives comes back through the two
 * exported functions at the end, which lead to Type and PressKey. The last area sent is one shared
 * value, so it serves one field at a time.
 */
#include "platform/input/TextEntry.h"

#include <algorithm>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace df {
namespace {

// The area last sent to the page, so an unmoved field sends nothing.
SDL_Rect placed{0, 0, 0, 0};

bool SameArea(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

Uint32 FocusedWindowId() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    return window ? SDL_GetWindowID(window) : 0;
}

}  // namespace

void TextEntry::Start(Keyboard keyboard, const std::string& text, int limit, const SDL_Rect& area) {
    SDL_StartTextInput();
    // Start sends this area itself, so a Place with the same one straight after returns early.
    placed = area;
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.textEntry) {
                Module.textEntry.start($0 ? 'numeric' : 'text', UTF8ToString($1), $2,
                                       [ $3, $4, $5, $6 ]);
            }
        },
        keyboard == Keyboard::Number ? 1 : 0, text.c_str(), limit, area.x, area.y, area.w, area.h);
#else
    (void)keyboard;
    (void)text;
    (void)limit;
#endif
}

void TextEntry::Place(const SDL_Rect& area) {
    if (SameArea(area, placed)) {
        return;
    }
    placed = area;
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.textEntry) {
                Module.textEntry.place([ $0, $1, $2, $3 ]);
            }
        },
        area.x, area.y, area.w, area.h);
#endif
}

void TextEntry::Stop() {
    SDL_StopTextInput();
    placed = SDL_Rect{0, 0, 0, 0};
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.textEntry) {
            Module.textEntry.stop();
        }
    });
#endif
}

void TextEntry::Type(const char* utf8) {
    if (!utf8) {
        return;
    }
    // An event holds a few bytes of text: longer text goes in several, never splitting
    // a character.
    const std::size_t room = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    std::size_t length = std::strlen(utf8);
    std::size_t at = 0;
    while (at < length) {
        std::size_t end = std::min(length, at + room);
        // A byte of the form 10xxxxxx continues a character, so the cut backs up to the
        // character's first byte. With room for 31 bytes, a three-byte character at bytes 30 to 32
        // moves the cut from 31 to 30 and goes whole into the next event.
        while (end < length && end > at && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            --end;
        }
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = FocusedWindowId();
        // The event starts zeroed and at most one byte less than its buffer is copied, so the text
        // stays null-terminated.
        std::memcpy(e.text.text, utf8 + at, end - at);
        SDL_PushEvent(&e);
        at = end;
    }
}

void TextEntry::PressKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = FocusedWindowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }
}

}  // namespace df

#ifdef __EMSCRIPTEN__
// What the page's text box received, handed in by its script.
extern "C" {
EMSCRIPTEN_KEEPALIVE void discfall_type(const char* utf8) {
    df::TextEntry::Type(utf8);
}
EMSCRIPTEN_KEEPALIVE void discfall_press_key(int key) {
    df::TextEntry::PressKey(static_cast<SDL_Keycode>(key));
}
}
#endif
