/*
 * Builds the HUD inside a loaded level and checks that a touch and a key reach the game's own
 * input object. SetUp adds input, bridge and UI to the game fixture's runtime; the test then loads
 * the level, builds the HUD with the scene's container, runs a frame and presses right and then
 * jump.
 */
#include <algorithm>

#include "support/GameFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/InGameHud.h"
#include "game/core/InputController.h"
#include "game/ui/MobileInputController.h"

namespace game::testing {
namespace {

// The HUD in the real gameplay scene: the shared input the ball reads is the one the buttons write,
// and the first press starts the level's clock.
class HudInLevelTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runtime().AddSystem(input);
        bridge = std::make_unique<engine::UiInputBridge>(input, ui.events());
        runtime().AddSystem(*bridge);
        runtime().AddSystem(ui);
    }
    void TearDown() override {
        // The HUD's objects are destroyed while the UI and the bridge are still registered; only
        // then are the systems removed and the bridge freed.
        runtime().DestroySceneObjects(runtime().activeScene());
        runtime().RemoveSystem(ui);
        runtime().RemoveSystem(*bridge);
        runtime().RemoveSystem(input);
        bridge.reset();
        GameTest::TearDown();
    }
    engine::InputSystem input;
    engine::UiSystem ui;
    std::unique_ptr<engine::UiInputBridge> bridge;
};

TEST_F(HudInLevelTest, TheButtonsWriteTheInputTheBallReadsAndTheFirstPressStartsTheLevel) {
    PlayLevel(3, 3);
    InGameHud hud = InGameHud::Build(runtime(), &scene(), &runtime().activeScene());
    runtime().Frame(1 / 60.0f);
    IInput& seen = scene().Resolve<IInput>();
    // Compared as IInput pointers, since the base part of an object can have a different address
    // from the whole.
    EXPECT_EQ(&seen, static_cast<IInput*>(&scene().Resolve<InputController>()));

    // Drops what loading the level fired, so the count below covers the two presses alone.
    fired.clear();
    engine::UiRect r = hud.right->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
    input.pointers().Press(0, {r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_EQ(seen.GetHorizontal(), 1);
    input.keys().KeyDown(engine::Key::Space);
    EXPECT_EQ(seen.GetVertical(), 1);
    const std::string firstMove =
        "StartGame:" + std::to_string(static_cast<int>(SignalStartGame::STATE::FirstMove));
    // Exactly one, although two controls were used: the jump after the first press must not start
    // the clock again.
    EXPECT_EQ(std::count(fired.begin(), fired.end(), firstMove), 1);
}

}  // namespace
}  // namespace game::testing
