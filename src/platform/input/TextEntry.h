#pragma once

#include <SDL.h>

#include <string>

namespace df {

// Text input for one field at a time: SDL's text input and, in the browser, the
// page's hidden text box laid over the field, whose focus raises a phone's
// keyboard. What the page's box receives comes back as SDL events, through
// Type and PressKey, so the game reads it as it reads a hardware keyboard.
class TextEntry {
  public:
    enum class Keyboard { Text, Number };

    /// Starts text input for a field holding `text` at `area` (renderer output pixels; empty
    /// when unknown), which takes at most `limit` characters (0: no limit). A phone shows
    /// `keyboard`. Called by the field that gains the focus; needs SDL's video.
    static void Start(Keyboard keyboard, const std::string& text, int limit, const SDL_Rect& area);

    /// Moves the page's box to the field's `area` (renderer output pixels) while it edits;
    /// nothing is sent when the area is the one sent last. Called once a drawn frame.
    static void Place(const SDL_Rect& area);

    /// Ends text input and lets go of the page's box. Needs SDL's video.
    static void Stop();

    /// Queues `utf8` as typed text (SDL_TEXTINPUT events, split at character boundaries).
    /// The page calls it with what its box received.
    static void Type(const char* utf8);

    /// Queues a press and release of the key `key` (an SDL key code) for the focused window.
    static void PressKey(SDL_Keycode key);
};

}  // namespace df
