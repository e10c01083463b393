/*
 * Checks how SDL events turn into the engine's input events, and how a real window opens, draws,
 * pumps and reopens. The WindowInput tests need no display: they build a geometry and an event by
 * hand and look at what Window::Translate returns. The WindowDisplay tests open a window, skip
 * when that fails, put events into SDL's queue and call Window::Pump, then look for the result in
 * the engine's pending input. Pending input stays until the engine steps, so the order of pushes,
 * pumps and steps decides what each check sees.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "assets/Art.h"
#include "platform/input/TextEntry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTestSupport.h"
#include "scenes/DemoTable.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Window and output get the same size, so a window point is also an output pixel and the letterbox
// is the only mapping left to test.
Window::Geometry Geometry(int w, int h) {
    Window::Geometry g;
    g.windowW = g.outputW = w;
    g.windowH = g.outputH = h;
    g.screenSize = {540, 960};
    return g;
}

// SDL_Event is a union, so the coordinates must go into the member that belongs to the type. A
// motion event ignores the button argument.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Only the keycode is filled in; the scancode and modifiers stay zero, so the translation under
// test has to work from the keycode.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(WindowInput, PointerPositionsAreInPlayAreaPixels) {
    struct Case {
        int w, h;      // window
        int x, y;      // window point
        Vector2 play;  // expected play-area point
    };
    // In a 1280x720 window the play area is 405 wide and starts at x = 437, so one output pixel is
    // 540/405 = 4/3 play pixels. The centre gives (640 - 437) * 4/3 = 270.667, and x = 100 gives
    // (100 - 437) * 4/3 = -449.333. Points in a bar are passed on outside the play area, not
    // clamped or dropped.
    const Case cases[] = {
        {540, 960, 270, 480, {270, 480}},
        {540, 960, 0, 0, {0, 0}},
        {1080, 1920, 1080, 1920, {540, 960}},     // twice the size: halved
        {1280, 720, 640, 360, {270.667f, 480}},   // landscape: centre of the box
        {1280, 720, 437, 0, {0, 0}},              // the box's top left corner
        {1280, 720, 100, 360, {-449.333f, 480}},  // in the bar: outside the play area
        {300, 1000, 150, 233, {270, 0}},
    };
    for (const Case& c : cases) {
        auto e = Window::Translate(Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y), Geometry(c.w, c.h));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind, InputEvent::Kind::PointerDown);
        // The expected values are rounded to three decimals, hence the wider tolerance.
        EXPECT_NEAR(e->position.x, c.play.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(e->position.y, c.play.y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST(WindowInput, ButtonsMotionTouchesKeysAndText) {
    Window::Geometry g = Geometry(540, 960);
    EXPECT_EQ(Window::Translate(Mouse(SDL_MOUSEBUTTONUP, 1, 2), g)->kind,
              InputEvent::Kind::PointerUp);
    EXPECT_EQ(Window::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_RIGHT), g)->kind,
              InputEvent::Kind::SecondaryDown);
    // The middle button has no engine event, so the translation comes back empty.
    EXPECT_FALSE(Window::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_MIDDLE), g));
    auto move = Window::Translate(Mouse(SDL_MOUSEMOTION, 30, 40), g);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, InputEvent::Kind::PointerMove);
    EXPECT_NEAR(move->position.x, 30, 1e-3f);
    // Mouse events that SDL makes up from a touch are dropped.
    EXPECT_FALSE(
        Window::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), g));
    // The 0 for the button is only there to reach the last argument.
    EXPECT_FALSE(Window::Translate(Mouse(SDL_MOUSEMOTION, 1, 2, 0, SDL_TOUCH_MOUSEID), g));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.25 * 540 = 135 and 0.5 * 960 = 480.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    auto touch = Window::Translate(finger, g);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->kind, InputEvent::Kind::TouchBegin);
    EXPECT_EQ(touch->fingerId, 7);
    EXPECT_NEAR(touch->position.x, 135, 1e-3f);
    EXPECT_NEAR(touch->position.y, 480, 1e-3f);
    finger.type = SDL_FINGERUP;
    EXPECT_EQ(Window::Translate(finger, g)->kind, InputEvent::Kind::TouchEnd);
    finger.type = SDL_FINGERMOTION;
    EXPECT_EQ(Window::Translate(finger, g)->kind, InputEvent::Kind::TouchMove);

    // The expected text is SDL's name for the key, which is a capital for a letter key.
    const std::pair<SDL_Keycode, const char*> keys[] = {{SDLK_ESCAPE, "Escape"},
                                                        {SDLK_TAB, "Tab"},
                                                        {SDLK_r, "R"},
                                                        {SDLK_RETURN, "Return"},
                                                        {SDLK_BACKSPACE, "Backspace"},
                                                        {SDLK_F11, "F11"},
                                                        {SDLK_AC_BACK, "AC Back"}};
    for (auto [sym, name] : keys) {
        auto down = Window::Translate(Key(SDL_KEYDOWN, sym), g);
        ASSERT_TRUE(down) << name;
        EXPECT_EQ(down->kind, InputEvent::Kind::KeyDown);
        EXPECT_EQ(down->text, name);
        EXPECT_EQ(Input::IsBackKey(down->text), sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) << name;
        EXPECT_EQ(Window::Translate(Key(SDL_KEYUP, sym), g)->kind, InputEvent::Kind::KeyUp);
    }
    // Held keys repeat in SDL; the engine wants one press.
    EXPECT_FALSE(Window::Translate(Key(SDL_KEYDOWN, SDLK_r, 1), g));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event's text is a fixed array, so the copy is bounded by its size and always ends in a
    // null.
    SDL_strlcpy(text.text.text, "hé", sizeof text.text.text);
    auto typed = Window::Translate(text, g);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->kind, InputEvent::Kind::Text);
    EXPECT_EQ(typed->text, "hé");
}

// Needs a display (scripts/test runs an Xvfb server).
TEST(WindowDisplay, OpensDrawsAndReadsBackTheFrame) {
    test::TestEngine t;
    t.Load("Table", DemoTable::Build);
    t.Step();
    Window window;
    std::string error;
    // The skip returns from the test, so everything below can count on an open window.
    if (!window.Open("Discfall test", 540, 960, error)) {
        GTEST_SKIP() << "no display: " << error;
    }
    {
        // The renderer draws through the window's SDL renderer, so its block ends while the window
        // is still open.
        Renderer renderer(window.renderer(), nullptr, Art::Painter());
        renderer.Draw(t.engine());
        std::string path = (t.dir() / "window.png").string();
        // The frame is read back before it is presented, because SDL leaves the back buffer's
        // contents undefined after a present.
        ASSERT_TRUE(Screenshot::Save(window.renderer(), path, error)) << error;
        renderer.Present();
        SDL_Surface* image = IMG_Load(path.c_str());
        ASSERT_NE(image, nullptr);
        int w = 0;
        int h = 0;
        // The real output size is asked for, since a window manager or a dense display may give
        // another size than 540x960.
        SDL_GetRendererOutputSize(window.renderer(), &w, &h);
        EXPECT_EQ(image->w, w);
        EXPECT_EQ(image->h, h);
        SDL_FreeSurface(image);
        EXPECT_EQ(renderer.viewport().h, h);
    }
    // Events pumped from the window reach the engine's input queue.
    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    // Mouse leaves the window ID at 0, while a real click names the window it belongs to.
    e.button.windowID = SDL_GetWindowID(window.sdlWindow());
    SDL_PushEvent(&e);
    window.Pump(t.engine());
    bool pressed = false;
    // Opening a window can queue events of its own, so the press is searched for, not expected to
    // stand alone.
    for (const InputEvent& ev : t.engine().input().Pending()) {
        pressed = pressed || ev.kind == InputEvent::Kind::PointerDown;
    }
    EXPECT_TRUE(pressed);
    // While a recording plays, the real pointer is dropped but closing still quits.
    t.Step();
    // The step before this used up the first press, so an empty queue below means that the second
    // one was dropped.
    window.SetPlayerInput(false);
    SDL_PushEvent(&e);
    window.Pump(t.engine());
    EXPECT_TRUE(t.engine().input().Pending().empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.Pump(t.engine());
    EXPECT_TRUE(t.engine().quitRequested());
}

// Needs a display. The window comes back where it was left, full screen
// included, and reports its windowed size and position while it fills the display.
TEST(WindowDisplay, ReopensWhereItWasLeftAndRemembersTheWindowedSizeWhileFullScreen) {
    // The size differs from the 540x960 handed to Reopen, so falling back to that size would fail
    // the checks.
    WindowPlacement left;
    left.x = 40;
    left.y = 30;
    left.width = 600;
    left.height = 800;
    left.positioned = true;
    for (bool fullscreen : {false, true}) {
        left.fullscreen = fullscreen;
        Window window;
        std::string error;
        if (!window.Reopen("Discfall test", left, 540, 960, error)) {
            GTEST_SKIP() << "no display: " << error;
        }
        // SDL's desktop full-screen flag contains this bit, so the test holds for both kinds of
        // full screen.
        const bool fills = (SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
        EXPECT_EQ(fills, fullscreen);
        WindowPlacement now = window.placement();
        EXPECT_EQ(now.fullscreen, fullscreen);
        EXPECT_EQ(now.width, 600) << "fullscreen=" << fullscreen;
        EXPECT_EQ(now.height, 800) << "fullscreen=" << fullscreen;
        if (!fullscreen) {
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window.sdlWindow(), &w, &h);
            EXPECT_EQ(w, 600);
            EXPECT_EQ(h, 800);
            EXPECT_EQ(now.x, 40);
            EXPECT_EQ(now.y, 30);
            window.ToggleFullscreen();
            EXPECT_TRUE(window.placement().fullscreen);
            EXPECT_EQ(window.placement().width, 600) << "the windowed size is kept";
        }
    }
}

// Needs a display. What the browser page's text box hands back (typed text longer than one
// SDL event holds, a deletion, the keyboard's done key) reaches a focused field through the
// window as a hardware keyboard's text and keys would.
TEST(WindowDisplay, TextAndKeysFromThePageReachTheFocusedField) {
    test::UiScene ui;
    auto* field = ui.Add<InputField>("Name", {540, 960}, {600, 120});
    Window window;
    std::string error;
    if (!window.Open("Discfall test", 540, 960, error)) {
        GTEST_SKIP() << "no display: " << error;
    }
    ui.Click({540, 960});
    ASSERT_TRUE(field->isFocused());
    // The ASCII part is 30 bytes and an SDL text event holds 31 plus the null, so a plain cut at
    // 31 would split the two bytes of the next character.
    const std::string typed =
        "Windmill Way, the long lanes: \u00c6\u00d8\u00c5 \u00e9t\u00e9 \u2014 par";
    TextEntry::Type(typed.c_str());
    TextEntry::PressKey(SDLK_BACKSPACE);
    TextEntry::PressKey(SDLK_RETURN);
    window.Pump(ui.engine());
    std::string texts;
    std::vector<std::string> keys;
    for (const InputEvent& e : ui.engine().input().Pending()) {
        if (e.kind == InputEvent::Kind::Text) {
            ASSERT_FALSE(e.text.empty());
            // UTF-8 continuation bytes have the form 10xxxxxx, so a piece starting with one was
            // cut inside a character.
            EXPECT_NE(static_cast<unsigned char>(e.text[0]) & 0xC0, 0x80) << "split in a character";
            texts += e.text;
        } else if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
            keys.push_back((e.kind == InputEvent::Kind::KeyDown ? "down " : "up ") + e.text);
        }
    }
    EXPECT_EQ(texts, typed);
    EXPECT_EQ(keys, (std::vector<std::string>{"down Backspace", "up Backspace", "down Return",
                                              "up Return"}));
    ui.Step();
    // The last character is a one-byte "r", so the Backspace takes one byte. Had the Backspace
    // come before the text, the "r" would still be there.
    EXPECT_EQ(field->text(), typed.substr(0, typed.size() - 1));
    EXPECT_FALSE(field->isFocused()) << "the done key ends editing";
}

}  // namespace
}  // namespace df
