/*
 * Assembles the gameplay scene in code: the ball, the cameras with the wall at the left of the
 * view, and optional scenery and HUD. Install registers the scene and a builder, which calls Build
 * when the scene's template is asked for. Build creates the objects under construction, links
 * them, and only then finishes each root with the scene's container. The scenery pictures are
 * painted once and shared through static pointers, so rebuilding the scene reuses them.
 */
#include "game/level/GameplayScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ball/Ball.h"
#include "game/ball/BallPrefab.h"
#include "game/ball/look/BallLookRenderer.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/LimitCamera.h"
#include "game/camera/ParallaxController.h"
#include "game/core/GameStatic.h"
#include "game/core/Installers.h"
#include "game/level/LevelIntroZoom.h"
#include "game/ui/InGameHud.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

constexpr int LAYER_ELEMENT = 11;
constexpr float SCENERY_PIXELS_PER_UNIT = 40;

std::shared_ptr<engine::Sprite> SkySprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        // A strip 4 pixels wide is enough, since the colour changes only from top to bottom and
        // BuildScenery stretches it.
        engine::ArtCanvas sky(4, 256);
        sky.VerticalGradient(Hex(0x4aa8ea), Hex(0xd8f3ff));
        return engine::Sprite::Create(sky.TakeImage(), "sky", 4);
    }();
    return sprite;
}

// A range of rolling hills, `width` units wide, its foot at the sprite's bottom edge.
std::shared_ptr<engine::Sprite> HillsSprite(int index) {
    struct Range {
        unsigned color;
        float amplitude;
        int k1, k2;
        float phase;
    };
    static const Range ranges[] = {{0xa9dcd0, 90, 5, 11, 0.7f}, {0x86cc9d, 70, 7, 13, 2.1f}, {0x62b574, 55, 9, 17, 4.0f}};
    static std::shared_ptr<engine::Sprite> sprites[3];
    // Each range is painted on first request and kept. The index must be 0 to 2, as neither array
    // is checked.
    if (!sprites[index]) {
        const Range r = ranges[index];
        // 64 units at 40 pixels each make 2560 pixels across, and 320 pixels make 8 units of
        // height.
        const int w = static_cast<int>(64 * SCENERY_PIXELS_PER_UNIT), h = 320;
        engine::ArtCanvas c(w, h);
        c.Shape(
            [=](Vector2 p) {
                // u runs from 0 to 1 across the picture. As k1 and k2 are whole numbers, both
                // waves complete full turns and the crest is equally high at both ends.
                float u = p.x / static_cast<float>(w);
                // The wave weights 0.6 and 0.4 add up to 1, so the crest stays between 30 and 30 +
                // 2 * amplitude: 30 to 210 for an amplitude of 90, inside the 320 pixels.
                float crest = 30 + r.amplitude * (1 + 0.6f * std::sin(2 * engine::PI * r.k1 * u + r.phase) +
                                                  0.4f * std::sin(2 * engine::PI * r.k2 * u + r.phase * 2.3f));
                return (crest - p.y) * 0.9f;
            },
            {0, 0}, {float(w), float(h)}, engine::ShapeStyle::Flat(Hex(r.color)));
        sprites[index] = engine::Sprite::Create(c.TakeImage(), "hills", SCENERY_PIXELS_PER_UNIT, {0.5f, 1});
    }
    return sprites[index];
}

std::shared_ptr<engine::Sprite> CloudSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        engine::ArtCanvas c(360, 170);
        const engine::Vector3 puffs[] = {{90, 110, 50}, {160, 80, 68}, {240, 95, 58}, {290, 120, 40}, {180, 125, 45}};
        // All the shaded discs go first, shifted by 6 pixels; in a single loop, a later puff's
        // shade would cover an earlier white one.
        for (auto p : puffs) c.Circle({p.x, p.y + 6}, p.z, engine::ShapeStyle::Flat(Hex(0xdcefff)));
        for (auto p : puffs) c.Circle({p.x, p.y}, p.z, engine::ShapeStyle::Flat(Hex(0xffffff)));
        return engine::Sprite::Create(c.TakeImage(), "cloud", 100);
    }();
    return sprite;
}

