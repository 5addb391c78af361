#include "game/scenes/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ball/Ball.h"
#include "game/ball/BallPrefab.h"
#include "game/boss/UIBossHeart.h"
#include "game/ball/look/BallLookRenderer.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/LimitCamera.h"
#include "game/camera/MainCamera.h"
#include "game/core/GameStatic.h"
#include "game/economy/InGameBonusHud.h"
#include "game/scenes/Installers.h"
#include "game/scenes/FactoryBackdrop.h"
#include "game/scenes/SceneryScroll.h"
#include "game/camera/ActiveByTypeMap.h"
#include "game/level/LevelIntroZoom.h"
#include "engine/di/DiContainer.h"
#include "game/ui/BtnPauseGame.h"
#include "game/saga/UIProgressLevel.h"
#include "game/ui/InGameHud.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupPause.h"

namespace game {

namespace {

using engine::Hex;

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr const char* INTRO_TEMPLATE = "Scene/LevelIntro";
constexpr float SCENERY_PIXELS_PER_UNIT = 40;
// A hill range repeats every this many units, so three copies side by side cover any view.
constexpr float HILLS_WIDTH = 48;

std::shared_ptr<engine::Sprite> SkySprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        engine::ArtCanvas sky(4, 256);
        sky.VerticalGradient(Hex(0x4aa8ea), Hex(0xd8f3ff));
        auto art = engine::Sprite::Create(sky.TakeImage(), "sky", 4);
        art->texture()->SetReleasable(true);
        return art;
    }();
    return sprite;
}

// A range of rolling hills, hung from the middle of its top edge.
std::shared_ptr<engine::Sprite> HillsSprite(int index) {
    struct Range {
        unsigned color;
        float amplitude;
        int k1, k2;
        float phase;
    };
    static const Range ranges[] = {{0xa9dcd0, 90, 5, 11, 0.7f}, {0x86cc9d, 70, 7, 13, 2.1f}, {0x62b574, 55, 9, 17, 4.0f}};
    static std::shared_ptr<engine::Sprite> sprites[3];
    if (!sprites[index]) {
        const Range r = ranges[index];
        constexpr int w = static_cast<int>(HILLS_WIDTH * SCENERY_PIXELS_PER_UNIT), h = 320;
        // Painted once drawn: a factory level builds the grass backdrop too, and never shows it.
        sprites[index] = engine::Sprite::CreatePainted(
            w, h,
            [r] {
                engine::ArtCanvas c(w, h);
                // The crest depends on x alone: worked out once per column, not once per pixel.
                std::vector<float> crest(static_cast<std::size_t>(w));
                for (int x = 0; x < w; ++x) {
                    float u = (x + 0.5f) / static_cast<float>(w);
                    crest[static_cast<std::size_t>(x)] =
                        30 + r.amplitude * (1 + 0.6f * std::sin(2 * engine::PI * r.k1 * u + r.phase) +
                                            0.4f * std::sin(2 * engine::PI * r.k2 * u + r.phase * 2.3f));
                }
                c.Shape(
                    [&crest](Vector2 p) {
                        const int x = std::clamp(static_cast<int>(p.x), 0, w - 1);
                        return (crest[static_cast<std::size_t>(x)] - p.y) * 0.9f;
                    },
                    {0, 0}, {float(w), float(h)}, engine::ShapeStyle::Flat(Hex(r.color)));
                return c.TakeImage();
            },
            "hills", SCENERY_PIXELS_PER_UNIT, {0.5f, 1});
        sprites[index]->texture()->SetReleasable(true);
    }
    return sprites[index];
}

std::shared_ptr<engine::Sprite> CloudSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        engine::ArtCanvas c(360, 170);
        const engine::Vector3 puffs[] = {{90, 110, 50}, {160, 80, 68}, {240, 95, 58}, {290, 120, 40}, {180, 125, 45}};
        for (auto p : puffs) c.Circle({p.x, p.y + 6}, p.z, engine::ShapeStyle::Flat(Hex(0xdcefff)));
        for (auto p : puffs) c.Circle({p.x, p.y}, p.z, engine::ShapeStyle::Flat(Hex(0xffffff)));
        auto art = engine::Sprite::Create(c.TakeImage(), "cloud", 100);
        art->texture()->SetReleasable(true);
        return art;
    }();
    return sprite;
}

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

