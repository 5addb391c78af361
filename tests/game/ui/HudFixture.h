/*
 * Sets up a HUD that tests can drive frame by frame and turns the signals it fires into short
 * strings to compare. SetUp prepares the container and runtime but builds no HUD, so a test calls
 * BuildHud before it uses hud. From there a test feeds events into input, reads the held state
 * through shared() and collects signals with Take.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ProfileFixture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameSignals.h"
#include "game/scenes/Installers.h"
#include "game/core/ProjectSignals.h"
#include "game/ui/InGameHud.h"
#include "game/core/InputController.h"

namespace game::testing {

// The level screen's HUD in a headless runtime with the real input path: pointers, keys and pads go
// into the input layer, through the bridge into the widget layer, and out as signals on a scene bus
// with the shared input bound as the game binds it.
class HudTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        container = std::make_unique<engine::DiContainer>();
        container->InstallSignalBus();
        ProjectInstaller::DeclareSignals(*container);
        GameInstaller::DeclareSignals(*container);
        // One instance answers for both IInput and InputController, so shared() returns the same
        // object that injected widgets write to.
        container->BindInterfacesAndSelfTo<InputController, IInput>().AsSingle();
        container->Start();
        runtime = std::make_unique<engine::Runtime>();
        // Added in the direction input travels: input system, bridge, UI.
        runtime->AddSystem(input);
        bridge = std::make_unique<engine::UiInputBridge>(input, ui.events());
        runtime->AddSystem(*bridge);
        runtime->AddSystem(ui);
        Record();
    }
    void TearDown() override {
        // Scene objects go first, while the container, the bridge and the UI are still there for
        // their cleanup. Each system is taken out of the runtime before anything it belongs to is
        // freed.
        runtime->DestroySceneObjects(runtime->activeScene());
        runtime->RemoveSystem(ui);
        runtime->RemoveSystem(*bridge);
        runtime->RemoveSystem(input);
        bridge.reset();
        runtime.reset();
        container.reset();
        ProfileTest::TearDown();
    }

    void BuildHud(int level) {
        // Set before building because the HUD depends on the level: the tutorial, for one, comes
        // with level 1 and not with level 2.
        GameStatic::CUR_LEVEL = level;
        hud = InGameHud::Build(*runtime, container.get());
        Frame();
    }
    // A fixed step keeps timing independent of the machine: Frame(30) is always half a second of
    // game time.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime->Frame(1 / 60.0f);
    }

    engine::SignalBus& bus() { return container->Resolve<engine::SignalBus>(); }
    InputController& shared() { return container->Resolve<InputController>(); }

    // Where a widget's centre is on the virtual screen.
    static engine::Vector2 CentreOf(const engine::Component& widget) {
        // The widget's object must carry a RectTransform, as the result is used without a check.
        // Bounds starting at x 100 with width 200 give a centre at x 200.
        engine::UiRect r = widget.gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Keeps signals of different types in one list, in the order they fire, so tests can compare
    // the order across types.
    void Record() {
        bus().Subscribe<SignalMoveInput>(
            this, std::function<void(const SignalMoveInput&)>([this](const SignalMoveInput& s) {
                fired.push_back("Move " + std::to_string(s.Director));
            }));
        bus().Subscribe<SignalJumpInput>(
            this, std::function<void(const SignalJumpInput&)>([this](const SignalJumpInput& s) {
                // Cast to int so that the text is "Jump 1", with no decimals.
                fired.push_back("Jump " + std::to_string(static_cast<int>(s.Director)));
            }));
        bus().Subscribe<SignalTransferScene>(
            this, std::function<void(const SignalTransferScene&)>([this](const SignalTransferScene& s) {
                fired.push_back(std::string("Transfer ") + GameStatic::SceneName(s.curScene) + ">" +
                                GameStatic::SceneName(s.nextScene));
            }));
    }
    // Empties the list as it returns it, so each call gives just what was fired since the last
    // one. Tests also call it to throw away earlier signals.
    std::vector<std::string> Take() { return std::exchange(fired, {}); }

    // Declared before the runtime, which must not outlive them.
    engine::InputSystem input;
    engine::UiSystem ui;
    std::unique_ptr<engine::DiContainer> container;
    std::unique_ptr<engine::Runtime> runtime;
    // Built on input and the UI's events, so it is declared after both and destroyed before them.
    std::unique_ptr<engine::UiInputBridge> bridge;
    InGameHud hud;
    std::vector<std::string> fired;
};

}  // namespace game::testing