// Creates the object under construction, so callers can still set its size, scale and parallax
// before Build finishes it. A null parent makes it a root of the scene, which is how Build finds
// it.
engine::SpriteRenderer& AddSprite(engine::Runtime& runtime, engine::Scene& scene, engine::Transform* parent,
                                  const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                  engine::Vector3 at, const char* layer, int order) {
    GameObject& o = runtime.CreateUnderConstruction(name, parent, &scene);
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>(std::move(sprite));
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

void BuildScenery(engine::Runtime& runtime, engine::Scene& scene, engine::Transform& camera) {
    // The sky hangs on the camera; it is big enough for the widest zoom.
    AddSprite(runtime, scene, &camera, "Sky", SkySprite(), {0, 0, 20}, "Sky", 0).SetSize({80, 45});
    const engine::Vector3 clouds[] = {{-9, 4.2f, 0.9f}, {-1, 5.0f, 0.6f}, {8, 3.8f, 1.0f}, {17, 4.6f, 0.7f}};
    for (auto c : clouds) {
        auto& r = AddSprite(runtime, scene, nullptr, "Cloud", CloudSprite(), {c.x, c.y, 15}, "Sky", 1);
        // The third number of each cloud is its scale, not its depth; every cloud sits at z 15.
        r.transform().SetLocalScale({c.z, c.z});
        r.gameObject().AddComponent<ParallaxController>().parallaxEffectMutiplier = {0.95f, 1.0f};
    }
    // The hills keep their height in the view; far ranges follow the camera more closely sideways,
    // so they seem farther away.
    const float follow[] = {0.85f, 0.72f, 0.6f};
    const float foot[] = {-3.0f, -3.4f, -3.8f};
    for (int i = 0; i < 3; ++i) {
        // Centred on x 26 and 64 units wide, a range first spans -6 to 58. Nearer ranges get a
        // higher order and are drawn over the farther ones.
        auto& r = AddSprite(runtime, scene, nullptr, "Hills", HillsSprite(i), {26, foot[i], 10.0f - static_cast<float>(i)},
                            "Hills", i);
        r.gameObject().AddComponent<ParallaxController>().parallaxEffectMutiplier = {follow[i], 1.0f};
    }
}

// Builds the real camera and the virtual one that follows the ball, so the ball must exist first.
// The wall is a child of the virtual camera's object and travels with it.
void BuildCameraRig(engine::Runtime& runtime, engine::Scene& scene, GameObject& ball, bool scenery) {
    GameObject& main = runtime.CreateUnderConstruction("Main Camera", nullptr, &scene);
    main.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    main.transform().SetLocalPosition({0, 0, -10});
    auto& camera = main.AddComponent<engine::Camera>();
    camera.orthographicSize = GameplayScene::VIEW_SIZE;
    camera.backgroundColor = Hex(0x9ad8f5);
    // With no blend time the view cuts straight to the virtual camera instead of gliding there.
    main.AddComponent<engine::CameraBrain>().defaultBlend.time = 0;

    GameObject& rig = runtime.CreateUnderConstruction("CM vcam1", nullptr, &scene);
    rig.transform().SetLocalPosition({0, 0, -10});
    auto& follow = rig.AddComponent<engine::VirtualCamera>();
    follow.orthographicSize = GameplayScene::VIEW_SIZE;
    follow.Follow(&ball);
    // A little ahead of the ball and above it, so the player sees what comes.
    follow.followOffset = {3.0f, 1.5f};
    follow.damping = {0.35f, 0.6f};
    follow.deadZone = {0.04f, 0.12f};
    rig.AddComponent<engine::CameraConfiner2D>();
    rig.AddComponent<CMvCamController>();
    rig.AddComponent<LevelIntroZoom>();

    // The wall at the left edge of the view, placed for the 1920x1080 screen at the close-up the
    // level opens with; it follows the zoom from there.
    GameObject& wall = runtime.CreateUnderConstruction("LimitCamera", &rig.transform(), &scene);
    wall.SetLayer(LAYER_ELEMENT);
    wall.SetTag("NotElement");
    const float halfWidth = GameplayScene::VIEW_SIZE * LevelIntroZoom::CLOSE_UP * CMvCamController::DEFAUT_WIDTH /
                            CMvCamController::DEFAUT_HEIGHT;
    // The wall is 1 unit wide, so its centre lies half a unit beyond the edge: for a half width of
    // 8 it is at -8.5 and its inner face at -8.
    wall.transform().SetLocalPosition({-halfWidth - 0.5f, 0, 0});
    // A kinematic body is moved by code and is not pushed back by the ball.
    wall.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    wall.AddComponent<engine::BoxCollider2D>().SetSize({1, 80});
    wall.AddComponent<LimitCamera>();

    if (scenery) BuildScenery(runtime, scene, main.transform());
}

GameObject& BuildBall(engine::Runtime& runtime, engine::Scene& scene) {
    BallPrefab prefab;
    // The ball waits out of sight until the level's start marker puts it on the ground.
    GameObject& ball = prefab.Build(runtime, &scene, {0, -50});
    // The look and skin go on the display child; a prefab without that child gets neither.
    if (GameObject* display = ball.FindChild(Ball::DATA_BIDING_NAME)) {
        auto& look = display->AddComponent<BallLookRenderer>();
        // The drawn radius is taken from the prefab, so the picture and the built ball agree in
        // size.
        look.radius = prefab.radius;
        look.SetSortingLayerName("FrontCharacter");
        auto& skin = display->AddComponent<BallSkeletonSkin>();
        skin.isWait = true;
        skin.wishSkinName = GameStatic::CURRENT_NAME_SKIN.Get();
    }
    return ball;
}

}  // namespace