void BuildGrassScenery(engine::Runtime& runtime, engine::Scene& scene, engine::Transform& camera) {
    // The sky hangs on the camera; it is big enough for the widest zoom.
    AddSprite(runtime, scene, &camera, "Sky", SkySprite(), {0, 0, 20}, "Sky", 0).SetSize({80, 45});
    GameObject& sky = runtime.CreateUnderConstruction("Clouds", &camera, &scene);
    sky.transform().SetLocalPosition({0, 0, 15});
    auto& drift = sky.AddComponent<SceneryScroll>();
    drift.follow = 0.95f;
    drift.width = HILLS_WIDTH;
    const engine::Vector3 clouds[] = {{-20, 3.2f, 0.9f}, {-9, 4.4f, 0.6f}, {2, 2.8f, 1.0f}, {13, 3.9f, 0.7f}};
    for (float dx : {-HILLS_WIDTH, 0.0f, HILLS_WIDTH})
        for (auto c : clouds)
            AddSprite(runtime, scene, &sky.transform(), "Cloud", CloudSprite(), {c.x + dx, c.y, 0}, "Sky", 1)
                .transform()
                .SetLocalScale({c.z, c.z});
    // The hills hang on the camera too, so they keep their height in the view; sideways they slide
    // back as the camera moves, far ranges less, so they seem farther away.
    const float follow[] = {0.85f, 0.72f, 0.6f};
    // Where each picture's top edge hangs, from the view's centre; the ridges lie below it.
    const float top[] = {2.6f, 1.6f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        GameObject& range = runtime.CreateUnderConstruction("Hills", &camera, &scene);
        range.transform().SetLocalPosition({0, top[i], 12.0f - static_cast<float>(i)});
        auto& scroll = range.AddComponent<SceneryScroll>();
        scroll.follow = follow[i];
        scroll.width = HILLS_WIDTH;
        for (float dx : {-HILLS_WIDTH, 0.0f, HILLS_WIDTH})
            AddSprite(runtime, scene, &range.transform(), "Range", HillsSprite(i), {dx, 0, 0}, "Hills", i);
    }
}

// Both worlds' backdrops are built; each shows itself only on its own map type, which the level
// controller has set by the time they start.
void BuildScenery(engine::Runtime& runtime, engine::Scene& scene, engine::Transform& camera) {
    GameObject& grass = runtime.CreateUnderConstruction("GrassBackdrop", &camera, &scene);
    grass.AddComponent<ActiveByTypeMap>().typeMapActive = GameStatic::TYPEMAP::Grass;
    BuildGrassScenery(runtime, scene, grass.transform());
    GameObject& factory = runtime.CreateUnderConstruction("FactoryBackdrop", &camera, &scene);
    factory.AddComponent<ActiveByTypeMap>().typeMapActive = GameStatic::TYPEMAP::Factory;
    BuildFactoryBackdrop(runtime, scene, factory.transform());
}

void BuildCameraRig(engine::Runtime& runtime, engine::Scene& scene, GameObject& ball, bool scenery) {
    GameObject& main = runtime.CreateUnderConstruction("Main Camera", nullptr, &scene);
    main.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    main.transform().SetLocalPosition({0, 0, -10});
    auto& camera = main.AddComponent<engine::Camera>();
    camera.orthographicSize = GameplayScene::VIEW_SIZE;
    camera.backgroundColor = Hex(0x9ad8f5);
    main.AddComponent<engine::CameraBrain>().defaultBlend.time = 0;
    main.AddComponent<MainCamera>();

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
    // level opens with; it follows the zoom from there. Its face stands a little inside the view, so a
    // ball pressed against it is seen whole, outline and all.
    GameObject& wall = runtime.CreateUnderConstruction("LimitCamera", &rig.transform(), &scene);
    wall.SetLayer(BallPrefab::VIEW_WALL_LAYER);
    wall.SetTag("NotElement");
    const float halfWidth = GameplayScene::VIEW_SIZE * LevelIntroZoom::CLOSE_UP * CMvCamController::DEFAUT_WIDTH /
                            CMvCamController::DEFAUT_HEIGHT;
    wall.transform().SetLocalPosition({-halfWidth - 0.5f + GameplayScene::WALL_INSET, 0, 0});
    wall.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    wall.AddComponent<engine::BoxCollider2D>().SetSize({1, 80});
    wall.AddComponent<LimitCamera>();

    if (scenery) BuildScenery(runtime, scene, main.transform());
}

