/*
 * Checks how queued pointer, touch and key events turn into one frame's input state, and how such
 * events travel through a line-based script. The state tests push events first and then call
 * Sample, which folds whatever is queued into the answers the getters give until the next Sample.
 * The script tests go through text: Parse yields entries of a frame number and an event, and
 * Format writes lines that Parse has to read back unchanged. Failures come back as an empty result
 * with the reason in the error string. The file tests add Load and InputRecorder, working mainly
 * in a temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using Kind = InputEvent::Kind;

// Builds pointer and touch events alike; the finger id matters just for the touch kinds, so the
// mouse tests leave it at 0.
InputEvent At(Kind kind, float x, float y, int finger = 0) {
    InputEvent e;
    e.kind = kind;
    e.position = {x, y};
    e.fingerId = finger;
    return e;
}

// Serves key and text events, since both carry their payload in the text field.
InputEvent Key(Kind kind, const std::string& name) {
    InputEvent e;
    e.kind = kind;
    e.text = name;
    return e;
}

TEST(InputState, PressAndReleaseInOneFrameAreBothSeen) {
    Input input;
    input.Push(At(Kind::PointerDown, 5, 6));
    // Both events are queued before a single Sample, so the click begins and ends within one
    // frame. A state that kept just the last event would lose the press.
    input.Push(At(Kind::PointerUp, 7, 8));
    input.Sample();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // The held state is the one after the last event, while the down and up answers report edges
    // that occurred during the frame.
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vector2(7, 8));
    // A Sample with nothing queued starts a new frame, which must clear both edges.
    input.Sample();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(InputState, HeldButtonGoesDownOnlyOnce) {
    Input input;
    input.Push(At(Kind::PointerDown, 1, 1));
    input.Sample();
    // The move gives the second frame an event of its own, so the test also shows that pointer
    // activity does not raise the down edge again while the button is held.
    input.Push(At(Kind::PointerMove, 2, 2));
    input.Sample();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
}

TEST(InputState, FirstTouchDrivesThePrimaryPointerAndKeepsItsPhase) {
    Input input;
    // Finger ids 4 and 9 are deliberately not list positions: GetTouch takes an index in order of
    // arrival, and fingerId tells which finger is there.
    input.Push(At(Kind::TouchBegin, 10, 20, 4));
    input.Push(At(Kind::TouchBegin, 50, 60, 9));
    input.Sample();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vector2(10, 20)) << "the second finger moves nothing";

    input.Push(At(Kind::TouchMove, 12, 22, 4));
    input.Sample();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Finger 9 sent no event this frame, so its phase has to fall from Began to Stationary without
    // one.
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    input.Push(At(Kind::TouchEnd, 13, 23, 4));
    input.Sample();
    // A lifted finger stays in the list for the frame in which it ends, so that readers can see
    // Ended. The next Sample drops it, leaving finger 9 alone.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.Sample();
    EXPECT_EQ(input.touchCount(), 1);
}

// Hover effects follow the pointer only while it is there: a mouse stays, a lifted finger goes.
TEST(InputState, APointerIsPresentWhileAMouseIsThereOrAFingerTouches) {
    Input input;
    EXPECT_FALSE(input.pointerPresent()) << "nothing has pointed yet";
    input.Push(At(Kind::PointerMove, 3, 4));
    input.Sample();
    EXPECT_TRUE(input.pointerPresent());
    input.Push(At(Kind::PointerDown, 3, 4));
    input.Push(At(Kind::PointerUp, 3, 4));
    input.Sample();
    EXPECT_TRUE(input.pointerPresent()) << "a released mouse still points";
    input.Push(At(Kind::TouchBegin, 10, 20, 4));
    input.Sample();
    // The second finger must not take over as primary pointer. Once finger 4 lifts, no pointer is
    // present although finger 9 is still down, and the position stays at finger 4's last place,
    // (12, 22).
    input.Push(At(Kind::TouchBegin, 50, 60, 9));
    input.Push(At(Kind::TouchMove, 12, 22, 4));
    input.Sample();
    EXPECT_TRUE(input.pointerPresent());
    input.Push(At(Kind::TouchEnd, 12, 22, 4));
    input.Sample();
    EXPECT_FALSE(input.pointerPresent()) << "the first finger lifted, the second still down";
    EXPECT_EQ(input.mousePosition(), Vector2(12, 22));
}

TEST(InputState, KeysGoDownAndUpByName) {
    Input input;
    input.Push(Key(Kind::KeyDown, "Tab"));
    input.Push(Key(Kind::KeyUp, "Tab"));
    input.Sample();
    EXPECT_TRUE(input.GetKeyDown("Tab"));
    EXPECT_TRUE(input.GetKeyUp("Tab"));
    // Down and up in the same frame leave the key not held, just as with the mouse button.
    EXPECT_FALSE(input.GetKey("Tab"));
    EXPECT_FALSE(input.GetKeyDown("Escape"));
}

TEST(InputState, EscapeAndThePhonesBackKeyAreBackAndActOncePerPress) {
    struct Case {
        const char* key;
        bool back;
    };
    // Names are matched exactly, case included: "Escape" means back and "escape" does not.
    const Case cases[] = {
        {"Escape", true}, {"AC Back", true}, {"Backspace", false},
        {"Tab", false},   {"escape", false},
    };
    for (const Case& c : cases) {
        Input input;
        input.Push(Key(Kind::KeyDown, c.key));
        input.Sample();
        EXPECT_EQ(input.GetBackDown(), c.back) << c.key;
        // TakeBack returns whether there was a press to take and uses it up, so the second call
        // and GetBackDown both read false. backWentDown ignores the taking and reports the press
        // for the rest of the frame.
        EXPECT_EQ(input.TakeBack(), c.back) << c.key;
        EXPECT_FALSE(input.GetBackDown()) << c.key << ": taken, so no one else acts on it";
        EXPECT_FALSE(input.TakeBack()) << c.key;
        EXPECT_EQ(input.backWentDown(), c.back) << c.key;
        // No KeyUp was pushed, so the key is still held here; a new frame alone must not count as
        // a new press.
        input.Sample();
        EXPECT_FALSE(input.backWentDown()) << c.key << ": a held key is one press";
    }
}

TEST(InputState, BackUnderAnOverlayReachesOnlyTheOverlay) {
    Input input;
    // Blocking hides the press from GetBackDown and TakeBack, which game code asks, while
    // backWentDown still shows it to whoever put up the block.
    input.SetBlocked(true);
    input.Push(Key(Kind::KeyDown, "Escape"));
    input.Sample();
    EXPECT_FALSE(input.GetBackDown());
    EXPECT_FALSE(input.TakeBack());
    EXPECT_TRUE(input.backWentDown());
}

TEST(InputState, BlockedInputReadsAsNothing) {
    Input input;
    input.SetBlocked(true);
    input.Push(At(Kind::PointerDown, 1, 1));
    input.Sample();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.SampledEvents().size(), 1u) << "an overlay can still read the raw events";
}

TEST(InputScriptFormat, ParsesEveryKindOfLine) {
    std::string error;
    auto script = InputScript::Parse(
        "# a comment\n"
        "0 down 270 480\n"
        "\n"
        "3 move 271.5 500\r\n"
        "3 up 272 510\n"
        "4 touch-begin 2 100 200\n"
        "5 key-down Escape\n"
        "6 text \"Ann \\\"the\\\" best\"\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->entries();
    // Eight lines give six entries, because the comment and the blank line add none. Two entries
    // share frame 3, so equal frame numbers are accepted.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[1].frame, 3);
    // This line ends in a carriage return and a newline; the return must not become part of the
    // second coordinate.
    EXPECT_EQ(e[1].event.position, Vector2(271.5f, 500));
    // For touches the finger id comes before the coordinates: "2 100 200" is finger 2 at (100,
    // 200).
    EXPECT_EQ(e[3].event.fingerId, 2);
    EXPECT_EQ(e[4].event.text, "Escape");
    EXPECT_EQ(e[5].event.text, "Ann \"the\" best");
}

TEST(InputScriptFormat, BadLinesNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"x down 1 2", "1: expected a frame number, got 'x'"},
        {"1 jump 1 2", "1: unknown event 'jump'"},
        {"1 down 1", "1: down takes 2 values"},
        {"1 down 1 two", "1: bad coordinates (finite numbers up to 1000000 pixels)"},
        {"0 down 1 1\n1 move inf 2", "2: bad coordinates (finite numbers up to 1000000 pixels)"},
        {"1 move nan 2", "1: bad coordinates (finite numbers up to 1000000 pixels)"},
        {"1 up 1 -1e7", "1: bad coordinates (finite numbers up to 1000000 pixels)"},
        {"1 touch-move 1 5 1e39", "1: bad coordinates (finite numbers up to 1000000 pixels)"},
        {"1 key-up \"Left", "1: key-up takes one name, quoted or not"},
        {"# ok\n5 up 1 1\n4 up 1 1", "3: frame 4 comes before the frame of the line above"},
        {"1 text unquoted", "1: text needs one quoted string"},
        {"1 touch-begin a 1 2", "1: bad finger id 'a'"},
        {"-1 up 1 1", "1: expected a frame number, got '-1'"},
        {"1 key-down", "1: key-down needs a key name"},
        {"1 key-up   ", "1: key-up needs a key name"},
        {"99999999999999999999 up 1 1", "1: expected a frame number, got '99999999999999999999'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputScriptFormat, FormattedLinesParseBackToTheSameEvents) {
    // The text holds quotes and a line break. Format has to escape them, or the event would spill
    // onto a second script line.
    InputEvent typed = Key(Kind::Text, "a \"q\"\nb");
    // 0.1f has no exact binary value, and the check below compares with ==, so Format must write
    // enough digits to restore the very same float.
    InputEvent touch = At(Kind::TouchMove, 0.1f, 959.25f, 3);
    // Key names with a space, as a window reports the phone's back key.
    InputEvent back = Key(Kind::KeyDown, "AC Back");
    InputEvent enter = Key(Kind::KeyUp, "Keypad Enter");
    // Format returns a line without its line break, so the breaks are added here. The frames rise
    // from 12 to 15 because Parse refuses a frame lower than the one before it.
    std::string text = InputScript::Format(12, typed) + "\n" + InputScript::Format(13, touch) +
                       "\n" + InputScript::Format(14, back) + "\n" + InputScript::Format(15, enter);
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->entries().size(), 4u);
    EXPECT_EQ(script->entries()[0].event.text, typed.text);
    EXPECT_EQ(script->entries()[1].event.position.x, 0.1f);
    EXPECT_EQ(script->entries()[1].event.fingerId, 3);
    EXPECT_EQ(script->entries()[2].event.kind, Kind::KeyDown);
    EXPECT_EQ(script->entries()[2].event.text, "AC Back");
    EXPECT_EQ(script->entries()[3].event.kind, Kind::KeyUp);
    EXPECT_EQ(script->entries()[3].event.text, "Keypad Enter");
}

// SDL names the quote, hash and backslash keys by those characters.
TEST(InputScriptFormat, EveryKeyNameReplaysAsRecorded) {
    std::string text;
    // The awkward names are those that look like script syntax. "#" must not start a comment after
    // key-down, and a name that itself begins and ends with quotes must come back with them
    // instead of being unwrapped.
    const std::string names[] = {"Escape", "Left Shift", "\"", "#", "\\", "\"quoted\""};
    std::int64_t frame = 0;
    for (const std::string& name : names) {
        text += InputScript::Format(frame++, Key(Kind::KeyDown, name)) + "\n";
        text += InputScript::Format(frame++, Key(Kind::KeyUp, name)) + "\n";
    }
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error << "\n" << text;
    // Each name was written as a down and an up, so name i sits at entries 2i and 2i + 1; "#" at
    // index 3, for example, is entries 6 and 7.
    ASSERT_EQ(script->entries().size(), 2 * std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(script->entries()[2 * i].event.text, names[i]);
        EXPECT_EQ(script->entries()[2 * i + 1].event.kind, Kind::KeyUp);
    }
    // A name with a space needs no quotes, so the recorded line stays plain.
    EXPECT_EQ(InputScript::Format(3, Key(Kind::KeyDown, "Left Shift")), "3 key-down Left Shift");
}

// A 20 MB word in a bad line used to come back as a 20 MB error line.
TEST(InputScriptFormat, ErrorsQuoteAShortPieceOfTheInput) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse("1 " + std::string(20'000'000, 'j') + " 1 2", error));
    // The quoted piece is cut to 40 characters and followed by three dots.
    EXPECT_EQ(error, "1: unknown event '" + std::string(40, 'j') + "...'");
}

TEST(InputScriptFile, RefusesWhatIsNotAScriptFile) {
    test::TempDir dir;
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
    // Load has to refuse it without waiting.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    {
        std::ofstream big(dir.path() / "big.txt");
        // Seeking to the limit and writing one byte gives a file of 16777216 + 1 bytes, just over
        // what is allowed, without writing 16 MB of data. The enclosing block closes the stream,
        // so the size is final before Load looks.
        big.seekp(static_cast<std::streamoff>(InputScript::kMaxBytes));
        big << "\n";
    }
    struct Case {
        std::filesystem::path path;
        const char* error;
    };
    const Case cases[] = {
        {dir.path(), "is a folder, not a file"},
        {dir.path() / "fifo", "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir.path() / "big.txt", "is 16777217 bytes; at most 16777216 are read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.path, error)) << c.path;
        // Load puts the path in front of the reason, so the message can be shown as it is.
        EXPECT_EQ(error, c.path.string() + ": " + c.error);
    }
}

TEST(InputScriptFile, RecordingReachesItsPathWhenFinished) {
    test::TempDir dir;
    const std::filesystem::path path = dir.path() / "session.txt";
    InputRecorder recorder(path);
    ASSERT_TRUE(recorder.ok()) << recorder.error();
    recorder.Record(0, At(Kind::PointerDown, 10, 20));
    recorder.Record(4, Key(Kind::KeyDown, "Left Shift"));
    // Nothing may appear at the target path while recording is under way; the file shows up there
    // once Finish has run.
    EXPECT_FALSE(std::filesystem::exists(path));
    // Finish returns an optional error, so an empty one means success.
    EXPECT_EQ(recorder.Finish(), std::nullopt);
    std::string error;
    auto script = InputScript::Load(path, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->entries().size(), 2u);
    EXPECT_EQ(script->entries()[1].event.text, "Left Shift");
}

}  // namespace
}  // namespace df
