#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerInput.h"

using namespace engine;

namespace {

// Three on-screen buttons in a row, as the level's controls; a popup may cover the screen.
struct Screen {
    struct Box {
        std::string name;
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes{{"Left", 0, 0, 100, 100}, {"Right", 200, 0, 300, 100}, {"Jump", 400, 0, 500, 100}};
    Box popup{"Popup", 0, 0, 1920, 1080};
    bool popupOpen = false;

    PointerTarget Hit(Vector2 p) const {
        auto inside = [&](const Box& b) { return p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1; };
        if (popupOpen) return &popup;
        for (auto& b : boxes)
            if (inside(b)) return &b;
        return nullptr;
    }
    static std::string Name(PointerTarget t) { return static_cast<const Box*>(t)->name; }
};

const char* TypeName(PointerEventType t) {
    switch (t) {
        case PointerEventType::Enter:
            return "enter";
        case PointerEventType::Exit:
            return "exit";
        case PointerEventType::Down:
            return "down";
        case PointerEventType::Up:
            return "up";
        case PointerEventType::Click:
            return "click";
        case PointerEventType::Move:
            return "move";
        case PointerEventType::Scroll:
            return "scroll";
    }
    return "?";
}

struct Row {
    const char* name;
    // "hover x y" (mouse moves), "mdown x y", "mup x y", "tdown id x y", "tmove id x y", "tup id x y",
    // "cancel", "popup" (a popup opens over everything, then the frame starts).
    const char* script;
    std::vector<std::string> events;  // "pointer type target"; pointer m is the mouse
};

class PointerSemantics : public testing::TestWithParam<Row> {};

TEST_P(PointerSemantics, Table) {
    Screen screen;
    PointerInput pointers;
    std::vector<std::string> log;
    pointers.SetHitTest([&](Vector2 p) { return screen.Hit(p); });
    pointers.SetListener([&](const PointerEvent& e) {
        std::string who = e.pointerId == PointerInput::MOUSE_ID ? "m" : std::to_string(e.pointerId);
        log.push_back(who + " " + TypeName(e.type) + " " + Screen::Name(e.target));
    });
    std::istringstream script(GetParam().script);
    std::string line;
    while (std::getline(script, line, ';')) {
        std::istringstream in(line);
        std::string op;
        in >> op;
        int id = 0;
        float x = 0, y = 0;
        if (op[0] == 't') in >> id;
        in >> x >> y;
        if (op == "hover")
            pointers.MouseMove({x, y});
        else if (op == "mdown")
            pointers.MouseButton(true, {x, y});
        else if (op == "mup")
            pointers.MouseButton(false, {x, y});
        else if (op == "tdown")
            pointers.Press(id, {x, y});
        else if (op == "tmove")
            pointers.Move(id, {x, y});
        else if (op == "tup")
            pointers.Release(id, {x, y});
        else if (op == "cancel")
            pointers.CancelAll();
        else if (op == "popup") {
            screen.popupOpen = true;
            pointers.Refresh();
        } else
            FAIL() << "bad op " << op;
    }
    EXPECT_EQ(log, GetParam().events);
    EXPECT_TRUE(pointers.pressed().empty() || std::string(GetParam().name) == "popup_under_a_held_finger");
}

INSTANTIATE_TEST_SUITE_P(
    Phone, PointerSemantics,
    testing::Values(
        // Hovering is not touching: a mouse with no button held sends nothing.
        Row{"mouse_hover", "hover 50 50; hover 250 50; hover 450 50", {}},
        Row{"mouse_press_release",
            "hover 50 50; mdown 50 50; mup 50 50",
            {"m enter Left", "m down Left", "m up Left", "m click Left", "m exit Left"}},
        // Sliding off exits; the release then goes to the press target but is no click.
        Row{"mouse_slide_off",
            "mdown 50 50; hover 150 50; mup 150 50",
            {"m enter Left", "m down Left", "m exit Left", "m move Left", "m up Left"}},
        Row{"slide_off_and_back_clicks",
            "tdown 0 50 50; tmove 0 150 50; tmove 0 60 50; tup 0 60 50",
            {"0 enter Left", "0 down Left", "0 exit Left", "0 move Left", "0 enter Left", "0 move Left",
             "0 up Left", "0 click Left", "0 exit Left"}},
        // The thumb slides from left to right without lifting: left exits, right enters.
        Row{"thumb_slides_left_to_right",
            "tdown 0 50 50; tmove 0 250 50; tup 0 250 50",
            {"0 enter Left", "0 down Left", "0 exit Left", "0 enter Right", "0 move Left", "0 up Left",
             "0 exit Right"}},
        // Two fingers on two buttons are independent.
        Row{"two_fingers_two_buttons",
            "tdown 0 50 50; tdown 1 450 50; tmove 1 460 60; tup 1 460 60; tup 0 50 50",
            {"0 enter Left", "0 down Left", "1 enter Jump", "1 down Jump", "1 move Jump", "1 up Jump",
             "1 click Jump", "1 exit Jump", "0 up Left", "0 click Left", "0 exit Left"}},
        // A press on nothing that slides onto a button enters it, and lifting there exits it.
        Row{"slide_onto_a_button",
            "tdown 0 150 50; tmove 0 250 50; tup 0 250 50",
            {"0 enter Right", "0 exit Right"}},
        // The application is paused while a finger holds right: up and exit, no click.
        Row{"cancelled_by_pause",
            "tdown 0 250 50; cancel",
            {"0 enter Right", "0 down Right", "0 up Right", "0 exit Right"}},
        Row{"popup_under_a_held_finger",
            "tdown 0 50 50; popup",
            {"0 enter Left", "0 down Left", "0 exit Left", "0 enter Popup"}}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(Pointer, HoverTargetIsTrackedWithoutEvents) {
    Screen screen;
    PointerInput pointers;
    pointers.SetHitTest([&](Vector2 p) { return screen.Hit(p); });
    pointers.MouseMove({250, 50});
    EXPECT_EQ(Screen::Name(pointers.hoverTarget()), "Right");
    EXPECT_TRUE(pointers.pressed().empty());
}

TEST(Pointer, WheelScrollsWhatTheMouseIsOver) {
    Screen screen;
    PointerInput pointers;
    std::vector<std::string> log;
    pointers.SetHitTest([&](Vector2 p) { return screen.Hit(p); });
    pointers.SetListener([&](const PointerEvent& e) {
        log.push_back(std::string(TypeName(e.type)) + " " + Screen::Name(e.target) + " " +
                      std::to_string(static_cast<int>(e.delta.y)));
    });
    pointers.MouseMove({250, 50});
    pointers.MouseWheel({0, -2});
    pointers.MouseMove({150, 50});
    pointers.MouseWheel({0, 1});  // over nothing
    EXPECT_EQ(log, (std::vector<std::string>{"scroll Right -2"}));
}

TEST(Pointer, ACancelledClickStillGetsUpAndExit) {
    Screen screen;
    PointerInput pointers;
    std::vector<PointerEventType> types;
    pointers.SetHitTest([&](Vector2 p) { return screen.Hit(p); });
    pointers.SetListener([&](const PointerEvent& e) { types.push_back(e.type); });
    pointers.Press(0, {50, 50});
    pointers.CancelClick(0);  // a scroll view took the press as a drag
    pointers.Release(0, {50, 50});
    EXPECT_EQ(types, (std::vector<PointerEventType>{PointerEventType::Enter, PointerEventType::Down,
                                                    PointerEventType::Up, PointerEventType::Exit}));
}

TEST(Pointer, PausingTheApplicationLetsGoOfEverything) {
    Screen screen;
    InputSystem input;
    int exits = 0;
    std::vector<bool> pauses;
    input.pointers().SetHitTest([&](Vector2 p) { return screen.Hit(p); });
    input.pointers().SetListener([&](const PointerEvent& e) { exits += e.type == PointerEventType::Exit; });
    input.AddPauseListener([&](bool paused) { pauses.push_back(paused); });
    input.pointers().Press(0, {250, 50});
    input.keys().KeyDown(Key::Right);
    input.SetApplicationPaused(true);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(input.keys().IsHeld(Control::Right));
    input.SetApplicationPaused(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

}  // namespace