GameObject& BuildBall(engine::Runtime& runtime, engine::Scene& scene) {
    BallPrefab prefab;
    // The ball waits out of sight until the level's start marker puts it on the ground.
    GameObject& ball = prefab.Build(runtime, &scene, {0, -50});
    if (GameObject* display = ball.FindChild(Ball::DATA_BIDING_NAME)) {
        auto& look = display->AddComponent<BallLookRenderer>();
        look.radius = prefab.radius;
        look.SetSortingLayerName("FrontCharacter");
        auto& skin = display->AddComponent<BallSkeletonSkin>();
        skin.isWait = true;
        skin.wishSkinName = GameStatic::CURRENT_NAME_SKIN.Get();
    }
    return ball;
}

}  // namespace

void GameplayScene::ConfigureSortingLayers(engine::RenderSystem& render) {
    render.sortingLayers().Configure({"Sky", "BackGround", "Hills", "Scenery", "Terrain", "Element",
                                      "Default", "FrontCharacter", "Front", "UI"});
}

void GameplayScene::Install(engine::Runtime& runtime, Options options) {
    engine::SceneManager& scenes = runtime.scenes();
    // Deaths, revives and platforms timed by animations and tweens must fall between the same physics
    // steps whether the display draws 30 frames a second or 144.
    runtime.SetSliceLongFrames(true);
    scenes.Register({NAME, NAME, &GameInstaller::InstallBindings});
    scenes.SetTemplateBuilder([options](engine::Runtime& rt, engine::Scene& scene, const std::string& path) {
        if (path != NAME) return false;
        Build(rt, scene, options);
        return true;
    });
}

void GameplayScene::Build(engine::Runtime& runtime, engine::Scene& scene, const Options& options) {
    GameObject& ball = BuildBall(runtime, scene);
    BuildCameraRig(runtime, scene, ball, options.scenery);
    // The intro opens the level once the ball rests on the ground.
    engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
    engine::TemplateResult intro = loader.Load(INTRO_TEMPLATE);
    std::vector<engine::TemplateError> errors;
    if (intro) intro.value->Build(runtime, scene, nullptr, errors);
    if (!intro || !errors.empty())
        engine::Log::Error(std::string("the level intro cannot be built: ") +
                           (intro ? errors.front().ToString() : intro.ErrorText()));
    std::vector<GameObject*> roots;
    for (const auto& root : scene.roots()) roots.push_back(root.get());
    for (GameObject* root : roots) runtime.FinishConstruction(*root, scene.container());
    if (options.hud) {
        InGameHud hud = InGameHud::Build(runtime, scene.container(), &scene);
        PopupController* popups =
            scene.container() != nullptr ? scene.container()->TryResolve<PopupController>() : nullptr;
        if (hud.pause != nullptr && popups != nullptr)
            hud.pause->popups = [popups](const std::string&) {
                popups->ShowPopup<PopupPause>(PopupController::POPUP_NAME::Pause);
            };
        // The boss's heart bar; it removes itself on a level that is no boss level.
        UIBossHeart::Build(runtime, scene.container(), &scene);
        // The strip of the run the level belongs to; it removes itself once shown.
        UIProgressLevel::Build(runtime, scene.container(), &scene);
        // Back with nothing open pauses the level.
        if (popups != nullptr)
            popups->onBackUnanswered = [popups] { popups->ShowPopup<PopupPause>(PopupController::POPUP_NAME::Pause); };
    }
    // Built even for a machine player: the display is what credits the bonuses it announces.
    InGameBonusHud::Build(runtime, scene.container(), &scene);
}

}  // namespace game
