/*
 * Feeds touch, mouse, keyboard and pad input to a built HUD and checks which controls and tutorial
 * hint it shows. The steps form one continuous session: each acts on the state left by the one
 * before, runs a single frame and then compares button visibility, the hint picture and the
 * signals sent. The latest device used decides what is shown, and letting go of a key, button or
 * finger changes nothing.
 */
#include "HudFixture.h"
#include "game/ui/ControlsForDevice.h"
#include "game/ui/MobileInputController.h"
#include "game/ui/TutorialButtonsIngame.h"

namespace game::testing {
namespace {

using engine::Key;
using engine::PadButton;

// The on-screen buttons come and go with the device the player uses; the tutorial's hints follow it.
class ControlsForDeviceTest : public HudTest {
  protected:
    // Which of the first hint's pictures is up: "touch", "keys" or "pad" (or "" when none or several).
    std::string HintShown() {
        const auto& v = hud.device->hints.at(0);
        std::string shown;
        int count = 0;
        // A picture may no longer exist, so its handle is tested before use. Counting the visible
        // ones turns two pictures at once into "", which then fails the comparison.
        for (auto [name, handle] : {std::pair{"touch", v.touch}, {"keys", v.keys}, {"pad", v.pad}})
            if (handle.IsAlive() && handle->activeSelf()) {
                shown = name;
                ++count;
            }
        return count == 1 ? shown : "";
    }
};

TEST_F(ControlsForDeviceTest, TheButtonsShowForTouchAndHideForKeysAndPadsAndTheHintsFollow) {
    BuildHud(1);
    ASSERT_TRUE(hud.device);
    // The button's place is read once here and used again later, when the button is hidden.
    const engine::Vector2 jump = CentreOf(*hud.jump), middle{960, 400};
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
        const char* hint;
        std::vector<std::string> signals;
    };
    const std::vector<Step> steps = {
        {"a desktop starts on the keyboard", [] {}, false, "keys", {}},
        {"a touch away from the buttons", [&] { input.pointers().Press(0, middle); }, true, "touch", {}},
        {"the finger lifts", [&] { input.pointers().Release(0, middle); }, true, "touch", {}},
        {"an arrow key", [&] { input.keys().KeyDown(Key::Right); }, false, "keys", {"Move 1"}},
        {"the key comes up", [&] { input.keys().KeyUp(Key::Right); }, false, "keys", {}},
        // A hidden button still takes the finger that lands on it, and shows itself.
        {"a finger on the hidden jump button",
         [&] { input.pointers().Press(1, jump); },
         true,
         "touch",
         {"Jump 1"}},
        {"it lifts", [&] { input.pointers().Release(1, jump); }, true, "touch", {}},
        {"a pad's A button",
         [&] {
             input.keys().PadConnected(0, "pad");
             input.keys().PadButtonDown(0, PadButton::A);
         },
         false,
         "pad",
         {"Jump 1"}},
        {"it comes up", [&] { input.keys().PadButtonUp(0, PadButton::A); }, false, "pad", {}},
        {"a press of the mouse",
         [&] {
             // Press and release fall within one frame, and the mouse still has to count as touch.
             input.pointers().MouseMove(middle);
             input.pointers().MouseButton(true, middle);
             input.pointers().MouseButton(false, middle);
         },
         true,
         "touch",
         {}},
        {"space", [&] { input.keys().KeyDown(Key::Space); }, false, "keys", {"Jump 1"}},
    };
    // Discards signals sent while the HUD was built, so that the first step can expect none.
    Take();
    for (const Step& step : steps) {
        step.act();
        Frame();
        EXPECT_EQ(hud.device->controlsShown(), step.shown) << step.what;
        EXPECT_EQ(HintShown(), step.hint) << step.what;
        EXPECT_EQ(Take(), step.signals) << step.what;
    }
}

}  // namespace
}  // namespace game::testing
