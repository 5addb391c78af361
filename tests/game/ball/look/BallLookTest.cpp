/*
 * Follows the ball's look from its figure data to the drawn picture: skin names lead to data sets,
 * a data set with an animation and a time is painted into pixels, and painted pictures are cached
 * and drawn by renderers. The first tests paint straight onto a canvas, while the later ones run
 * frames in a small runtime and read what a recording backend was given. Changing the skin swaps
 * the data set under a playing figure, so the menu ball tests do that midway and check that play
 * goes on. All tests share one loaded set of figure data.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/ball/look/BallAnimationName.h"
#include "game/ball/look/BallLook.h"
#include "game/ball/look/BallLookRenderer.h"
#include "game/ball/look/BallSkeletonGraphicAnimation.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/ball/look/BallSkinIndex.h"
#include "game/ball/look/BallSpineInstaller.h"

using namespace engine;
using namespace game;

namespace {

// Loaded on the first call and then shared, so sets can be compared by pointer across the tests. A
// load error is reported in whichever test happens to call this first.
const BallSpineInstaller::BallSpineData& Data() {
    static const BallSpineInstaller::BallSpineData data = [] {
        std::string error;
        auto d = BallSpineInstaller::Load(Resources::Default(), error);
        EXPECT_EQ(error, "");
        return d;
    }();
    return data;
}

// Every animation name the game plays on the ball (movement, reactions, menu figures).
const std::vector<std::string> NAMED = {
    "Stand_still",    "Hurt", "Die_In_Water", "Laugh", "Laugh_2", "Laugh_3",  "Love",   "Like",
    "Cool",           "Wow",  "Glanced",      "Angry", "Falied",  "Falied_2", "Glance", "Hand_pointing_R",
    "Hand_pointing_L"};

// Paints one moment of an animation with no runtime involved. A name the skin lacks gets a
// duration of 1, so the pose stays usable. Each picture has the same 175 by 165 pixels, which
// Differences depends on.
PixelImage Paint(int skin, const std::string& animation, float time) {
    FigurePose pose;
    pose.data = Data().ballSpines[skin].get();
    pose.animation = animation;
    pose.time = time;
    auto* a = pose.data->FindAnimation(animation);
    pose.duration = a ? a->duration : 1;
    ArtCanvas canvas(175, 165);
    BallLook::PaintFitted(canvas, pose);
    return canvas.TakeImage();
}

// Counts the pixels that are not exactly equal. It walks over the size of `a`, so `b` must be at
// least as large. Out of 28875 pixels, a threshold of 150 is about half a percent and one of 1500
// about five percent.
int Differences(const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.At(x, y) == b.At(x, y))) ++n;
    return n;
}

// Collects error messages while it lives and puts the previous sink back when it goes. The sink
// holds a pointer to this object, so the object must stay where it was created. Messages are not
// passed on to the previous sink.
struct LogCapture {
    std::vector<std::string> errors;
    Log::Sink previous;
    LogCapture() {
        previous = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~LogCapture() { Log::SetSink(previous); }
};

}  // namespace

TEST(BallSkinIndex, MapsThe33IndicesToTheirNames) {
    const auto& table = BallSkinIndex::skinBallDitc();
    ASSERT_EQ(table.size(), 33u);
    EXPECT_EQ(table.at(0), "a_1");
    // Indices count from 0 and names from 1, so index 11 is a_12.
    EXPECT_EQ(table.at(11), "a_12");
    EXPECT_EQ(table.at(32), "a_33");
    EXPECT_EQ(BallSkinIndex::IndexOf("a_1"), 0);
    // Spaces around a name are ignored, and an unknown or empty name falls back to index 0.
    EXPECT_EQ(BallSkinIndex::IndexOf("  a_33 "), 32);
    EXPECT_EQ(BallSkinIndex::IndexOf("a_34"), 0);
    EXPECT_EQ(BallSkinIndex::IndexOf(""), 0);
}

TEST(BallSpineInstaller, OneDataSetPerSkinInIndexOrderWithEveryNamedAnimation) {
    const auto& spines = Data().ballSpines;
    ASSERT_EQ(spines.size(), 33u);
    for (int i = 0; i < 33; ++i) {
        ASSERT_TRUE(spines[i]);
        // Each set holds just the one skin named after its index, so the position in the list is
        // what links a skin to its figure.
        EXPECT_EQ(spines[i]->skins, std::vector<std::string>{BallSkinIndex::NameOf(i)});
        // These must exist for every skin. Cool, Glance, Laugh_3, Like and Wow are left out here
        // because a skin may lack them.
        for (const char* name : {"Stand_still", "Hurt", "Die_In_Water", "Laugh", "Laugh_2", "Love", "Glanced",
                                 "Angry", "Falied", "Falied_2", "Hand_pointing_R", "Hand_pointing_L"})
            EXPECT_TRUE(spines[i]->HasAnimation(name)) << spines[i]->name << " lacks " << name;
        for (auto& a : spines[i]->animations) EXPECT_GT(a.duration, 0) << a.name;
    }
    // The specials are what sets skins apart: the first free skins lack them, most skins have them all.
    EXPECT_FALSE(spines[1]->HasAnimation("Cool"));
    // Skin a_7 has one special and lacks another, so they are withheld one by one and not as a
    // group.
    EXPECT_TRUE(spines[6]->HasAnimation("Laugh_3"));
    EXPECT_FALSE(spines[6]->HasAnimation("Cool"));
    for (const char* special : {"Cool", "Glance", "Laugh_3", "Like", "Wow"})
        EXPECT_TRUE(spines[0]->HasAnimation(special));
    EXPECT_TRUE(BallSpineInstaller::IsLooping(*spines[0], "Stand_still"));
    EXPECT_TRUE(BallSpineInstaller::IsLooping(*spines[0], "Die_In_Water"));
    EXPECT_FALSE(BallSpineInstaller::IsLooping(*spines[0], "Hurt"));
}

TEST(BallSpineInstaller, ABrokenFileStillGivesEverySkinAPlainSet) {
    std::string error;
    auto data =
        BallSpineInstaller::FromJson(nlohmann::json::parse(R"({"animations": {"Stand_still": 2}})"), error);
    // The missing list of skins causes the error, yet the animation that was read still goes into
    // all the sets, down to the last one.
    EXPECT_NE(error, "");
    ASSERT_EQ(data.ballSpines.size(), 33u);
    EXPECT_TRUE(data.ballSpines[32]->HasAnimation("Stand_still"));
}

TEST(BallSpineInstaller, BindsTheDataForInjection) {
    DiContainer container;
    EXPECT_TRUE(BallSpineInstaller::InstallBindings(container));
    EXPECT_EQ(container.Resolve<BallSpineInstaller::BallSpineData>().ballSpines.size(), 33u);
}

TEST(BallLook, EveryNamedAnimationHasItsOwnFace) {
    std::vector<PixelImage> faces;
    // Skin 0 is used because it has all the specials, so each of the 17 names is painted with its
    // own animation. Every pair is compared, 136 in all.
    for (auto& name : NAMED) faces.push_back(Paint(0, name, 0.5f));
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_GT(Differences(faces[i], faces[j]), 150) << NAMED[i] << " looks like " << NAMED[j];
}

TEST(BallLook, SkinsDifferInColourOrPattern) {
    std::vector<PixelImage> balls;
    // The animation and time are the same for all, so any difference comes from the skin.
    for (int i = 0; i < 33; ++i) balls.push_back(Paint(i, "Stand_still", 0.1f));
    for (int i = 0; i < 33; ++i)
        for (int j = i + 1; j < 33; ++j)
            EXPECT_GT(Differences(balls[i], balls[j]), 1500) << "a_" << i + 1 << " looks like a_" << j + 1;
}

TEST(BallLook, AnimationsMoveOverTime) {
    for (const char* name : {"Laugh", "Love", "Die_In_Water", "Hurt", "Cool", "Like"})
        EXPECT_GT(Differences(Paint(0, name, 0.1f), Paint(0, name, 0.6f)), 100) << name;
}

TEST(BallLook, TheBallFillsItsCircleAndLeavesTheCornersClear) {
    PixelImage img = Paint(0, "Stand_still", 0);
    // The picture is LEFT + RIGHT ball radii wide, so this is the number of pixels in one radius.
    // The ball's centre lies LEFT radii from the left edge and ABOVE radii from the top.
    float r = img.width() / (BallLook::LEFT + BallLook::RIGHT);
    int cx = static_cast<int>(BallLook::LEFT * r), cy = static_cast<int>(BallLook::ABOVE * r);
    // A point 0.8 of a radius below the centre is inside the ball and must be opaque.
    EXPECT_EQ(img.At(cx, cy + static_cast<int>(r * 0.8f)).a, 255);
    EXPECT_EQ(img.At(2, 2).a, 0);
    EXPECT_EQ(img.At(img.width() - 3, img.height() - 3).a, 0);
}

TEST(BallLook, ParsesColours) {
    Color c = BallLook::ParseColor("#ff8000", {});
    EXPECT_FLOAT_EQ(c.r, 1);
    // Hex 80 is 128, and 128 / 255 is 0.502. The same value is used for the alpha below, which
    // comes from an optional fourth pair of digits.
    EXPECT_NEAR(c.g, 0.502f, 0.002f);
    EXPECT_FLOAT_EQ(c.b, 0);
    // Text that is not a hex colour gives back the fallback colour.
    EXPECT_EQ(BallLook::ParseColor("orange", Color{0, 0, 1, 1}), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(BallLook::ParseColor("#00000080", {}).a, 0.502f, 0.002f);
}

TEST(FigureArt, PaintsEachSampledPoseOnceAndKeepsThePicture) {
    int painted = 0;
    // One unit at 16 pixels makes a 16 pixel wide picture, time is sampled in tenths of a second,
    // and at most three pictures are kept.
    FigureArt::Settings s;
    s.size = {1, 1};
    s.pixelsPerUnit = 16;
    s.framesPerSecond = 10;
    s.capacity = 3;
    FigureArt art(s, [&](ArtCanvas&, const FigurePose& pose) {
        ++painted;
        EXPECT_FLOAT_EQ(pose.time * 10, std::round(pose.time * 10)) << "the callback sees sample times";
    });
    FigurePose pose;
    pose.data = Data().ballSpines[0].get();
    pose.animation = "Laugh";
    pose.duration = 1;
    // 0.31 and 0.39 both round down to the sample at 0.3, so the second request returns the
    // picture already painted.
    pose.time = 0.31f;
    auto a = art.SpriteFor(pose);
    pose.time = 0.39f;
    auto b = art.SpriteFor(pose);
    EXPECT_EQ(a, b);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(a->texture()->width(), 16);
    // Three new samples fill the cache and push out the picture for 0.3.
    for (float t : {0.5f, 0.6f, 0.7f}) {
        pose.time = t;
        art.SpriteFor(pose);
    }
    EXPECT_EQ(art.cachedCount(), 3u);
    pose.time = 0.35f;
    EXPECT_NE(art.SpriteFor(pose), nullptr);
    // The paintings are 0.3, 0.5, 0.6, 0.7 and then 0.3 once more.
    EXPECT_EQ(painted, 5) << "the oldest picture was dropped and painted again";
    pose.data = nullptr;
    EXPECT_EQ(art.SpriteFor(pose), nullptr);
}

namespace {

// A runtime with one main camera and a backend that records draws. The order of the members
// matters: the camera and render systems take the runtime when they are built, and the render
// system also needs the backend. The animation system is declared before the runtime, so it
// outlives it, and is taken out again in the destructor.
struct Stage {
    DiContainer container;
    AnimationSystem animation;
    Runtime runtime;
    CameraSystem cameras{runtime};
    RecordingBackend backend;
    RenderSystem render{runtime, &backend};

    Stage() {
        runtime.AddSystem(animation);
        render.sortingLayers().Configure({"Default", "FrontCharacter"});
        GameObject& cam = runtime.CreateObject("Main");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        cam.AddComponent<Camera>();
        // The container gets its own copy of the list, but the entries point to the same sets as
        // Data(), so tests can compare a figure's data with Data() by pointer.
        container.BindInstance(std::make_shared<BallSpineInstaller::BallSpineData>(Data()));
    }
    ~Stage() { runtime.RemoveSystem(animation); }
};

}  // namespace

TEST(FigureRenderer, DrawsTheFiguresCurrentPose) {
    Stage s;
    GameObject& ball = s.runtime.CreateObject("Ball");
    auto& figure = ball.AddComponent<SkeletonAnimation>();
    figure.startingAnimation = "Stand_still";
    figure.SetSkeletonData(Data().ballSpines[3]);
    auto& renderer = ball.AddComponent<BallLookRenderer>();
    renderer.radius = 0.5f;
    // One frame both advances the figure and draws it, so the backend's records can be read
    // straight afterwards.
    s.runtime.Frame(1.0f / 60);
    ASSERT_EQ(s.backend.DrawnObjects(), std::vector<std::string>{"Ball"});
    // The texture name joins the skin and the animation, which lets a test see what was painted
    // without looking at pixels. Index 3 is skin a_4.
    EXPECT_EQ(s.backend.records().back().texture, "ball_a_4:Stand_still");
    EXPECT_EQ(renderer.pose().animation, "Stand_still");
    figure.SetAnimation("Hurt", false);
    s.runtime.Frame(1.0f / 60);
    EXPECT_EQ(s.backend.records().back().texture, "ball_a_4:Hurt");
    Bounds2D b = renderer.bounds();
    // The bounds follow the radius: a radius of 0.5 halves the room the look needs around the
    // ball, which is given in radii.
    EXPECT_NEAR(b.size().x, (BallLook::LEFT + BallLook::RIGHT) * 0.5f, 1e-4f);
    EXPECT_NEAR(b.min.y, -BallLook::BELOW * 0.5f, 1e-4f);
}

// A ball shown smaller than its full detail is painted at a coarser resolution (never finer than
// its own), so a small window or a wide zoom keeps smaller pictures; its size in the world stays.
TEST(FigureRenderer, PicturesAreNoFinerThanTheScreenShowsThem) {
    // The screen shows 1080 / (2 * size) pixels per unit, so 5.4 gives 100 and 8.1 gives 66.7. A
    // size of 3 would show 180 but is held at the full 100. At 12 and 20 the screen shows 45 and
    // 27, while 50 and 33.3 are expected, so the detail changes in steps and does not follow the
    // zoom exactly.
    const struct {
        float orthographicSize;  // on the 1080 pixel tall target
        float art;
    } cases[] = {{5.4f, 100}, {3, 100}, {8.1f, 100 * 2.0f / 3}, {12, 50}, {20, 100 / 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orthographicSize);
        Stage s;
        // The zoom has to be set before the first frame, since the art's resolution is read after
        // just that one frame.
        for (const auto& camera : s.cameras.cameras()) camera->orthographicSize = c.orthographicSize;
        GameObject& ball = s.runtime.CreateObject("Ball");
        auto& figure = ball.AddComponent<SkeletonAnimation>();
        figure.SetSkeletonData(Data().ballSpines[3]);
        auto& renderer = ball.AddComponent<BallLookRenderer>();
        renderer.radius = 0.5f;
        s.runtime.Frame(1.0f / 60);
        ASSERT_TRUE(renderer.art());
        EXPECT_NEAR(renderer.art()->settings().pixelsPerUnit, c.art, 1e-3f);
        EXPECT_NEAR(renderer.bounds().size().x, (BallLook::LEFT + BallLook::RIGHT) * 0.5f, 1e-4f);
    }
}

TEST(FigureRenderer, BallsOfOneSizeShareTheirPictures) {
    Stage s;
    std::vector<BallLookRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        GameObject& ball = s.runtime.CreateObject("Ball");
        auto& figure = ball.AddComponent<SkeletonAnimation>();
        figure.startingAnimation = "Stand_still";
        figure.SetSkeletonData(Data().ballSpines[0]);
        renderers.push_back(&ball.AddComponent<BallLookRenderer>());
    }
    s.runtime.Frame(1.0f / 60);
    EXPECT_EQ(renderers[0]->art(), renderers[2]->art());
    // Three balls in the same pose ask one shared cache, so the picture is painted once.
    EXPECT_EQ(renderers[0]->art()->paintedCount(), 1u);
}

TEST(BallSkeletonSkin, DressesTheFigureBySkinNameAndFallsBackToA1) {
    Stage s;
    GameObject& holder = s.runtime.CreateUnderConstruction("Holder");
    GameObject& display = s.runtime.CreateObject("Display", &holder.transform());
    display.AddComponent<SkeletonAnimation>();
    auto& skin = holder.AddComponent<BallSkeletonSkin>();
    // The container is handed over here, and only after this call does the skin know its figure
    // data and which kind of figure sits on the child object.
    s.runtime.FinishConstruction(holder, &s.container);
    ASSERT_TRUE(skin.isSkeletonAnimation);
    EXPECT_FALSE(skin.isSkeletonGraphic);
    skin.SetSkin(" a_12 ");
    EXPECT_EQ(skin.figure()->skeletonData(), Data().ballSpines[11]);
    // An unknown skin name replaces the current figure with the first one; it does not leave a_12
    // in place.
    skin.SetSkin("gold");
    EXPECT_EQ(skin.figure()->skeletonData(), Data().ballSpines[0]);
}

TEST(BallSkeletonSkin, ASkinAskedForBeforeTheFigureIsFoundIsAppliedWhenItIs) {
    Stage s;
    GameObject& holder = s.runtime.CreateUnderConstruction("Holder");
    GameObject& display = s.runtime.CreateObject("Display", &holder.transform());
    display.AddComponent<SkeletonGraphic>();
    auto& skin = holder.AddComponent<BallSkeletonSkin>();
    // The figure is not known yet, so the request is only remembered, and isWait shows that it is
    // pending. FinishConstruction finds the figure and then applies it.
    skin.SetSkin("a_7");
    EXPECT_TRUE(skin.isWait);
    s.runtime.FinishConstruction(holder, &s.container);
    EXPECT_TRUE(skin.isSkeletonGraphic);
    EXPECT_FALSE(skin.isWait);
    EXPECT_EQ(skin.figure()->skeletonData(), Data().ballSpines[6]);
}

TEST(BallSkeletonSkin, WithoutTheFigureDataItLogsNotInject) {
    Stage s;
    // Declared after the stage, so it is destroyed first and the log goes back to normal before
    // the stage is taken down.
    LogCapture log;
    GameObject& holder = s.runtime.CreateObject("Holder");
    holder.AddComponent<SkeletonAnimation>();
    auto& skin = holder.AddComponent<BallSkeletonSkin>();
    // The object is created without a container, so nothing is injected, and Awake is called by
    // hand to let the skin find its figure.
    skin.Awake();
    skin.SetSkin("a_2");
    EXPECT_EQ(log.errors, std::vector<std::string>{"Not inject"});
}

TEST(BallSkeletonGraphicAnimation, EachPickPlaysTwiceAndNeverRepeatsThePrevious) {
    Stage s;
    GameObject& holder = s.runtime.CreateUnderConstruction("Menu ball");
    auto& figure = holder.AddComponent<SkeletonGraphic>();
    figure.SetSkeletonData(Data().ballSpines[0], false);
    auto& skin = holder.AddComponent<BallSkeletonSkin>();
    auto& anim = holder.AddComponent<BallSkeletonGraphicAnimation>();
    s.runtime.FinishConstruction(holder, &s.container);
    skin.SetSkin("a_1");
    std::vector<std::string> played;
    TrackEntryPtr last;
    // 40 seconds at 60 frames a second.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        s.runtime.Frame(1.0f / 60);
        auto entry = figure.state().GetCurrent(0);
        // Plays are told apart by their track entry and not by name, because the same animation
        // runs twice in a row and the names alone would merge the two.
        if (entry && entry != last) played.push_back(entry->animationName());
        last = entry;
    }
    ASSERT_GE(played.size(), 10u);
    // Plays come in pairs such as A, A, B, B: the two of a pair must match, and the first of the
    // next pair must differ. The bound skips a last pair that was cut off.
    for (std::size_t i = 0; i + 1 < played.size(); i += 2) {
        EXPECT_EQ(played[i], played[i + 1]) << "pick " << i;
        if (i + 2 < played.size()) {
            EXPECT_NE(played[i + 1], played[i + 2]);
        }
    }
    std::set<std::string> seen(played.begin(), played.end());
    EXPECT_TRUE(seen.count("Cool") || seen.count("Wow") || seen.count("Like") || seen.count("Laugh_3") ||
                seen.count("Glance"))
        << "skin a_1 has the specials";
    // The skin is set again to the one the figure already has, and its specials must not end up in
    // the list twice.
    EXPECT_EQ(std::count(anim.randListAnims.begin(), anim.randListAnims.end(), "Cool"), 1);
}

// New figure data used to drop the random play's track and its complete handler: the figure froze.
TEST(BallSkeletonGraphicAnimation, ANewSkinKeepsTheFigurePlaying) {
    Stage s;
    GameObject& holder = s.runtime.CreateUnderConstruction("Menu ball");
    auto& figure = holder.AddComponent<SkeletonGraphic>();
    figure.SetSkeletonData(Data().ballSpines[0], false);
    auto& skin = holder.AddComponent<BallSkeletonSkin>();
    holder.AddComponent<BallSkeletonGraphicAnimation>();
    s.runtime.FinishConstruction(holder, &s.container);
    // Counts the plays that begin within the given time. It starts from the entry already playing,
    // so that one is not counted and the helper can be used again after a skin change.
    auto picks = [&](float seconds) {
        int n = 0;
        TrackEntryPtr last = figure.state().GetCurrent(0);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            s.runtime.Frame(1.0f / 60);
            auto entry = figure.state().GetCurrent(0);
            if (entry && entry != last) ++n;
            last = entry;
        }
        return n;
    };
    const int before = picks(10);
    ASSERT_GE(before, 5);
    skin.SetSkin("a_5");
    ASSERT_NE(figure.state().GetCurrent(0), nullptr) << "the animation goes on in the new skin";
    // Half the earlier count is enough, because the picks are random and the two stretches need
    // not hold equally many plays.
    EXPECT_GE(picks(10), before / 2) << "random play goes on";
    // With no handler the play would stop after one animation, and with two each ending would be
    // handled twice, so a skin change must leave exactly one.
    EXPECT_EQ(figure.state().Complete.Count(), 1u) << "one complete handler";
    skin.SetSkin("a_6");
    // Two changes with no frame between them must not add up handlers either.
    skin.SetSkin("a_7");
    EXPECT_EQ(figure.state().Complete.Count(), 1u);

    // A looping animation set from outside keeps looping in a new skin.
    auto& anim = *holder.GetComponent<BallSkeletonGraphicAnimation>();
    anim.SetAnimation("Laugh", true);
    skin.SetSkin("a_8");
    auto entry = figure.state().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationName(), "Laugh");
    // The loop setting has to be carried over together with the animation name.
    EXPECT_TRUE(entry->loop);
}

TEST(BallSkeletonGraphicAnimation, SpecialsLeaveTheSetForASkinWithoutThem) {
    Stage s;
    GameObject& holder = s.runtime.CreateUnderConstruction("Menu ball");
    auto& figure = holder.AddComponent<SkeletonGraphic>();
    figure.SetSkeletonData(Data().ballSpines[0], false);
    auto& skin = holder.AddComponent<BallSkeletonSkin>();
    auto& anim = holder.AddComponent<BallSkeletonGraphicAnimation>();
    s.runtime.FinishConstruction(holder, &s.container);
    s.runtime.Frame(1.0f / 60);
    // Four animations that every skin has, plus the five specials of a_1.
    EXPECT_EQ(anim.randListAnims.size(), 9u);
    skin.SetSkin("a_2");  // no specials
    EXPECT_EQ(anim.randListAnims, (std::vector<std::string>{"Laugh", "Laugh_2", "Love", "Stand_still"}));
    // Asks for an animation that has just left the list. The request must still be taken, with its
    // loop setting noted.
    anim.SetAnimation(BALL_ANIMATION_NAME::SPECIAL_WOW, true);
    EXPECT_TRUE(anim.isLoop);
}

TEST(FigureRenderer, AnInterfaceBallIsDrawnInScreenPixels) {
    Stage s;
    GameObject& ball = s.runtime.CreateObject("MenuBall");
    // In screen space positions are pixels, and this is the middle of a 1920 by 1080 screen.
    ball.transform().SetPosition({960, 540, 0});
    auto& figure = ball.AddComponent<SkeletonGraphic>();
    figure.startingAnimation = "Laugh";
    figure.SetSkeletonData(Data().ballSpines[20]);
    auto& renderer = ball.AddComponent<BallLookRenderer>();
    renderer.SetSpace(RenderSpace::Screen);
    renderer.radius = 1;  // a ball 200 pixels across at 100 pixels per unit
    s.runtime.Frame(1.0f / 60);
    EXPECT_NEAR(renderer.size().x, (BallLook::LEFT + BallLook::RIGHT) * 100, 1e-3f);
    ASSERT_FALSE(s.backend.records().empty());
    auto& last = s.backend.records().back();
    EXPECT_EQ(last.texture, "ball_a_21:Laugh");
    // The picture's centre sits above the ball's centre by half the difference of the room above and below.
    EXPECT_NEAR(last.center.x, 960, 1);
    // Screen y grows downwards, so a picture centred higher than the ball has a smaller y.
    EXPECT_NEAR(last.center.y, 540 - (BallLook::ABOVE - BallLook::BELOW) * 0.5f * 100, 1);
}

TEST(FigureRenderer, TheLightStaysUprightWhileTheBallTurns) {
    Stage s;
    GameObject& ball = s.runtime.CreateObject("Ball");
    auto& figure = ball.AddComponent<SkeletonAnimation>();
    figure.startingAnimation = "Stand_still";
    figure.SetSkeletonData(Data().ballSpines[0]);
    ball.AddComponent<BallLookRenderer>();
    // A quarter turn moves the upward offset of the picture's centre entirely sideways, where the
    // x of the records shows it.
    ball.transform().SetRotation(90);
    s.runtime.Frame(1.0f / 60);
    auto& records = s.backend.records();
    ASSERT_GE(records.size(), 3u);
    // The ball's pictures are the last three records, with the body first and the light after it,
    // so they are counted from the end.
    auto& body = records[records.size() - 3];
    auto& light = records[records.size() - 2];
    // The pictures are off-centre (more room above), so a turned picture's centre moves sideways
    // while the upright light's does not.
    EXPECT_GT(std::abs(body.center.x - light.center.x), 5);
    // The ball stands at the world's origin, which the camera shows in the middle of the screen.
    EXPECT_NEAR(light.center.x, 960, 1);
}
