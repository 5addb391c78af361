/*
 * Checks how a text field takes typing, cleans it and reports it. Text and keys go to the event
 * system, which passes them to the field that has the focus, so a test first taps the field or
 * sets the focus directly. The listeners added in SetUp write value, submit and end events into
 * one list, which shows their order as well as their content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("Canvas");
        // The box covers x 760 to 1160 and y 500 to 580, so a tap at (960, 540) hits it and one at
        // (100, 100) misses.
        Image& box = MakeImage("Code", canvas, {}, {400, 80});
        field = &box.gameObject().AddComponent<InputField>();
        GameObject& label = MakeRect("Label", box.gameObject(), {}, {400, 80});
        field->textComponent = &label.AddComponent<Text>();
        Text& hint = MakeRect("Hint", box.gameObject(), {}, {400, 80}).AddComponent<Text>();
        hint.text = "Enter code";
        field->placeholder = &hint;
        field->onValueChanged.AddListener([this](const std::string& s) { events.push_back("changed:" + s); });
        field->onSubmit.AddListener([this](const std::string& s) { events.push_back("submit:" + s); });
        field->onEndEdit.AddListener([this](const std::string& s) { events.push_back("end:" + s); });
    }
    void Tap(Vector2 screen) {
        ui.events().PointerDown(0, screen, true);
        ui.events().PointerUp(0, screen, true);
    }
    InputField* field = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputFieldTest, TypingNeedsTheFocusAndEnterSubmits) {
    ui.events().TextInput("12");
    EXPECT_EQ(field->text(), "");
    Tap({960, 540});
    ASSERT_TRUE(field->isFocused());
    ui.events().TextInput("12");
    ui.events().TextInput("3");
    ui.events().KeyDown(UiKey::Backspace);
    // Enter reports the submit first and the end of editing second, and leaves the field without
    // the focus.
    ui.events().KeyDown(UiKey::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(events, ElementsAre("changed:12", "changed:123", "changed:12", "submit:12", "end:12"));
    EXPECT_EQ(field->textComponent->text, "12");
    EXPECT_FALSE(field->placeholder->enabled());
    ui.events().TextInput("9");
    EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, PressingElsewhereEndsEditingWithoutSubmit) {
    Tap({960, 540});
    ui.events().TextInput("7");
    Tap({100, 100});
    EXPECT_THAT(events, ElementsAre("changed:7", "end:7"));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, TextIsCleanedAndLimitedByCharactersNotBytes) {
    struct Case {
        const char* name;
        int limit;
        std::vector<std::string> typed;
        std::string result;
    };
    // A limit of 0 means no limit. Some literals are split because a \x escape takes in all the
    // hex digits after it: \x7Fd would be read as one escape.
    const Case cases[] = {
        {"limit counts characters", 3, {"h\xC3\xA9llo"}, "h\xC3\xA9l"},
        {"limit holds across inputs", 4, {"ab", "cd", "ef"}, "abcd"},
        {"control characters are dropped",
         0,
         {"a\nb\tc\x7F"
          "d"},
         "abcd"},
        {"malformed UTF-8 is dropped",
         0,
         {"a\xC3",
          "\xFF"
          "b",
          "\xE2\x82"},
         "ab"},
        {"overlong and surrogate forms are dropped",
         0,
         {"\xC0\xAF"
          "x\xED\xA0\x80"
          "y"},
         "xy"},
        {"a four-byte character fits in a limit of one",
         1,
         {"\xF0\x9F\x99\x82"
          "z"},
         "\xF0\x9F\x99\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one field, so the text of the previous case is cleared first, without
        // telling the listeners.
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        ui.events().SetFocus(field);
        for (auto& t : c.typed) ui.events().TextInput(t);
        EXPECT_EQ(field->text(), c.result);
        ui.events().SetFocus(nullptr);
    }
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    ui.events().SetFocus(field);
    ui.events().TextInput("a\xE2\x82\xAC");  // a, euro sign
    // The euro sign is three bytes, and one Backspace removes them together. The third press below
    // finds an empty field and does nothing.
    ui.events().KeyDown(UiKey::Backspace);
    EXPECT_EQ(field->text(), "a");
    ui.events().KeyDown(UiKey::Backspace);
    ui.events().KeyDown(UiKey::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, SetTextAppliesTheLimitAndNotifiesOnlyRealChanges) {
    field->characterLimit = 5;
    // Cut to ABCDE, which is one change. Setting ABCDE again changes nothing, so only one event is
    // logged.
    field->SetText("ABCDEFG");
    field->SetText("ABCDE");
    field->SetTextWithoutNotify("XY");
    EXPECT_THAT(events, ElementsAre("changed:ABCDE"));
    EXPECT_EQ(field->text(), "XY");
}

TEST_F(InputFieldTest, FieldThatIsNotInteractableTakesNoFocus) {
    field->interactable = false;
    Tap({960, 540});
    EXPECT_FALSE(field->isFocused());
    field->interactable = true;
    Tap({960, 540});
    ASSERT_TRUE(field->isFocused());
    // Switching the object off takes the focus away in both the field and the event system, so
    // typing no longer has a target.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ui.events().focused(), nullptr);
}

}  // namespace
}  // namespace ui_test