engine::PhysicsSettings GameplayScene::PhysicsSettings() {
    engine::PhysicsSettings settings;
    // Colliders on the ball's layer pass through each other.
    settings.collisionMatrix.SetCollision(BallPrefab::LAYER, BallPrefab::LAYER, false);
    return settings;
}

void GameplayScene::ConfigureSortingLayers(engine::RenderSystem& render) {
    // Listed from back to front, so moving a name changes what covers what. The layer names used
    // for the scenery and the ball's look must appear here.
    render.sortingLayers().Configure(
        {"Sky", "BackGround", "Hills", "Terrain", "Element", "Default", "FrontCharacter", "Front", "UI"});
}

void GameplayScene::Install(engine::Runtime& runtime, Options options) {
    engine::SceneManager& scenes = runtime.scenes();
    scenes.Register({NAME, NAME, &GameInstaller::InstallBindings});
    // The options are captured by value, because the builder runs after Install has returned.
    scenes.SetTemplateBuilder([options](engine::Runtime& rt, engine::Scene& scene, const std::string& path) {
        // False tells the caller that this builder does not make that path.
        if (path != NAME) return false;
        Build(rt, scene, options);
        return true;
    });
}

void GameplayScene::Build(engine::Runtime& runtime, engine::Scene& scene, const Options& options) {
    GameObject& ball = BuildBall(runtime, scene);
    BuildCameraRig(runtime, scene, ball, options.scenery);
    // The roots are copied first, because finishing one may run code that adds or removes roots
    // and would upset a loop over the scene's own list.
    std::vector<GameObject*> roots;
    for (const auto& root : scene.roots()) roots.push_back(root.get());
    // Starts only after every object above exists, so components that look for each other can find
    // them.
    for (GameObject* root : roots) runtime.FinishConstruction(*root, scene.container());
    // The HUD is built last, when the ball and cameras are finished, and it is given the container
    // itself.
    if (options.hud) InGameHud::Build(runtime, scene.container(), &scene);
}

}  // namespace game
