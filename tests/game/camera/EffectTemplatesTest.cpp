/*
 * Runs the effect and ball display templates in a small engine stage whose render backend records
 * what is drawn, so looks can be checked by object name, texture and tint. An effect goes from
 * template to pool to an inactive instance; setting its position switches it on, and stepping
 * frames plays its animation until it switches itself off. One test skips the stage and paints
 * single poses straight onto a canvas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/ball/look/BallLookRenderer.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/camera/CameraComponents.h"
#include "game/camera/EffectControllers.h"
#include "game/camera/EffectLook.h"
#include "game/camera/MotionComfort.h"
#include "game/elements/Pool.h"

using namespace engine;
using namespace game;

namespace {

struct Stage {
    // Declared before the runtime and so destroyed after it; the camera and render systems come
    // later because they take a reference to the runtime.
    AnimationSystem animation;
    Runtime runtime;
    CameraSystem cameras{runtime};
    RecordingBackend backend;
    RenderSystem render{runtime, &backend};
    ComponentRegistry registry;

    Stage() {
        runtime.AddSystem(animation);
        render.sortingLayers().Configure({"Default", "FrontCharacter"});
        RegisterAnimationComponents(registry, Resources::Default());
        RegisterCameraComponents(registry, Resources::Default());
        RegisterBallLookComponents(registry);
        GameObject& cam = runtime.CreateObject("Main");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        cam.AddComponent<Camera>();
    }
    // The body runs before any member is destroyed, so the animation system is taken out while the
    // runtime still exists.
    ~Stage() { runtime.RemoveSystem(animation); }
    // An effect as the game gets it: taken, still inactive, from the pool of its template.
    template <class T>
    T* Take(const std::string& path) {
        // A load failure is reported with ADD_FAILURE because the ASSERT macros cannot be used in
        // a function that returns a value. Callers must check for null themselves.
        TemplateLoader loader(Resources::Default(), registry);
        auto result = loader.Load(path);
        if (!result) {
            ADD_FAILURE() << result.ErrorText();
            return nullptr;
        }
        Pool* pool = Pool::GetPool(runtime, result.value, false);
        return pool ? pool->Get<T>(false) : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60);
    }
    int Drawn(const std::string& name) {
        int n = 0;
        for (auto& o : backend.DrawnObjects()) n += o == name;
        return n;
    }
};

}  // namespace

TEST(EffectTemplates, TheDeathBurstDrawsItsAnimationThenCallsBackOnce) {
    Stage s;
    auto* dead = s.Take<DeadEffectController>("Effect/Die");
    ASSERT_NE(dead, nullptr);
    GameObject* fx = &dead->gameObject();
    EXPECT_FALSE(fx->activeSelf()) << "pooled effects wait inactive";
    int calls = 0;
    dead->SetPosition({1, 2, 0}, [&] { ++calls; });
    s.Frames(2);
    EXPECT_EQ(s.Drawn("Art"), 1);
    EXPECT_NE(s.backend.records().back().texture.find("DeadEffect:dead"), std::string::npos);
    // With the 2 frames above this makes 62 frames of 1/60 s, so the burst has to end within about
    // 1.03 s.
    s.Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(s.Drawn("Art"), 0);
}

TEST(EffectTemplates, TheShakeStepDimsTheDeathBurstsFlashAlsoOneUnderWay) {
    Stage s;
    // Bound before the effect is taken, so it is there when the effect is created. The test keeps
    // the shared pointer, so later changes of `step` reach the burst already playing.
    auto comfort = std::make_shared<MotionComfort>();
    s.runtime.projectContainer().BindInstance(comfort);
    auto* dead = s.Take<DeadEffectController>("Effect/Die");
    ASSERT_NE(dead, nullptr);
    dead->SetPosition({0, 0, 0}, [] {});
    s.Frames(2);
    ASSERT_EQ(s.Drawn("Art"), 1);
    // Serves as the reference for the frames below, which relies on the animation itself keeping
    // the same alpha over these first 5 frames.
    const float full = s.backend.records().back().tint.a;
    EXPECT_GT(full, 0.9f);
    comfort->step = ShakeStep::Reduced;
    s.Frames(1);
    ASSERT_EQ(s.Drawn("Art"), 1);
    EXPECT_FLOAT_EQ(s.backend.records().back().tint.a, full * MotionComfort::REDUCED_FLASH);
    comfort->step = ShakeStep::Off;
    s.Frames(1);
    EXPECT_EQ(s.Drawn("Art"), 0) << "off: no flash at all";
    // Had the reduced step been multiplied into the stored colour, the alpha would now stay at
    // full * REDUCED_FLASH instead of returning to full.
    comfort->step = ShakeStep::Full;
    s.Frames(1);
    ASSERT_EQ(s.Drawn("Art"), 1);
    EXPECT_FLOAT_EQ(s.backend.records().back().tint.a, full) << "the renderer's own colour is untouched";
}

TEST(EffectTemplates, JumpAndCoinEffectsEndWithTheirAnimation) {
    Stage s;
    for (const char* path : {"Effect/Jump", "Effect/Coin"}) {
        auto* effect = s.Take<AbstractEffectController>(path);
        ASSERT_NE(effect, nullptr) << path;
        GameObject* fx = &effect->gameObject();
        EXPECT_FALSE(fx->activeSelf()) << path;
        // The effect is taken by its base type, so the casts find the concrete class whose
        // SetPosition starts it; 40 frames, about 0.67 s, must then be enough for either
        // animation.
        if (auto* jump = dynamic_cast<JumpEffectController*>(effect)) jump->SetPosition({0, 0, 0});
        if (auto* coin = dynamic_cast<CoinEffectController*>(effect)) coin->SetPosition({0, 0, 0});
        EXPECT_TRUE(fx->activeSelf());
        s.Frames(40);
        EXPECT_FALSE(fx->activeSelf()) << path;
    }
}

TEST(EffectLook, PaintsEachKindAndNothingForOthers) {
    for (const char* kind : {"jump", "dead", "coin", "other"}) {
        SkeletonData data;
        data.name = kind;
        data.kind = kind;
        FigurePose pose;
        pose.data = &data;
        pose.animation = "animation";
        pose.duration = 1;
        pose.time = 0.3f;
        ArtCanvas canvas(120, 120);
        EffectLook::Paint(canvas, pose);
        int painted = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) painted += canvas.image().At(x, y).a > 0;
        // An unknown kind must leave the canvas untouched. For the others, more than 300 of the
        // 14400 pixels, about 2 percent, rules out a few stray dots.
        if (std::string(kind) == "other")
            EXPECT_EQ(painted, 0);
        else
            EXPECT_GT(painted, 300) << kind;
    }
}

TEST(BallDisplayTemplate, WearsTheSkinItIsGivenAndDrawsTheBall) {
    Stage s;
    DiContainer container;
    // The lambda is called on the spot, only to give Load the error string it needs. The result is
    // bound in the container that Instantiate receives below, so the display's components can get
    // it from there.
    container.BindInstance(std::make_shared<BallSpineInstaller::BallSpineData>([] {
        std::string error;
        return BallSpineInstaller::Load(Resources::Default(), error);
    }()));
    s.runtime.scenes();
    std::vector<TemplateError> errors;
    TemplateLoader loader(Resources::Default(), s.registry);
    // The ball's display as a template: its figure, drawn by the ball's look in the skin it wears.
    auto result = loader.Parse(nlohmann::json::parse(R"({"name": "DataBiding", "tag": "DataBiding", "components": [
        {"type": "SkeletonAnimation", "fields": {"animation": "Stand_still", "loop": true}},
        {"type": "BallLookRenderer", "fields": {"radius": 0.5, "sortingLayer": "FrontCharacter"}},
        {"type": "BallSkeletonSkin"}]})"),
                               "BallDisplay");
    ASSERT_TRUE(result) << result.ErrorText();
    GameObject& display =
        result.value->Instantiate(s.runtime, s.runtime.activeScene(), nullptr, &container, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(display.tag(), "DataBiding");
    auto* skin = display.GetComponent<BallSkeletonSkin>();
    ASSERT_NE(skin, nullptr);
    // Set before the first frame, so the first draw already wears it: skin a_9 and animation
    // Stand_still give the texture name ball_a_9:Stand_still.
    skin->SetSkin("a_9");
    s.Frames(1);
    EXPECT_EQ(s.Drawn("DataBiding"), 1);
    EXPECT_EQ(s.backend.records().back().texture, "ball_a_9:Stand_still");
}
