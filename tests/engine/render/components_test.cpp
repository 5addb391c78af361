/*
 * Builds objects from JSON templates and checks that the fields reach the render and camera
 * components. Component types are registered first, then the loader parses the tree, then the
 * parsed template is instantiated into a Runtime, and one frame lets the camera and render systems
 * act on it. The first test reads the results back from each component. The second follows a bad
 * sprite name to the point where it is reported.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraComponents.h"
#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

TEST(RenderComponents, TemplatesBuildRenderersAndCameras) {
    Resources resources;
    ComponentRegistry registry;
    SpriteLibrary sprites;
    // The name given to Add is the one the template's "sprite" field uses, so the picture has to
    // be in the library before the template is instantiated.
    sprites.Add("coin", Sprite::Create(ArtCanvas(40, 40, {1, 0.8f, 0, 1}).TakeImage(), "coin"));
    RegisterRenderComponents(registry, sprites);
    RegisterCameraComponents(registry);
    TemplateLoader loader(resources, registry);
    // The path "../Coin" starts at Follow, goes up to Level and down to its child Coin. The
    // Camera's size of 6 differs from the VirtualCamera's 5 so that the checks can tell which one
    // won.
    auto tree = nlohmann::json::parse(R"({
      "name": "Level",
      "children": [
        {"name": "Main", "tag": "MainCamera", "components": [
          {"type": "Camera", "fields": {"orthographicSize": 6, "depth": 1, "cullingMask": 255}},
          {"type": "CameraBrain", "fields": {"blendTime": 0.75, "blendEase": "Linear"}}]},
        {"name": "Follow", "components": [
          {"type": "VirtualCamera", "fields": {"orthographicSize": 5, "follow": "../Coin", "damping": [0, 0],
                                               "priority": 12}},
          {"type": "CameraConfiner2D", "fields": {"points": [[-20, -10], [20, -10], [20, 10], [-20, 10]]}}]},
        {"name": "Coin", "transform": {"position": [3, 1]}, "components": [
          {"type": "SpriteRenderer", "fields": {"sprite": "coin", "sortingLayer": "Element", "sortingOrder": 4,
                                                "color": [1, 1, 1, 0.5]}}]},
        {"name": "Beam", "components": [
          {"type": "LineRenderer", "fields": {"positions": [[0, 0], [0, -3]], "startWidth": 0.2, "endWidth": 0.2,
                                              "sortingLayer": "Element"}}]},
        {"name": "Puff", "components": [
          {"type": "ParticleSystem", "fields": {"startLifetime": [0.5, 1], "rateOverTime": 30, "startColor": [1, 0, 0, 1]}}]},
        {"name": "Label", "components": [
          {"type": "TextRenderer", "fields": {"text": "+1", "fontSize": 0.5, "alignment": "left",
                                              "outline": {"width": 0.1, "color": [0, 0, 0, 1]}}}]}
      ]})");
    auto parsed = loader.Parse(tree, "inline");
    // Stops here on a parse error, since parsed.value is dereferenced below.
    ASSERT_TRUE(parsed) << parsed.ErrorText();

    Runtime runtime;
    // The systems are built on the runtime before the frame runs. Locals are destroyed in reverse
    // order, so render goes before the backend and the runtime it was given.
    CameraSystem cameras(runtime);
    RecordingBackend backend;
    RenderSystem render(runtime, &backend);
    // The coin and the beam name the layer "Element", so it is configured before they are created.
    render.sortingLayers().Configure({"Default", "Element"});
    std::vector<TemplateError> errors;
    GameObject& level = parsed.value->Instantiate(runtime, runtime.activeScene(), nullptr, nullptr, errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    // The camera position, camera size and visibility checked below are results of this frame, not
    // of loading.
    runtime.Frame(1.0f / 60.0f);

    auto* coin = level.transform().Find("Coin")->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->sortingLayerName(), "Element");
    EXPECT_EQ(coin->sortingOrder(), 4);
    // Alpha comes from the fourth number of the template's "color".
    EXPECT_FLOAT_EQ(coin->alpha(), 0.5f);
    EXPECT_EQ(coin->sprite()->name(), "coin");
    EXPECT_TRUE(coin->isVisible());

    auto* camera = level.transform().Find("Main")->gameObject().GetComponent<Camera>();
    // 255 sets bits 0 to 7, so the camera sees the first eight object layers.
    EXPECT_EQ(camera->cullingMask, 255u);
    EXPECT_NEAR(camera->position().x, 3, 1e-4);  // the follow camera found its target by path
    // The virtual camera's size has replaced the 6 the Camera was loaded with. With zero damping
    // the position needs only one frame as well, and x = 3 lies within the confiner's -20 to 20.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    auto* brain = level.transform().Find("Main")->gameObject().GetComponent<CameraBrain>();
    // The template's flat fields "blendTime" and "blendEase" end up together in defaultBlend.
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.75f);
    EXPECT_EQ(brain->defaultBlend.ease, Ease::Linear);
    auto* vcam = level.transform().Find("Follow")->gameObject().GetComponent<VirtualCamera>();
    EXPECT_EQ(vcam->priority(), 12);
    EXPECT_EQ(level.transform()
                  .Find("Follow")
                  ->gameObject()
                  .GetComponent<CameraConfiner2D>()
                  ->boundingShape()
                  .size(),
              4u);

    auto* beam = level.transform().Find("Beam")->gameObject().GetComponent<LineRenderer>();
    EXPECT_EQ(beam->positionCount(), 2);
    // Positions count from 0, so this is the beam's lower end.
    EXPECT_FLOAT_EQ(beam->GetPosition(1).y, -3);
    auto* puff = level.transform().Find("Puff")->gameObject().GetComponent<ParticleSystem>();
    // A pair in the template becomes a range, here 0.5 to 1.
    EXPECT_FLOAT_EQ(puff->startLifetime.max, 1);
    EXPECT_FLOAT_EQ(puff->rateOverTime, 30);
    auto* label = level.transform().Find("Label")->gameObject().GetComponent<TextRenderer>();
    EXPECT_EQ(label->text(), "+1");
    EXPECT_EQ(label->alignment, TextAlignment::Left);
}

TEST(RenderComponents, AnUnknownSpriteIsReportedWithItsField) {
    Resources resources;
    ComponentRegistry registry;
    SpriteLibrary sprites;
    RegisterRenderComponents(registry, sprites);
    TemplateLoader loader(resources, registry);
    auto parsed = loader.Parse(nlohmann::json::parse(R"({"name": "Saw", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "saw"}}]})"),
                               "inline");
    // Parsing succeeds although the library is empty: sprite names are looked up at instantiation,
    // so the error arrives in the list passed there.
    ASSERT_TRUE(parsed);
    Runtime runtime;
    std::vector<TemplateError> errors;
    parsed.value->Instantiate(runtime, runtime.activeScene(), nullptr, nullptr, errors);
    // Exactly one error is expected, and the check has to stop the test before errors[0] is read.
    ASSERT_EQ(errors.size(), 1u);
    // Only part of the text is compared, leaving the wording around it free to change.
    EXPECT_NE(errors[0].ToString().find("no sprite named 'saw'"), std::string::npos) << errors[0].ToString();
}

}  // namespace
