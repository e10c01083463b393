/*
 * Drives a slider, a text field and a dropdown through simulated pointer and key input in a UI
 * scene, then checks their state and what their listeners were told. Each fixture builds one
 * widget and records its notifications in order, so a test can check both the values and how many
 * were sent. Down, Move, Up, Type and Key are followed by a Step before the result is read, and
 * several of them before one Step share a frame. Results of Click are read straight away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/DropdownList.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestSupport.h"

namespace df {
namespace {

using test::UiScene;

// Track from x 240 to 840 canvas units, at y 900.
class WidgetSlider : public testing::Test {
  protected:
    // The value starts at 0, the left end of the track, which the tests below count on.
    void SetUp() override {
        slider = ui.Add<Slider>("Break", {540, 900}, {600, 80});
        slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
    }
    UiScene ui;
    Slider* slider = nullptr;
    std::vector<float> seen;
};

// The value is the pointer's share of the track's width: x 690 gives (690 - 240) / 600 = 0.75.
// Height stops mattering once the drag has begun, so y 600 still counts.
TEST_F(WidgetSlider, DragSetsTheValueAndReportsEachChange) {
    ui.Down({240, 900});
    ui.Step();
    EXPECT_TRUE(slider->dragging());
    ui.Move({540, 930});  // a little off the track still drags
    ui.Step();
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4);
    ui.Move({690, 600});
    ui.Step();
    ui.Up({690, 600});
    ui.Step();
    EXPECT_FALSE(slider->dragging());
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    // Pressing at x 240 asks for 0, which the slider already holds, so just the moves to 0.5 and
    // 0.75 are reported.
    ASSERT_EQ(seen.size(), 2u) << "the press at the start changed nothing";
    EXPECT_NEAR(seen.back(), 0.75f, 1e-4);
    ui.Move({840, 900});
    ui.Step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4) << "moving after release does nothing";
}

TEST_F(WidgetSlider, DragPastTheEndsClampsToTheRange) {
    ui.Down({500, 900});
    ui.Step();
    ui.Move({2000, 900});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ui.Move({-500, 900});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// A drag belongs to the widget where the press began; crossing the track with the pointer already
// down does not start one.
TEST_F(WidgetSlider, PressElsewhereThenSlidingAcrossChangesNothing) {
    ui.Down({540, 200});
    ui.Step();
    ui.Move({700, 900});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(seen.empty());
}

// The second 0.5 is no change and is not reported; 7 is clamped to 1 before listeners hear of it.
// SetValueWithoutNotify moves the value and leaves the record at two entries.
TEST_F(WidgetSlider, ValueFromCodeIsClampedAndNotifiesOnlyOnChange) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetSlider, WholeNumbersInAPlayerCountRange) {
    slider->minValue = 1;
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    // The range is set through plain fields after the slider was made with 0, so a frame has to
    // run before the value is read as 1.
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "pulled into the range";
    // Press and release arrive in the same frame and must still set the value; 3.05 is then
    // rounded to 3.
    ui.Down({540 + 110, 900});  // 0.6833 of the way: 3.05
    ui.Up({540 + 110, 900});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

// A click at x 700 would otherwise give about 0.77, so a value still at 0 shows that the click was
// ignored.
TEST_F(WidgetSlider, HiddenOrLockedSliderDoesNotMove) {
    slider->interactable = false;
    ui.Click({700, 900});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->interactable = true;
    slider->gameObject()->SetActive(false);
    ui.Click({700, 900});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// Keeps two records apart: changes for edits to the text, ends for the text at the moment editing
// stops.
class WidgetInputField : public testing::Test {
  protected:
    void SetUp() override {
        field = ui.Add<InputField>("Name", at, {600, 120});
        field->placeholder = "Player name";
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }
    UiScene ui;
    Vector2 at{540, 1200};
    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(WidgetInputField, TypingEditsBackspaceDeletesReturnEnds) {
    ui.Click(at);
    EXPECT_TRUE(field->isFocused());
    // Two pieces typed before one Step are joined into a single change, which is why the record
    // holds "Ann" and never "An" first.
    ui.Type("An");
    ui.Type("n");
    ui.Step();
    EXPECT_EQ(field->text(), "Ann");
    ui.Key("Backspace");
    ui.Step();
    EXPECT_EQ(field->text(), "An");
    ui.Key("Return");
    ui.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "An"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"An"}));
    ui.Type("x");
    ui.Step();
    EXPECT_EQ(field->text(), "An") << "no typing after editing ended";
}

TEST_F(WidgetInputField, TypingIsIgnoredUntilTheFieldIsPressed) {
    ui.Type("Bob");
    ui.Step();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(changes.empty());
}

// Losing focus to a press elsewhere reports the final text just as Return does.
TEST_F(WidgetInputField, PressElsewhereEndsEditing) {
    ui.Click(at);
    ui.Type("Zoë");
    ui.Step();
    ui.Click({540, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoë"}));
}

// The ë takes two bytes in UTF-8, and one Backspace must remove both, or a broken character would
// be left behind.
TEST_F(WidgetInputField, BackspaceRemovesAWholeCharacter) {
    field->SetText("Zoë");
    ui.Click(at);
    ui.Key("Backspace");
    ui.Step();
    EXPECT_EQ(field->text(), "Zo");
    ui.Key("Backspace");
    ui.Key("Backspace");
    ui.Step();  // two presses in one frame are two presses
    EXPECT_EQ(field->text(), "");
}

// However fast the keys come, each counts, in the order it came.
TEST_F(WidgetInputField, EveryKeyOfAFrameCountsInOrder) {
    // Step by step the text goes ab, a, ac, a, empty, xyz. Handling all typed text before the
    // keys, or the reverse, would give another result.
    ui.Click(at);
    ui.Type("ab");
    ui.Key("Backspace");
    ui.Type("c");
    ui.Key("Backspace");
    ui.Key("Backspace");
    ui.Type("xyz");
    ui.Step();
    EXPECT_EQ(field->text(), "xyz");
    EXPECT_EQ(changes, (std::vector<std::string>{"xyz"})) << "one change a frame";
    // Return ends editing in the middle of the frame: the 1 before it is kept and the 2 after it
    // is dropped.
    ui.Type("1");
    ui.Key("Return");
    ui.Type("2");
    ui.Step();
    EXPECT_EQ(field->text(), "xyz1") << "what comes after Return is not typed into the field";
    EXPECT_EQ(ends, (std::vector<std::string>{"xyz1"}));
}

TEST_F(WidgetInputField, TheCaretMovesWithHomeEndAndArrowsAndTypingGoesInThere) {
    field->SetText("Zoë");
    ui.Click(at);
    // The caret is compared with the size in bytes, which is 4 for "Zoë", not with the number of
    // characters.
    EXPECT_EQ(field->caret(), field->text().size()) << "editing starts at the end";
    struct Step {
        std::vector<std::string> keys;
        const char* typed;
        const char* text;
    };
    // Each row starts from the text and caret the row before it left, so rows cannot be reordered
    // or removed alone. After "AZoë!", two Lefts pass the ! and the whole ë, and the dash lands
    // before the ë. The last two rows press past either end, where Left, Backspace, Right and
    // Delete must do nothing.
    const Step steps[] = {
        {{"Home"}, "A", "AZoë"},
        {{"End"}, "!", "AZoë!"},
        {{"Left", "Left"}, "-", "AZo-ë!"},
        {{"Right"}, "+", "AZo-ë+!"},
        {{"Home", "Delete"}, "", "Zo-ë+!"},
        {{"End", "Left", "Backspace"}, "", "Zo-ë!"},
        {{"Left", "Backspace"}, "", "Zoë!"},
        {{"Home", "Left", "Backspace"}, "_", "_Zoë!"},
        {{"End", "Right", "Delete"}, "", "_Zoë!"},
    };
    for (const Step& step : steps) {
        for (const std::string& key : step.keys) {
            ui.Key(key);
        }
        if (*step.typed) {
            ui.Type(step.typed);
        }
        ui.Step();
        EXPECT_EQ(field->text(), step.text);
    }
}

// Typing or deleting uses up the selection, while Home and End drop it and move the caret. So End
// then Backspace takes just one letter, "Ann" to "An".
TEST_F(WidgetInputField, ControlASelectsAllAndTheNextTypingOrDeletingReplacesIt) {
    struct Case {
        const char* what;
        std::vector<std::string> after;  // a key, or "=text" typed
        const char* text;
    };
    const Case cases[] = {
        {"typing replaces", {"=Bo"}, "Bo"},
        {"Backspace clears", {"Backspace"}, ""},
        {"Delete clears", {"Delete"}, ""},
        {"Home drops the selection", {"Home", "=x"}, "xAnn"},
        {"End drops the selection", {"End", "Backspace"}, "An"},
    };
    for (const Case& c : cases) {
        field->SetText("Ann");
        ui.Click(at);
        // Ctrl pressed and released within the same frame as the A.
        ui.Push(InputEvent::Kind::KeyDown, {}, 0, "Left Ctrl");
        ui.Key("A");
        ui.Push(InputEvent::Kind::KeyUp, {}, 0, "Left Ctrl");
        ui.Step();
        EXPECT_TRUE(field->allSelected()) << c.what;
        EXPECT_EQ(field->text(), "Ann") << "Ctrl+A types no \"a\": " << c.what;
        for (const std::string& step : c.after) {
            if (step[0] == '=') {
                ui.Type(step.substr(1));
            } else {
                ui.Key(step);
            }
            ui.Step();
        }
        EXPECT_EQ(field->text(), c.text) << c.what;
        EXPECT_FALSE(field->allSelected()) << c.what;
        // Return ends editing so that the next case's click starts a fresh edit with the caret at
        // the end.
        ui.Key("Return");
        ui.Step();
    }
    // A held Ctrl from an earlier frame selects too; A alone is just a key.
    field->SetText("Ann");
    ui.Click(at);
    ui.Key("A");
    ui.Step();
    EXPECT_FALSE(field->allSelected());
    ui.Push(InputEvent::Kind::KeyDown, {}, 0, "Right Ctrl");
    ui.Step();
    ui.Key("A");
    ui.Step();
    EXPECT_TRUE(field->allSelected());
}

// The kept text "éüa" is three characters but five bytes; a byte limit would have stopped inside
// the ü.
TEST_F(WidgetInputField, CharacterLimitCountsCharactersNotBytes) {
    field->characterLimit = 3;
    ui.Click(at);
    ui.Type("éüabc");
    ui.Step();
    EXPECT_EQ(field->text(), "éüa");
    EXPECT_EQ(changes.size(), 1u) << "one frame of typing is one change";
}

TEST_F(WidgetInputField, IntegerFieldKeepsOnlyANumber) {
    field->contentType = InputField::ContentType::IntegerNumber;
    ui.Click(at);
    // The leading minus and the digits stay; the letter, the later minus and the tab are dropped.
    // SetText goes through the same filter, so "3x" becomes "3".
    ui.Type("-4a2-\t");
    ui.Step();
    EXPECT_EQ(field->text(), "-42");
    field->SetText("3x");
    EXPECT_EQ(field->text(), "3");
}

// Setting the same text again is silent, and so is SetTextWithoutNotify, though it does replace
// the text.
TEST_F(WidgetInputField, SetTextNotifiesOnlyWhenTheTextChanges) {
    field->SetText("Par");
    field->SetText("Par");
    field->SetTextWithoutNotify("Quiet");
    EXPECT_EQ(changes, (std::vector<std::string>{"Par"}));
    EXPECT_EQ(field->text(), "Quiet");
}

// The button sits under the place where option 1 opens, so a click that leaks through the list
// shows up in behindClicks.
class WidgetDropdown : public testing::Test {
  protected:
    void SetUp() override {
        behind = ui.Add<Button>("Behind", {540, 1160}, {600, 100});
        behind->onClick.AddListener([this] { ++behindClicks; });
        dropdown = ui.Add<Dropdown>("HoleCount", header, {600, 120});
        dropdown->options = {"9 holes", "18 holes"};
        dropdown->onValueChanged.AddListener([this](int v) { seen.push_back(v); });
    }
    // Option i of the open list, in canvas units (the list opens below).
    Vector2 Option(int i) {
        // ItemRect is in screen pixels with y growing downward, while clicks use canvas units with
        // y growing upward at twice the scale. A centre at (270, 380) becomes (540, 1160).
        UiRect r = dropdown->ItemRect(i);
        Vector2 c = r.center();
        return {c.x * 2.0f, 1920.0f - c.y * 2.0f};
    }
    UiScene ui;
    Vector2 header{540, 1400};
    Button* behind = nullptr;
    int behindClicks = 0;
    Dropdown* dropdown = nullptr;
    std::vector<int> seen;
};

TEST_F(WidgetDropdown, ChoosingAnOptionChangesTheIndexAndCloses) {
    ui.Click(header);
    ASSERT_TRUE(dropdown->isExpanded());
    // Screen y grows downward, so a larger y than the header's bottom edge means lower on the
    // screen.
    EXPECT_GT(dropdown->ItemRect(0).y, dropdown->screenRect().yMax()) << "opens below";
    ui.Click(Option(1));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(behindClicks, 0) << "option 1 lies over the button; the list took the click";
}

// Option 0 is already chosen, so picking it closes the list and reports nothing.
TEST_F(WidgetDropdown, ChoosingTheSameOptionClosesWithoutNotifying) {
    ui.Click(header);
    ui.Click(Option(0));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_TRUE(seen.empty());
}

TEST_F(WidgetDropdown, ClickOutsideTheOpenListOnlyClosesIt) {
    ui.Click(header);
    ui.Click({540, 300});
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    ui.Click(header);
    ui.Click(header);
    EXPECT_FALSE(dropdown->isExpanded()) << "the header toggles";
}

// The back action hangs on the button's object, apart from the dropdown. The first Escape is used
// up by the open list and does not reach it; the second does.
TEST_F(WidgetDropdown, BackClosesTheOpenListBeforeThePanelBeneath) {
    int panelBacks = 0;
    BackAction::Call(behind->gameObject(), [&panelBacks] { ++panelBacks; });
    ui.Click(header);
    ASSERT_TRUE(dropdown->isExpanded());
    ui.Key("Escape");
    ui.Step();
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(panelBacks, 0);
    ui.Key("Escape");
    ui.Step();
    EXPECT_EQ(panelBacks, 1) << "closed, the list no longer answers back";
}

// The same empty point is tested before and after opening, so the open list alone accounts for the
// difference.
TEST_F(WidgetDropdown, WhileOpenTheWholeScreenCountsAsInterface) {
    ui.Move({540, 300});
    ui.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(ui.scene()));
    ui.Click(header);
    ui.Move({540, 300});
    ui.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(ui.scene()));
}

TEST_F(WidgetDropdown, OpensAboveWhenThereIsNoRoomBelow) {
    auto* rt = dropdown->gameObject()->GetComponent<RectTransform>();
    // The 120-unit header now spans y 40 to 160, leaving 40 units beneath it, too little for the
    // list.
    rt->anchoredPosition = {540, 100};
    ui.Click({540, 100});
    ASSERT_TRUE(dropdown->isExpanded());
    // Option 1 is the last one, and its lower edge may touch the header's top; the small tolerance
    // absorbs float rounding.
    EXPECT_LT(dropdown->ItemRect(1).yMax(), dropdown->screenRect().y + 1e-3);
    ui.Click(Option(1));
    EXPECT_EQ(dropdown->value(), 1);
}

// With two options the valid indexes are 0 and 1, so 5 becomes 1 and -2 becomes 0. Both alter the
// value, so both are reported.
TEST_F(WidgetDropdown, ValueFromCodeIsClampedToTheOptions) {
    dropdown->SetValue(5);
    EXPECT_EQ(dropdown->value(), 1);
    dropdown->SetValue(-2);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(WidgetDropdown, OpenListCoversWidgetsMadeAfterIt) {
    // The position is asked for while the list is closed, so ItemRect must already give the place
    // where option 1 will open.
    auto* later = ui.Add<Button>("Later", Option(1), {600, 100});
    int laterClicks = 0;
    later->onClick.AddListener([&] { ++laterClicks; });
    ui.Click(header);
    std::vector<GameObject*> order = EventSystem::DrawOrder(ui.scene());
    ASSERT_FALSE(order.empty());
    EXPECT_NE(order.back()->GetComponent<DropdownList>(), nullptr) << "drawn last";
    ui.Click(Option(1));
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(laterClicks, 0);
}

// A list left behind would go on claiming the whole screen as interface, so both the component
// count and the pointer check matter.
TEST_F(WidgetDropdown, DestroyingAnOpenDropdownTakesItsListAlong) {
    ui.Click(header);
    ui.scene().Destroy(dropdown->gameObject());
    ui.Step(2);
    EXPECT_EQ(ui.scene().CountComponents<DropdownList>(), 0u);
    ui.Move({540, 300});
    ui.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(ui.scene()));
}

// Hiding must close the list for good: showing the dropdown again does not bring it back expanded.
TEST_F(WidgetDropdown, HidingTheDropdownClosesItsList) {
    ui.Click(header);
    dropdown->gameObject()->SetActive(false);
    ui.Move({540, 300});
    ui.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(ui.scene()));
    dropdown->gameObject()->SetActive(true);
    EXPECT_FALSE(dropdown->isExpanded());
}

}  // namespace
}  // namespace df
