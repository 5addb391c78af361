/*
 * Builds a showcase scene for the ball: scenery, one large ball, a grid of expressions, shelves of
 * skins, a rolling ball and three looping effects. BuildBallDemo places everything once; after
 * that the small components defined here keep it moving, each from its own timer or position. The
 * scenery helpers paint sprites in code, while figures, effects and skin prices come from loaded
 * data. The returned Demo owns the animation system and the counter that the death effect writes
 * to, so it has to be kept for as long as the scene runs.
 */
#include "app/BallDemo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/ball/look/BallLook.h"
#include "game/ball/look/BallLookRenderer.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/camera/EffectControllers.h"
#include "game/camera/EffectLook.h"
#include "game/core/SettingsFile.h"
#include "game/live/AchievementBallData.h"
#include "game/live/AchievementSetting.h"
#include "game/scenes/SettingsInstallers.h"
#include "game/skin/SkinSetting.h"

namespace rollick {

using namespace engine;

namespace {

constexpr Color INK = Hex(0x1f3a2b);
// World height of the ground line. Whatever rests on it adds its own radius, since objects are
// placed by their centre.
constexpr float GROUND_Y = -3.7f;

// These strings are animation names and keys of Caption, so their spelling, "Falied" included,
// must match both. The order also sets the grid: the first nine fill the upper row and the other
// eight the lower one.
const std::vector<std::string> EXPRESSIONS = {
    "Stand_still", "Laugh",  "Laugh_2",  "Laugh_3",         "Love",           "Like",
    "Cool",        "Wow",    "Glanced",  "Glance",          "Hurt",           "Die_In_Water",
    "Angry",       "Falied", "Falied_2", "Hand_pointing_R", "Hand_pointing_L"};

// What a player would call each face: the animations' names are the figure data's, not words.
std::string Caption(const std::string& animation) {
    // Static, so the map is built on the first call and shared by later ones.
    static const std::map<std::string, std::string> captions = {{"Stand_still", "Calm"},
                                                                {"Laugh", "Laughing"},
                                                                {"Laugh_2", "Giggling"},
                                                                {"Laugh_3", "Cheeky"},
                                                                {"Love", "In love"},
                                                                {"Like", "Thumbs up"},
                                                                {"Cool", "Cool"},
                                                                {"Wow", "Amazed"},
                                                                {"Glanced", "Side glance"},
                                                                {"Glance", "Looking round"},
                                                                {"Hurt", "Hurt"},
                                                                {"Die_In_Water", "Drowned"},
                                                                {"Angry", "Angry"},
                                                                {"Falied", "Failed"},
                                                                {"Falied_2", "Gloomy"},
                                                                {"Hand_pointing_R", "Pointing right"},
                                                                {"Hand_pointing_L", "Pointing left"}};
    // A name without a caption is shown as it is, so a new expression still gets a label.
    auto found = captions.find(animation);
    return found != captions.end() ? found->second : animation;
}

// Plays the expressions one after another, each for its duration (looping ones twice), and shows
// what the one playing is.
class ExpressionCycle : public Component {
  public:
    // names must hold at least one entry, because Play indexes it and Update takes a remainder by
    // its size. label may be null. offset lengthens only the first hold, which puts balls with
    // equal lists out of step.
    ExpressionCycle(std::vector<std::string> names, TextRenderer* label, float offset)
        : names_(std::move(names)), label_(label), offset_(offset) {}
    void Start() override { Play(); }
    void Update() override {
        auto* figure = gameObject().GetComponent<SkeletonFigure>();
        auto entry = figure ? figure->state().GetCurrent(0) : nullptr;
        // A one-shot is held a quarter of a second past its duration before the next face, a
        // looping one for its duration alone. A one-shot lasting 1.0 with an offset of 0.37 thus
        // gives way at 1.62 the first time and at 1.25 afterwards.
        float hold = entry ? entry->duration() + (entry->loop ? 0.0f : 0.25f) : 0;
        if (!entry || entry->trackTime >= hold + offset_) {
            // Cleared on the first change, so that the stagger is not added again to every later
            // expression.
            offset_ = 0;
            // Wraps to the start after the last name. With a single name the index stays 0 and the
            // same animation is set again.
            index_ = (index_ + 1) % names_.size();
            Play();
        }
    }

