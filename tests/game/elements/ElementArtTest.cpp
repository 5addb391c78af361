/*
 * Builds the shipped element templates with the game's components and checks that their painted
 * pictures fit, are shared and move as they should. The fixture fills the registry before anything
 * is loaded, then Build and Art turn template files or inline fields into objects in its scene.
 * The picture tests sample opaque pixels in world space or count colours, while the animation
 * tests trigger an element, let time pass and read the animator's state and transforms. The last
 * test sets up a separate runtime with a real renderer and checks the pixels of one finished
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ElementFixture.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Text.h"
#include "game/ball/BallComponents.h"
#include "game/core/GameStatic.h"
#include "game/elements/ElementArt.h"
#include "game/elements/ElementBaseComponents.h"
#include "game/elements/LevelTextArt.h"
#include "game/level/CheckPointDataBiding.h"
#include "game/level/FinishLevel.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelText.h"

namespace game::testing {
namespace {

// Used by the fixture and by the off-screen test, so a layer name such as Element or Terrain means
// the same in both.
const std::vector<std::string> SORTING_LAYERS = {"Sky",     "BackGround",     "Hills", "Terrain", "Element",
                                                 "Default", "FrontCharacter", "Front", "UI"};

// The shipped element templates, read from the game's assets with the game's components.
class ElementArtTest : public ::testing::Test {
  protected:
    // Runs before each test body. The loader was constructed with this registry while it was still
    // empty, so the registrations have to come before the first Load or Parse.
    void SetUp() override {
        engine::RegisterPhysicsComponents(registry_);
        engine::RegisterAnimationComponents(registry_, resources_);
        RegisterBallComponents(registry_);
        RegisterElementBaseComponents(registry_);
        RegisterLevelComponents(registry_);
        scene_.runtime.AddSystem(animation_);
        scene_.render.sortingLayers().Configure(SORTING_LAYERS);
    }

    engine::GameObject& Build(const std::string& name, engine::Vector2 at = {}) {
        return Build(scene_.runtime, name, at);
    }
    // Takes the runtime as a parameter so that the off-screen test can build into its own. A
    // template that fails to load throws, because the function must return a reference and cannot
    // use ASSERT.
    engine::GameObject& Build(engine::Runtime& runtime, const std::string& name, engine::Vector2 at) {
        engine::TemplateResult loaded = loader_.Load("Elements/" + name);
        if (!loaded) throw std::runtime_error(loaded.ErrorText());
        std::vector<engine::TemplateError> errors;
        engine::GameObject& o =
            loaded.value->Instantiate(runtime, runtime.activeScene(), nullptr, nullptr, errors);
        // The streamed text is evaluated only when the expectation fails, so errors[0] is not read
        // while the list is empty.
        EXPECT_TRUE(errors.empty()) << name << ": " << errors[0].ToString();
        o.transform().SetPosition({at.x, at.y, 0});
        return o;
    }
    // A lone picture made from a template written here.
    ElementArt& Art(const nlohmann::json& fields) {
        // Everything but the ElementArt fields is fixed, so two calls with equal fields differ in
        // nothing that could change the picture. The objects stay in the scene until the test
        // ends.
        engine::TemplateResult parsed = loader_.Parse(
            {{"name", "Probe"}, {"components", {{{"type", "ElementArt"}, {"fields", fields}}}}}, "probe");
        if (!parsed) throw std::runtime_error(parsed.ErrorText());
        std::vector<engine::TemplateError> errors;
        engine::GameObject& o =
            parsed.value->Instantiate(scene_.runtime, scene_.runtime.activeScene(), nullptr, nullptr, errors);
        return *o.GetComponent<ElementArt>();
    }
    // The cast drops the fraction, so one step is added to make sure that at least the asked time
    // passes.
    void Seconds(float seconds) { scene_.Step(static_cast<int>(seconds / engine::Time::FIXED_DELTA) + 1); }
    // The path may go through several levels, as in "Display/Flag". A missing child throws with
    // its path in the message instead of handing back null.
    static engine::GameObject& Child(engine::GameObject& o, const std::string& path) {
        engine::Transform* t = o.transform().Find(path);
        if (!t) throw std::runtime_error("no child " + path);
        return t->gameObject();
    }

    // The loader is built from the resources and the registry, so both must be declared ahead of
    // it.
    engine::Resources resources_{engine::Resources::DefaultRoot()};
    engine::ComponentRegistry registry_;
    engine::TemplateLoader loader_{resources_, registry_};
    // Before the scene: a system must outlive the runtime it joined.
    engine::AnimationSystem animation_;
    ElementScene scene_;
};

// Whether an opaque pixel of any shown picture lies under the world point.
bool Covered(const std::vector<ElementArt*>& arts, engine::Vector2 p) {
    for (ElementArt* art : arts) {
        // Hidden pictures do not count, so the inactive one of a checkpoint's two flags adds no
        // coverage.
        if (!art->isActiveAndEnabled() || !art->sprite()) continue;
        engine::Vector2 local = art->transform().InverseTransformPoint(p);
        engine::Vector2 size = art->size(), pivot = art->sprite()->pivot();
        // Maps the local point to shares of the picture, with 0, 0 at its lower left. For size 2
        // by 1 and pivot 0.5, 0, the local point 0.5, 0.25 gives u 0.75 and v 0.25.
        float u = local.x / size.x + pivot.x, v = local.y / size.y + pivot.y;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
        const engine::PixelImage& image = art->sprite()->texture()->image();
        // The height share grows upwards but image rows count downwards, hence 1 - v. An alpha
        // above 128 counts as opaque, which leaves out the faint pixels of soft edges.
        if (image.At(int(u * image.width()), int((1 - v) * image.height())).a > 128) return true;
    }
    return false;
}

struct Shipped {
    const char* name;
    float minCovered;       // share of the collider's box under opaque art
    // A share cannot exceed 1, so a row with 1.0 here puts no limit on art beyond the collider.
    float maxOutside;       // share of the opaque art beyond the collider (solid things must match it)
    std::size_t colliders;  // the template's own (art adds none)
};

TEST_F(ElementArtTest, EveryShippedElementShowsArtOverItsCollider) {
    const Shipped table[] = {
        {"Spikes", 0.45f, 0.03f, 1},          {"Crate", 0.9f, 0.03f, 1},      {"Platform", 0.85f, 0.03f, 1},
        {"CarriedPlatform", 0.85f, 0.03f, 1}, {"CheckPoint", 0.12f, 1.0f, 2}, {"FinishGate", 0.85f, 1.0f, 2},
    };
    // Crates, platforms and posts are steel in the factory: they must fit their colliders there too.
    struct WorldBack {
        // The world is a static that other tests share. Resetting it in a destructor also covers
        // the early return of a failed ASSERT.
        ~WorldBack() { GameStatic::CURRENT_TYPE_MAP.reset(); }
    } back;
    for (auto world : {GameStatic::TYPEMAP::Grass, GameStatic::TYPEMAP::Factory})
        for (const Shipped& row : table) {
            // Set before Build, so that the pictures are chosen for the world under test.
            GameStatic::CURRENT_TYPE_MAP = world;
            SCOPED_TRACE(std::string(row.name) +
                         (world == GameStatic::TYPEMAP::Factory ? " (factory)" : " (grass)"));
            engine::GameObject& o = Build(row.name, {3, 2});
            scene_.Step();
            // Includes inactive children, so that hidden pictures are found as well; the checks
            // below skip them where they do not count.
            std::vector<ElementArt*> arts = o.GetComponentsInChildren<ElementArt>(true);
            ASSERT_FALSE(arts.empty());
            EXPECT_EQ(o.GetComponentsInChildren<engine::Collider2D>(true).size(), row.colliders);
            for (ElementArt* art : arts) {
                // An inactive renderer looks its layer up when it is first shown.
                if (art->isActiveAndEnabled()) {
                    EXPECT_EQ(art->sortingLayerName(), "Element") << art->gameObject().name();
                }
            }
            // The share is measured against the collider on the root object only, even for the
            // rows that have a second collider.
            auto* collider = o.GetComponent<engine::Collider2D>();
            ASSERT_NE(collider, nullptr);
            engine::Bounds box = collider->bounds();
            const float step = 0.02f;
            // Samples the box at the centres of 0.02 cells; a 1 by 1 box gives about 2500 points.
            // The inner loop counts every point in inside, covered or not, so the quotient is the
            // covered share.
            int inside = 0, covered = 0;
            for (float x = box.min().x + step / 2; x < box.max().x; x += step)
                for (float y = box.min().y + step / 2; y < box.max().y; y += step, ++inside)
                    if (Covered(arts, {x, y})) ++covered;
            EXPECT_GE(float(covered) / inside, row.minCovered);

            // Starts from a real picture's bounds, so the union holds no area that belongs to none
            // of them. The element stands at 3, 2, away from the origin.
            engine::Bounds2D drawn = arts[0]->bounds();
            for (ElementArt* art : arts) {
                drawn.Encapsulate(art->bounds().min);
                drawn.Encapsulate(art->bounds().max);
            }
            // The outside share is taken from the opaque points, not from all sampled ones, so
            // empty margins around a picture do not dilute it.
            int opaque = 0, outside = 0;
            for (float x = drawn.min.x + step / 2; x < drawn.max.x; x += step)
                for (float y = drawn.min.y + step / 2; y < drawn.max.y; y += step)
                    if (Covered(arts, {x, y})) {
                        ++opaque;
                        if (!box.Contains({x, y})) ++outside;
                    }
            // Rules out a division by zero and an element that shows nothing at all.
            ASSERT_GT(opaque, 0);
            EXPECT_LE(float(outside) / opaque, row.maxOutside);
            // Removes the element before the next one is built at the same place; the step lets
            // the destruction finish.
            scene_.runtime.Destroy(o);
            scene_.Step();
        }
}

// Counts the opaque pixels of a picture near a colour.
int PixelsNear(const engine::PixelImage& image, engine::Color colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto c = image.At(x, y);
            // The distance is the sum of the three channel differences and must stay under 0.08,
            // about 20 of 255. A pixel 6 off in each channel sums to 18 and counts; one 7 off in
            // each sums to 21 and does not.
            const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
            if (c.a > 128 &&
                std::fabs(r - colour.r) + std::fabs(g - colour.g) + std::fabs(b - colour.b) < 0.08f)
                ++count;
        }
    return count;
}

// On factory maps crates, platforms and posts are steel with warning paint, not wood and grass; the
// flag and the gate look the same in both worlds. Each world's picture is painted once.
TEST_F(ElementArtTest, CratesPlatformsAndPostsAreSteelInTheFactory) {
    struct WorldBack {
        ~WorldBack() { GameStatic::CURRENT_TYPE_MAP.reset(); }
    } back;
    // These two colours serve as markers: wood may not appear in a factory picture of its own, and
    // orange may not appear in the matching grass picture.
    const engine::Color wood = engine::Hex(0xc98a4b), orange = engine::Hex(0xf39321);
    struct Row {
        const char* kind;
        engine::Vector2 size;
        bool wooden;   // its grass picture shows wood
        bool byWorld;  // it has a factory picture of its own
    };
    // The post is not wooden in either world, so its grass picture is checked only for the absence
    // of orange. The gate is the one kind here without a factory picture.
    const Row rows[] = {{"crate", {0.8f, 0.8f}, true, true},
                        {"platform", {2, 0.4f}, true, true},
                        {"post", {0.4f, 2}, false, true},
                        {"gate", {1.6f, 2.2f}, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        const nlohmann::json fields = {{"kind", row.kind},
                                       {"size", std::vector<float>{row.size.x, row.size.y}}};
        GameStatic::CURRENT_TYPE_MAP = GameStatic::TYPEMAP::Grass;
        // Sprites are held by shared pointers, so the comparisons below are about identity: the
        // same picture, not one that merely looks alike.
        auto grass = Art(fields).sprite();
        GameStatic::CURRENT_TYPE_MAP = GameStatic::TYPEMAP::Factory;
        auto factory = Art(fields).sprite();
        ASSERT_TRUE(grass && factory);
        // Read after both worlds have been painted. Asking again in the factory must return the
        // same sprite and leave the count alone, so the world has to be part of what a stored
        // picture is found by.
        const std::size_t painted = ElementArt::PaintedCount();
        EXPECT_EQ(Art(fields).sprite(), factory) << "painted again";
        EXPECT_EQ(ElementArt::PaintedCount(), painted);
        const engine::PixelImage& g = grass->texture()->image();
        const engine::PixelImage& f = factory->texture()->image();
        if (!row.byWorld) {
            EXPECT_EQ(grass, factory);
            continue;
        }
        EXPECT_NE(grass, factory);
        // Equal pivot and pixel size let one picture stand in for the other over the same collider
        // when the world changes.
        EXPECT_EQ(grass->pivot(), factory->pivot());
        EXPECT_EQ(f.width(), g.width());
        EXPECT_EQ(f.height(), g.height());
        if (row.wooden) {
            EXPECT_GT(PixelsNear(g, wood), 20);
        }
        // Not a single wood pixel is allowed in steel, while the positive checks ask for more than
        // 20, so that a stray blended pixel cannot satisfy them.
        EXPECT_EQ(PixelsNear(f, wood), 0);
        EXPECT_EQ(PixelsNear(g, orange), 0);
        EXPECT_GT(PixelsNear(f, orange), 20);
    }
}

TEST_F(ElementArtTest, StartSignStandsOnTheMarker) {
    engine::GameObject& o = Build("StartPoint", {-4, 1});
    scene_.Step();
    std::vector<ElementArt*> arts = o.GetComponentsInChildren<ElementArt>(true);
    ASSERT_EQ(arts.size(), 1u);
    engine::Bounds2D drawn = arts[0]->bounds();
    EXPECT_NEAR(drawn.min.y, 1, 1e-3f);
    // The two samples lie 0.1 above and 0.1 below the marker at y 1: the first must hit the post
    // and the second nothing, so the sign neither floats nor sinks.
    EXPECT_TRUE(Covered(arts, {-4, 1.1f})) << "the post should stand right on the marker";
    EXPECT_FALSE(Covered(arts, {-4, 0.9f}));
}

TEST_F(ElementArtTest, RebuildingPaintsNothingNewAndSharesThePictures) {
    const char* names[] = {"Spikes",     "Crate",      "Platform",  "CarriedPlatform",
                           "CheckPoint", "FinishGate", "StartPoint"};
    // Builds every template once and maps template and child name to the sprite's address. The
    // objects stay in the scene and hold their pictures, so equal addresses in both rounds mean a
    // shared picture.
    auto pictures = [&] {
        std::map<std::string, const engine::Sprite*> out;
        for (const char* name : names) {
            engine::GameObject& o = Build(name);
            for (ElementArt* art : o.GetComponentsInChildren<ElementArt>(true))
                out[std::string(name) + "/" + art->gameObject().name()] = art->sprite().get();
        }
        return out;
    };
    auto first = pictures();
    // Taken after the first round and compared as a difference, because the counter is static and
    // may include pictures painted by earlier tests.
    const std::size_t painted = ElementArt::PaintedCount();
    auto second = pictures();
    EXPECT_EQ(ElementArt::PaintedCount(), painted);
    EXPECT_EQ(first, second);

    // A size no template uses is painted once, then shared; another colour of a flag is a new picture.
    auto art = [&](const char* kind, engine::Vector2 size, engine::Color color = {1, 0, 0, 1}) {
        return Art({{"kind", kind},
                    {"size", {size.x, size.y}},
                    {"color", {color.r, color.g, color.b, color.a}}})
            .sprite()
            .get();
    };
    const engine::Sprite* odd = art("crate", {0.73f, 0.41f});
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(ElementArt::PaintedCount(), painted + 1);
    EXPECT_EQ(art("crate", {0.73f, 0.41f}), odd);
    // One hundredth of a unit makes a different picture, so a close size must not be served with
    // the existing one.
    EXPECT_EQ(art("crate", {0.73f, 0.42f})->size().y, 0.42f);
    const engine::Sprite* red = art("flag", {0.57f, 0.31f});
    EXPECT_EQ(art("flag", {0.57f, 0.31f}, {1, 0, 0, 1}), red);
    EXPECT_NE(art("flag", {0.57f, 0.31f}, {0, 1, 0, 1}), red);
    // Four new pictures in all: the crates 0.41 and 0.42 high, the red flag and the green one. The
    // repeated crate and the flag with red spelled out add none.
    EXPECT_EQ(ElementArt::PaintedCount(), painted + 4);
}

// A size whose painting would count its details in the millions (or past an int) is refused when the
// template is read.
TEST_F(ElementArtTest, SizesOutsideWhatCanBePaintedAreRefused) {
    // Works on the registered type directly, so the size rule is tested without a scene and
    // without painting anything.
    auto type = registry_.Find("ElementArt");
    ASSERT_NE(type, nullptr);
    // Each side is checked by itself: 0.049 fails on either axis, and 41 fails beside a good 1.
    // The limits 0.05 and 40 are themselves allowed.
    const std::vector<std::pair<nlohmann::json, bool>> rows = {
        {{3, 4e-24}, false}, {{0.049, 1}, false}, {{1, 0.049}, false}, {{41, 1}, false},
        {{1, -1}, false},    {{0.05, 0.05}, true}, {{40, 40}, true},
    };
    for (const auto& [size, usable] : rows) {
        engine::FieldApplier<engine::Component> apply;
        std::vector<engine::FieldError> errors;
        // Compiling succeeds for every row because each is a well-formed pair of numbers; the
        // range is judged only when the value is applied to a component.
        ASSERT_TRUE(type->CompileField("size", size, apply, errors));
        auto art = type->Create();
        std::vector<engine::PendingRef> refs;
        // The size refers to no other object, so the context can do without an owner, and the list
        // of pending references just has to exist.
        engine::FieldContext context{nullptr, &refs};
        engine::FieldError error;
        EXPECT_EQ(apply(*art, context, error), usable) << size.dump();
        if (!usable) {
            EXPECT_EQ(error.message, "expected a size from 0.05 to 40 units on each side");
        }
    }
}

TEST_F(ElementArtTest, UnknownKindDrawsNothingAndWarnsOnce) {
    std::vector<std::string> warnings;
    // Collects warnings only. The former sink is put back right after the three pictures are made,
    // so the lambda's reference to the local list is not used later.
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
    });
    std::vector<ElementArt*> arts;
    // Integer division gives windmill-0, windmill-0 and windmill-1. Three pictures but two
    // warnings show that a warning is given once for each unknown kind, not once for each picture
    // or once overall.
    for (int i = 0; i < 3; ++i) arts.push_back(&Art({{"kind", "windmill-" + std::to_string(i / 2)}}));
    engine::Log::SetSink(previous);
    for (ElementArt* a : arts) EXPECT_EQ(a->sprite(), nullptr);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("windmill-0"), std::string::npos);
    EXPECT_NE(warnings[1].find("windmill-1"), std::string::npos);
}

TEST_F(ElementArtTest, CheckPointFlagTurnsGreenRisesAndStaysSo) {
    engine::GameObject& post = Build("CheckPoint");
    engine::GameObject& flag = Child(post, "Display/Flag");
    auto* animator = Child(post, "Display").GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Seconds(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(Child(flag, "Red").activeSelf());
    EXPECT_FALSE(Child(flag, "Green").activeSelf());
    // The resting height is taken from the running scene, so the rise checked later does not
    // depend on where the template puts the flag.
    const float low = flag.transform().localPosition().y;

    post.GetComponentInChildren<CheckPointDataBiding>(true)->Rotate();
    // Early enough for the animator to be still in Rotate, yet the colour has already changed; the
    // switch does not wait for the turn to end.
    scene_.Step(12);
    EXPECT_EQ(animator->CurrentStateName(), "Rotate");
    EXPECT_FALSE(Child(flag, "Red").activeSelf());
    EXPECT_TRUE(Child(flag, "Green").activeSelf());
    Seconds(3);
    // Nothing is triggered after Rotate, so the animator must reach this state by itself and hold
    // it with the green flag up.
    EXPECT_EQ(animator->CurrentStateName(), "Reached");
    EXPECT_FALSE(Child(flag, "Red").activeSelf());
    EXPECT_TRUE(Child(flag, "Green").activeSelf());
    EXPECT_GT(flag.transform().localPosition().y, low + 0.3f);
    EXPECT_GT(flag.transform().localScale().x, 0.5f) << "the flag should face forward again";
    auto* green = Child(flag, "Green").GetComponent<ElementArt>();
    ASSERT_NE(green->sprite(), nullptr);
    // The names Red and Green prove nothing about the look, so the two children must also hold
    // different pictures.
    EXPECT_NE(green->sprite(), Child(flag, "Red").GetComponent<ElementArt>()->sprite());
}

TEST_F(ElementArtTest, FinishGateDoorSwingsOpenOnIsOpenAndClosesWithoutIt) {
    engine::GameObject& gate = Build("FinishGate");
    engine::Transform& door = Child(gate, "Door").transform();
    auto* animator = gate.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Seconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_FLOAT_EQ(door.localScale().x, 1);

    // The gate is opened through the component's event, as the game would do it, and not by
    // setting the animator's bool; the bool is used directly only for closing.
    gate.GetComponent<FinishLevel>()->HandleEvent();
    Seconds(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_LT(door.localScale().x, 0.2f);
    // It swings on its hinge at the left side of the opening.
    auto* art = door.gameObject().GetComponent<ElementArt>();
    // The gate stands at the origin, so these are its own coordinates. The left edge keeps its
    // place while the right one comes in past -0.25, which leaves less than 0.23 of width; a door
    // shrinking about its middle would move both edges.
    EXPECT_NEAR(art->bounds().min.x, -0.48f, 1e-3f);
    EXPECT_LT(art->bounds().max.x, -0.25f);

    animator->SetBool("IsOpen", false);
    Seconds(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_FLOAT_EQ(door.localScale().x, 1);
}

TEST_F(ElementArtTest, TheLevelTextTheMarkersWriteIsDrawnInTheWorld) {
    struct Case {
        const char* name;
        float minY;  // the text sits at least this high
    };
    for (Case c : {Case{"FinishGate", 2.4f}, Case{"StartPoint", 0.6f}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject& o = Build(c.name);
        scene_.Step();
        engine::Text* text = FindLevelText(o);
        ASSERT_NE(text, nullptr);
        auto* shown = text->gameObject().GetComponent<LevelTextArt>();
        ASSERT_NE(shown, nullptr);
        // The text goes into the plain Text component, and LevelTextArt must pick it up from there
        // by the next step.
        text->SetText("Level 7");
        scene_.Step();
        EXPECT_EQ(shown->text(), "Level 7");
        EXPECT_EQ(shown->sortingLayerName(), "Element");
        EXPECT_GE(shown->transform().position().y, c.minY);
    }
}

// Draws every element on a strip of grass off-screen; ROLLICK_ART_SHOT=file.png keeps the picture.
TEST_F(ElementArtTest, ElementsDrawOffScreen) {
    std::string error;
    auto backend = engine::SdlRenderBackend::Offscreen(960, 540, error);
    ASSERT_TRUE(backend) << error;
    // A runtime of its own: renderers join the first renderer of their runtime.
    engine::AnimationSystem animation;
    engine::Runtime runtime;
    engine::PhysicsWorld world(runtime);
    engine::CameraSystem cameras(runtime);
    engine::RenderSystem render(runtime, backend.get());
    runtime.AddSystem(animation);
    render.sortingLayers().Configure(SORTING_LAYERS);
    engine::GameObject& cam = runtime.CreateObject("Main");
    cam.transform().SetPosition({5.5f, 2.3f, 0});
    cam.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto& camera = cam.AddComponent<engine::Camera>();
    // This is half the view height, so 270 pixels / 2.8125 = 96. The frame then shows 10 units
    // across, from x 0.5 to 10.5, and y from about -0.51 to 5.11.
    camera.orthographicSize = 2.8125f;  // 96 pixels per unit
    camera.backgroundColor = {0.55f, 0.8f, 0.97f, 1};
    engine::GameObject& ground = runtime.CreateObject("Ground");
    ground.SetLayer(LAYER_TERRAIN);
    ground.AddComponent<engine::BoxCollider2D>().SetSize({14, 1});
    ground.transform().SetPosition({5, -0.5f, 0});
    // The canvas has 100 pixels for each unit of the 14 by 1 ground; the flat green box fills its
    // top 20 rows as grass.
    engine::ArtCanvas soil(1400, 100, {0.48f, 0.33f, 0.21f, 1});
    soil.RoundedBox({700, 10}, {1400, 20}, 0, engine::ShapeStyle::Flat({0.31f, 0.62f, 0.2f, 1}));
    ground.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(soil.TakeImage(), "ground"))
        .SetSortingLayerName("Terrain");
    // Each frame advances by exactly one fixed step, so the animations reach the same point on any
    // machine.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FIXED_DELTA);
    };

    struct Placed {
        const char* name;
        engine::Vector2 at;
    };
    const Placed placed[] = {{"StartPoint", {1.0f, 0}},        {"Spikes", {2.2f, 0}},
                             {"Crate", {3.4f, 0.4f}},          {"Platform", {5.0f, 1.2f}},
                             {"CheckPoint", {6.8f, 0}},        {"FinishGate", {9.4f, 0}},
                             {"CarriedPlatform", {8.2f, 2.4f}}};
    std::vector<engine::GameObject*> built;
    for (const Placed& p : placed) built.push_back(&Build(runtime, p.name, p.at));
    // A second checkpoint that will be triggered, so the picture shows the flag both before and
    // after.
    engine::GameObject& reached = Build(runtime, "CheckPoint", {8.0f, 0});
    frames(30);
    reached.GetComponentInChildren<CheckPointDataBiding>(true)->Rotate();
    // Index 5 is FinishGate in the table above. Moving the rows would fetch another element, on
    // which this component may be missing.
    built[5]->GetComponent<FinishLevel>()->HandleEvent();
    for (engine::GameObject* o : built)
        if (engine::Text* text = FindLevelText(*o)) text->SetText("Level 2");
    frames(120);
    engine::PixelImage frame;
    ASSERT_TRUE(backend->ReadPixels(frame, error)) << error;

    // Pixel of a world point: the camera's centre is the frame's centre.
    auto at = [&](engine::Vector2 w) {
        // World 1.6, 2.6 becomes pixel 105, 241: 480 - 3.9 * 96 = 105.6 and 270 - 0.3 * 96 =
        // 241.2, cut to whole numbers. The height is subtracted because rows count downwards.
        return frame.At(int(480 + (w.x - 5.5f) * 96), int(270 - (w.y - 2.3f) * 96));
    };
    // The background colour in bytes: 0.55, 0.8 and 0.97 times 255 give 140, 204 and 247. It must
    // change together with backgroundColor.
    auto sky = [](engine::Color32 c) { return c.r == 140 && c.g == 204 && c.b == 247; };
    // An empty spot must show the sky first; if the colour or the mapping were off, the checks
    // that follow would pass for anything.
    EXPECT_TRUE(sky(at({1.6f, 2.6f})));
    for (const Placed& p : placed)
        EXPECT_FALSE(sky(at({p.at.x, p.at.y + 0.05f}))) << p.name << " should hide the sky behind it";
    if (const char* keep = std::getenv("ROLLICK_ART_SHOT")) {
        ASSERT_TRUE(engine::SavePng(frame, keep, error)) << error;
    }
}

}  // namespace
}  // namespace game::testing