  private:
    void Play() {
        auto* figure = gameObject().GetComponent<SkeletonFigure>();
        if (!figure) return;
        const std::string& name = names_[index_];
        bool loop =
            figure->skeletonData() && game::BallSpineInstaller::IsLooping(*figure->skeletonData(), name);
        if (!figure->HasAnimation(name)) {
            index_ = (index_ + 1) % names_.size();
            return;
        }
        figure->SetAnimation(name, loop);
        if (label_) label_->SetText(Caption(name));
    }

    std::vector<std::string> names_;
    TextRenderer* label_;
    float offset_;
    std::size_t index_ = 0;
};

// Starts its effect again and again, as the game's jumps, deaths and coins would.
class EffectLoop : public Component {
  public:
    // offset is the wait before the first start; period is the wait between later ones. Different
    // offsets keep several loops from firing together.
    EffectLoop(std::function<void()> start, float period, float offset)
        : start_(std::move(start)), period_(period), wait_(offset) {}
    void Update() override {
        wait_ -= runtime().time().deltaTime;
        if (wait_ > 0) return;
        // Adding the period instead of assigning it carries the overshoot over: a wait of -0.01
        // becomes 1.29 with a period of 1.3, so the average rate does not depend on frame length.
        // At most one start happens per frame, even after a long one.
        wait_ += period_;
        start_();
    }

  private:
    std::function<void()> start_;
    float period_, wait_;
};

// Rolls along the ground between two points, turning as a rolling ball does.
class Roll : public Component {
  public:
    // from must be the left end, because x_ counts the distance to its right. radius divides the
    // distance travelled, so it must not be zero, and it should equal the drawn radius or the ball
    // will seem to slip.
    Roll(float from, float to, float speed, float radius)
        : from_(from), to_(to), speed_(speed), radius_(radius) {}
    void Update() override {
        float dt = runtime().time().deltaTime;
        x_ += dir_ * speed_ * dt;
        // The direction is assigned, not negated. A step past the end may take more than one frame
        // to undo, and flipping the sign on each of those frames would leave the ball trembling
        // there.
        if (x_ > to_ - from_) dir_ = -1;
        if (x_ < 0) dir_ = 1;
        Vector3 p = transform().position();
        transform().SetPosition({from_ + x_, p.y, p.z});
        // Rolling without slipping turns the ball by distance over radius, in radians, so a radius
        // of 0.42 gives a full turn every 2.64 units. The angle comes from the position itself,
        // not from added steps, so no error builds up, and rolling back unwinds it exactly.
        transform().SetRotation(-(from_ + x_) / radius_ * RAD2DEG);
    }

  private:
    float from_, to_, speed_, radius_, x_ = 0, dir_ = 1;
};

// Keeps an object under another one (a shadow under a rolling ball).
class Follow : public Component {
  public:
    // Only a reference to the target is kept, so the target must outlive this component.
    Follow(GameObject& target, Vector2 at) : target_(target), at_(at) {}
    void LateUpdate() override {
        // Only x is taken from the target. The height stays at at_.y, which keeps a shadow on the
        // ground whatever the ball does.
        transform().SetPosition({target_.transform().position().x + at_.x, at_.y, 0});
    }

  private:
    GameObject& target_;
    Vector2 at_;
};

// The colour changes only from top to bottom, so four columns are enough; BuildBallDemo stretches
// the sprite over the view with SetSize.
std::shared_ptr<Sprite> SkySprite() {
    ArtCanvas sky(4, 256);
    sky.VerticalGradient(Hex(0x58b4f0), Hex(0xd4f1ff));
    return Sprite::Create(sky.TakeImage(), "sky", 4);
}

// Paints one range of hills from two sine waves. k1 and k2 are whole numbers of waves across the
// image, so the crest has the same height at both edges. It lies between 40 and 40 + 2 * amplitude
// pixels from the top: 40 to 180 for an amplitude of 70, well inside the 520 pixels.
std::shared_ptr<Sprite> Hills(Color color, float amplitude, int k1, int k2, float phase) {
    const int w = 1920, h = 520;
    ArtCanvas c(w, h);
    c.Shape(
        [=](Vector2 p) {
            float u = p.x / w;
            float crest = 40 + amplitude * (1 + 0.6f * std::sin(2 * PI * k1 * u + phase) +
                                            0.4f * std::sin(2 * PI * k2 * u + phase * 2.3f));
            // Negative below the crest, as image y grows downwards, and negative counts as inside
            // the shape. The vertical gap overstates the distance to a sloping edge, which the
            // factor of 0.9 partly makes up for.
            return (crest - p.y) * 0.9f;
        },
        {0, 0}, {float(w), float(h)}, ShapeStyle::Flat(color));
    return Sprite::Create(c.TakeImage(), "hills", 100, {0.5f, 1});
}

std::shared_ptr<Sprite> Meadow() {
    const int w = 1940, h = 240;
    ArtCanvas c(w, h);
    // The wavy edge shared by all the layers below, between 16 and 36 pixels from the top of the
    // image. Changing its mean of 26 also means changing the 0.26 used where the meadow is placed.
    auto top = [](float x) { return 26 + 6 * std::sin(x * 0.01f) + 4 * std::sin(x * 0.037f + 1); };
    // The layers are painted from back to front: earth over the full depth first, then three turf
    // bands, each thinner than the last. The order matters, since a wider band painted later would
    // hide the narrower ones.
    c.Shape([&](Vector2 p) { return top(p.x) - p.y; }, {0, 0}, {float(w), float(h)},
            ShapeStyle::Flat(Hex(0x7a5436)));
    // The larger of two distances is the overlap of two shapes, here below the edge and less than
    // 46 pixels under it. Where the edge is at 26, the band covers 26 to 72.
    c.Shape([&](Vector2 p) { return std::max(top(p.x) - p.y, p.y - top(p.x) - 46); }, {0, 0},
            {float(w), float(h)}, ShapeStyle::Flat(Hex(0x4f9d34)));
    c.Shape([&](Vector2 p) { return std::max(top(p.x) - p.y, p.y - top(p.x) - 38); }, {0, 0},
            {float(w), float(h)}, ShapeStyle::Flat(Hex(0x84d14b)));
    // Once this is painted, what shows under the edge is 9 pixels of highlight, light green down
    // to 38, dark green down to 46, and then earth.
    c.Shape([&](Vector2 p) { return std::max(top(p.x) - p.y, p.y - top(p.x) - 9); }, {0, 0},
            {float(w), float(h)}, ShapeStyle::Flat(Hex(0xb4ec7a)));
    for (int i = 0; i < 70; ++i) {
        // Remainders of fixed steps scatter the pebbles without a random generator, so the picture
        // is the same on every run. Pebble 15 lands at x = 2055 - 1940 = 115. Starting 70 pixels
        // down keeps them clear of the turf.
        float x = std::fmod(i * 137.0f, float(w)), y = top(x) + 70 + std::fmod(i * 53.0f, 150.0f);
        // The lowest rows can fall past the image's end, so those pebbles are dropped; the margin
        // of 6 leaves room for the half height of 5.
        if (y < h - 6) c.Ellipse({x, y}, {8, 5}, ShapeStyle::Flat(Hex(i % 3 ? 0x664429 : 0x8f6644)));
    }
    return Sprite::Create(c.TakeImage(), "meadow", 100, {0.5f, 1});
}

std::shared_ptr<Sprite> Cloud() {
    ArtCanvas c(360, 170);
    const Vector3 puffs[] = {{90, 110, 50}, {160, 80, 68}, {240, 95, 58}, {290, 120, 40}, {180, 125, 45}};
    // All the shaded circles go down before the first white one. In a single loop, the shade of a
    // later puff would cover the white of its neighbour.
    for (auto p : puffs) c.Circle({p.x, p.y + 6}, p.z, ShapeStyle::Flat(Hex(0xdcefff)));
    for (auto p : puffs) c.Circle({p.x, p.y}, p.z, ShapeStyle::Flat(Hex(0xffffff)));
    return Sprite::Create(c.TakeImage(), "cloud", 100);
}

std::shared_ptr<Sprite> Shadow() {
    ArtCanvas c(200, 60);
    // Stacking five faint, shrinking ellipses makes a soft edge: the rim has one layer at 0.08,
    // while the centre has all five and reaches about 0.34 with ordinary alpha blending.
    for (int i = 0; i < 5; ++i)
        c.Ellipse({100, 30}, {96.0f - i * 14, 26.0f - i * 4}, ShapeStyle::Flat(Hex(0x1f3a2b, 0.08f)));
    return Sprite::Create(c.TakeImage(), "shadow", 100);
}

// Made at one pixel per unit, for use in screen space. The box is two pixels smaller than the
// image each way, which leaves a margin around the outline.
std::shared_ptr<Sprite> Panel(int w, int h) {
    ArtCanvas c(w, h);
    c.RoundedBox({w / 2.0f, h / 2.0f}, {float(w - 2), float(h - 2)}, h * 0.45f,
                 ShapeStyle::Outlined(Hex(0x1f3a2b, 0.55f), Hex(0xffffff, 0.35f), 3));
    return Sprite::Create(c.TakeImage(), "panel", 1, {0.5f, 0.5f});
}

SpriteRenderer& AddSprite(Runtime& runtime, std::shared_ptr<Sprite> sprite, Vector2 at, const char* layer,
                          int order) {
    // The sprite's name is read here, before the pointer is moved into the renderer below. The
    // sprite must not be null.
    GameObject& o = runtime.CreateObject(sprite->name());
    o.transform().SetPosition({at.x, at.y, 0});
    auto& r = o.AddComponent<SpriteRenderer>(std::move(sprite));
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

// Returns the new renderer so that a caller can recolour it, as the skin shelves do, or hand it to
// an ExpressionCycle.
TextRenderer& AddText(Runtime& runtime, const std::string& text, Vector2 at, float size, const char* layer) {
    GameObject& o = runtime.CreateObject("Label");
    o.transform().SetPosition({at.x, at.y, 0});
    auto& t = o.AddComponent<TextRenderer>(text, size);
    t.SetColor(Hex(0xffffff));
    t.SetOutline(0.12f, INK);
    t.SetSortingLayerName(layer);
    return t;
}

// The skin catalogue as the game reads it; empty (with the error logged) when it cannot be read.
std::vector<game::SkinItem> LoadSkinCatalogue() {
    game::SettingsFile file;
    game::SkinSetting skins;
    game::AchievementSetting kinds;
    game::AchievementBallData missions;
    // The catalogues are read only if the file loads, and the single ok() check afterwards reports
    // a failure of either step. kinds and missions are there because ReadCatalogues fills them
    // too; only the skins are used.
    if (file.Load(game::SystemSettingInstaller::FILE))
        game::SystemSettingInstaller::ReadCatalogues(file, skins, kinds, missions);
    if (!file.ok()) Log::Error(file.ErrorText());
    return skins.listSkins;
}

// Coins with a thin space between thousands: "12 000", in gold under the kind "Coin".
std::string Grouped(int value) {
    std::string digits = std::to_string(value);
    // Works from the right, so an insertion never shifts a position still to be visited. "1234567"
    // is split at 4 and then at 1; "999" starts at 0 and stays whole.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), "\u2009");
    return digits;
}

// What price means depends on the type: an amount of coins for Coin, a mission number for
// Achievement. The remaining types ignore it.
std::string PriceText(const game::SkinItem& skin) {
    switch (skin.type) {
        case game::SkinType::Free:
            return "at start";
        case game::SkinType::Coin:
            return Grouped(skin.price);
        case game::SkinType::Achievement:
            return "mission " + std::to_string(skin.price);
        case game::SkinType::Premium:
        case game::SkinType::Exclusive:
            return "owned";
    }
    return "";
}

Color KindColor(game::SkinType type) {
    switch (type) {
        case game::SkinType::Free:
            return Hex(0xb4ec7a);
        case game::SkinType::Coin:
            return Hex(0xffffff);
        case game::SkinType::Achievement:
            return Hex(0x9fe3ff);
        case game::SkinType::Premium:
            return Hex(0xffb3e0);
        case game::SkinType::Exclusive:
            return Hex(0xffd94a);
    }
    // A type not listed above gets plain white, the same as Coin.
    return Hex(0xffffff);
}

class Demo : public BallDemo {
  public:
    explicit Demo(Runtime& runtime) : runtime_(runtime) { runtime_.AddSystem(animation); }
    // Runs before the members are destroyed, so the runtime lets go of the animation system while
    // it still exists. The runtime must therefore outlive the Demo.
    ~Demo() override { runtime_.RemoveSystem(animation); }
    AnimationSystem animation;
    game::BallSpineInstaller::BallSpineData data;
    int deadCallbacks = 0;

  private:
    Runtime& runtime_;
};

// Creates a figure already playing start, with the ball renderer on top. data must not be null, as
// its name is used at once. Callers set a sorting order themselves where balls may overlap.
GameObject& AddBall(Runtime& runtime, const std::shared_ptr<const SkeletonData>& data, float radius,
                    Vector2 at, const std::string& start, float startTime) {
    GameObject& ball = runtime.CreateObject("Ball_" + data->name);
    ball.transform().SetPosition({at.x, at.y, 0});
    auto& figure = ball.AddComponent<SkeletonAnimation>();
    // The starting values are set before SetSkeletonData, because the current track entry is
    // looked up right after that call.
    figure.startingAnimation = start;
    figure.startingLoop = game::BallSpineInstaller::IsLooping(*data, start);
    figure.SetSkeletonData(data);
    // Moves the playhead into the animation so that neighbours do not idle in step; skipped when
    // no entry is playing.
    if (auto entry = figure.state().GetCurrent(0)) entry->trackTime = startTime;
    auto& renderer = ball.AddComponent<game::BallLookRenderer>();
    renderer.radius = radius;
    renderer.SetSortingLayerName("FrontCharacter");
    return ball;
}

}  // namespace

std::unique_ptr<BallDemo> BuildBallDemo(Runtime& runtime, RenderSystem& render) {
    auto demo = std::make_unique<Demo>(runtime);
    std::string error;
    demo->data = game::BallSpineInstaller::Load(Resources::Default(), error);
    if (!error.empty()) Log::Error(error);
    auto& spines = demo->data.ballSpines;
    // Lists the layers from back to front. Every layer name used below has to appear here.
    render.sortingLayers().Configure({"Sky", "Hills", "Terrain", "Shadow", "FrontCharacter", "UI"});

    GameObject& cam = runtime.CreateObject("MainCamera");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    cam.transform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    // Half the height of the view, which is thus 10.8 units high and 19.2 wide at 16:9. The sky is
    // made slightly larger, 19.4 by 10.9, so no border shows.
    camera.orthographicSize = 5.4f;
    camera.backgroundColor = Hex(0xd4f1ff);

    AddSprite(runtime, SkySprite(), {0, 0}, "Sky", 0).SetSize({19.4f, 10.9f});
    auto cloud = Cloud();
    // The third number is the scale, not a depth; all three clouds share one sprite.
    const Vector3 clouds[] = {{-7.5f, 4.1f, 0.8f}, {-1.5f, 4.5f, 0.6f}, {6.5f, 3.9f, 0.9f}};
    for (auto c : clouds)
        AddSprite(runtime, cloud, {c.x, c.y}, "Sky", 1).transform().SetLocalScale({c.z, c.z});
    AddSprite(runtime, Hills(Hex(0xa9dcd0), 70, 2, 5, 0.7f), {0, -0.4f}, "Hills", 0);
    AddSprite(runtime, Hills(Hex(0x80c99b), 55, 3, 7, 2.1f), {0, -1.5f}, "Hills", 1);
    AddSprite(runtime, Hills(Hex(0x5fb371), 40, 4, 9, 4.0f), {0, -2.4f}, "Hills", 2);
    // The meadow's edge lies on average 26 pixels below the top of its image, or 0.26 units at 100
    // pixels a unit. Raising the sprite by that much puts the surface at GROUND_Y.
    AddSprite(runtime, Meadow(), {0, GROUND_Y + 0.26f}, "Terrain", 0);

    // The star of the show, large and on the ground, cycling every expression of skin a_1.
    constexpr float BIG = 1.35f, SMALL = 0.42f, SKIN = 0.36f;
    auto shadow = Shadow();
    // The 1.35 is the radius BIG, which sets the ball on the ground; change the two together.
    Vector2 star{-6.2f, GROUND_Y + 1.35f};
    AddSprite(runtime, shadow, {star.x, GROUND_Y + 0.03f}, "Shadow", 0)
        .transform()
        .SetLocalScale({1.6f, 1.0f});
    auto& label = AddText(runtime, Caption("Stand_still"), {star.x, star.y + 2.05f}, 0.55f, "UI");
    GameObject& big = AddBall(runtime, spines[0], BIG, star, "Stand_still", 0);
    big.AddComponent<ExpressionCycle>(EXPRESSIONS, &label, 0.0f);

    // Every expression side by side in two rows, each looping its own face.
    for (std::size_t i = 0; i < EXPRESSIONS.size(); ++i) {
        int col = static_cast<int>(i % 9), row = static_cast<int>(i / 9);
        // The second row is spread wider: its long names sit side by side.
        Vector2 at = row == 0 ? Vector2{-1.75f + col * 1.3f, 3.85f} : Vector2{-1.3f + col * 1.4f, 2.6f};
        // Steps of two from the sixth skin give the faces varied balls. With 33 skins the index
        // wraps from 31 to 0 at i = 14, and no skin appears twice among the 17.
        auto& data = spines[(i * 2 + 5) % spines.size()];
        GameObject& b = AddBall(runtime, data, SKIN, at, EXPRESSIONS[i], 0);
        // A list of one name makes the cycle restart the same face, so animations that do not loop
        // keep playing too.
        b.AddComponent<ExpressionCycle>(std::vector<std::string>{EXPRESSIONS[i]}, nullptr, 0.0f);
        AddText(runtime, Caption(EXPRESSIONS[i]), {at.x, at.y - 0.5f}, 0.14f, "UI");
    }

    // The 33 skins in catalogue order, three shelves of eleven, each labelled with its kind and its
    // price, and idling, laughing or glancing in its own time.
    const std::vector<game::SkinItem> catalogue = LoadSkinCatalogue();
    for (int i = 0; i < static_cast<int>(spines.size()); ++i) {
        int row = i / 11, col = i % 11;
        Vector2 at{-2.45f + col * 1.08f, 1.15f - row * 1.55f};
        // The second face depends on i % 3 and the third on i % 4, so a combination comes back
        // only after twelve skins. Skin 4, for example, gets "Love" and "Wow".
        std::vector<std::string> mood = {"Stand_still",
                                         i % 3 == 0   ? "Laugh"
                                         : i % 3 == 1 ? "Love"
                                                      : "Glance",
                                         i % 4 == 0 ? "Wow" : "Laugh_2"};
        GameObject& b = AddBall(runtime, spines[i], SKIN, at, "Stand_still", 0.11f * i);
        // Each ball holds its first face 0.37 seconds longer than the one before, so the changes
        // ripple along the shelves.
        b.AddComponent<ExpressionCycle>(mood, nullptr, 0.37f * i);
        b.GetComponent<game::BallLookRenderer>()->SetSortingOrder(1);
        // Spine indices start at 0 but figure names at a_1. Skins are matched by that name, so the
        // labels do not depend on the order of the catalogue.
        const std::string figure = "a_" + std::to_string(i + 1);
        auto skin = std::find_if(catalogue.begin(), catalogue.end(),
                                 [&](const game::SkinItem& item) { return item.nameSkinSpine == figure; });
        // A skin missing from the catalogue keeps its ball and just goes unlabelled; with an empty
        // catalogue that holds for the whole shelf.
        if (skin == catalogue.end()) continue;
        AddText(runtime, game::SkinTypeName(skin->type), {at.x, at.y - 0.5f}, 0.125f, "UI")
            .SetColor(KindColor(skin->type));
        AddText(runtime, PriceText(*skin), {at.x, at.y - 0.7f}, 0.13f, "UI")
            .SetColor(skin->type == game::SkinType::Coin ? Hex(0xffd94a) : Hex(0xffffff));
    }

    // One ball rolls to and fro in front of the crowd: its body, pattern and face turn, its light stays.
    {
        GameObject& roller = AddBall(runtime, spines[9], SMALL, {-2.6f, GROUND_Y + SMALL}, "Laugh", 0);
        // Above the shelf balls' order of 1 in the same layer, so the roller passes in front of
        // them.
        roller.GetComponent<game::BallLookRenderer>()->SetSortingOrder(5);
        roller.AddComponent<ExpressionCycle>(std::vector<std::string>{"Laugh", "Stand_still", "Wow", "Like"},
                                             nullptr, 0.0f);
        // Starts at the x where the ball was placed and uses the radius it is drawn with. The 11.6
        // units take about 3.6 seconds each way.
        roller.AddComponent<Roll>(-2.6f, 9.0f, 3.2f, SMALL);
        AddSprite(runtime, shadow, {-2.6f, GROUND_Y + 0.03f}, "Shadow", 1)
            .gameObject()
            .AddComponent<Follow>(roller, Vector2{0, GROUND_Y + 0.03f});
    }

    // The pooled effects, each started by its controller as the game does.
    struct EffectSpec {
        const char* data;
        const char* label;
        float x;
    };
    const EffectSpec effects[] = {{"Figures/Effects/JumpEffect", "jump puff", -8.2f},
                                  {"Figures/Effects/DeadEffect", "death burst", -6.2f},
                                  {"Figures/Effects/CoinEffect", "coin sparkle", -4.2f}};
    // Points into the Demo on the heap, so it stays valid when the unique_ptr is moved out to the
    // caller.
    int* dead = &demo->deadCallbacks;
    for (auto& effect : effects) {
        std::string loadError;
        auto data = SkeletonData::Load(Resources::Default(), effect.data, loadError);
        // An effect that fails to load is logged and left out; the others still run.
        if (!data) {
            Log::Error(loadError);
            continue;
        }
        Vector3 at{effect.x, 2.3f, 0};
        GameObject& root = runtime.CreateObject(effect.label);
        GameObject& art = runtime.CreateObject("Art", &root.transform());
        art.AddComponent<SkeletonAnimation>().SetSkeletonData(data);
        auto& look = art.AddComponent<game::EffectLookRenderer>();
        look.size = 2.2f;
        look.SetSortingLayerName("FrontCharacter");
        // The driver is separate from root because root is deactivated below, while the timer has
        // to go on running to start the effect again.
        GameObject& driver = runtime.CreateObject("EffectDriver");
        std::function<void()> start;
        // The kind in the loaded data picks the controller, not the file path; any kind other than
        // "jump" and "dead" is handled as a coin. The lambdas copy at and dead, which are local
        // here, and refer only to the controller, which lives on root.
        if (data->kind == "jump") {
            auto& c = root.AddComponent<game::JumpEffectController>();
            start = [&c, at] { c.SetPosition(at); };
        } else if (data->kind == "dead") {
            auto& c = root.AddComponent<game::DeadEffectController>();
            start = [&c, at, dead] { c.SetPosition(at, [dead] { ++*dead; }); };
        } else {
            auto& c = root.AddComponent<game::CoinEffectController>();
            start = [&c, at] { c.SetPosition(at); };
        }
        root.SetActive(false);
        // The offsets come out as 0.2, 0.5 and 0.8 seconds from left to right, so the three
        // effects start in turn.
        driver.AddComponent<EffectLoop>(start, 1.3f, 0.2f + 0.3f * (effect.x + 8.2f) / 2);
        AddText(runtime, effect.label, {effect.x, 1.05f}, 0.24f, "UI");
    }

    GameObject& title = runtime.CreateObject("Title");
    // Pixels, not world units, as the text is switched to screen space below: 960 is the middle of
    // a screen 1920 wide.
    title.transform().SetPosition({960, 60, 0});
    auto& t = title.AddComponent<TextRenderer>("Rollick \u00b7 the ball's faces and its 33 skins", 44);
    t.SetSpace(RenderSpace::Screen);
    t.SetOutline(0.08f, INK);
    t.SetSortingLayerName("UI");
    // Order -1 puts the panel behind the title, with which it shares its layer and centre.
    auto& panel = AddSprite(runtime, Panel(1000, 80), {960, 60}, "UI", -1);
    panel.SetSpace(RenderSpace::Screen);
    return demo;
}

}  // namespace rollick
