/*
 * Checks shape painting, cached figure pictures and particle motion by reading back pixels, paint
 * counts and particle values. The shape tests draw on small canvases and look at chosen pixels, or
 * compare the whole canvas with distances computed in the test. The figure test counts runs of its
 * paint callback to tell which pictures were kept. The particle tests step a Runtime by fixed
 * times, so the expected counts follow from burst, rate and lifetime.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/FigureArt.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

TEST(Art, CircleHasASolidInsideATransparentOutsideAndASoftEdge) {
    ArtCanvas c(40, 40);
    c.Circle({20, 20}, 15, ShapeStyle::Flat({1, 0, 0, 1}));
    const PixelImage& img = c.image();
    EXPECT_EQ(img.At(20, 20), (Color32{255, 0, 0, 255}));
    // The centre of this pixel, (1.5, 1.5), is about 26 px from the middle, so 11 px beyond the
    // radius.
    EXPECT_EQ(img.At(1, 1).a, 0);
    // Along the rim some pixels are partly covered: the edge is anti-aliased, not stair-stepped.
    int partial = 0;
    // The rim is about 94 px long (2π × 15), so 40 is a loose lower bound; a hard-edged circle
    // would give 0.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (img.At(x, y).a > 10 && img.At(x, y).a < 245) ++partial;
    EXPECT_GT(partial, 40);
}

TEST(Art, OutlineSitsInsideTheEdge) {
    ArtCanvas c(40, 40);
    // The box spans x 5 to 35 and y 10 to 30. Row 11 has its centre at 11.5, within the 3 px
    // border; row 8 has its centre at 8.5, outside the box.
    c.RoundedBox({20, 20}, {30, 20}, 5, ShapeStyle::Outlined({1, 1, 1, 1}, {0, 0, 0, 1}, 3));
    EXPECT_EQ(c.image().At(20, 20), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(c.image().At(20, 11), (Color32{0, 0, 0, 255}));  // 1.5 px inside the top edge at y = 10
    EXPECT_EQ(c.image().At(20, 8).a, 0);
}

TEST(Art, PolygonAndGradient) {
    ArtCanvas c(20, 20);
    // The apex is at the top because y grows downwards, and the first gradient colour belongs
    // there. Pixel (1, 2) is inside the triangle's bounding box but left of its slanted edge,
    // which is near x = 8.75 at that height.
    c.Polygon({{0, 20}, {10, 0}, {20, 20}}, ShapeStyle::Gradient({1, 1, 1, 1}, {0, 0, 0, 1}));
    EXPECT_GT(c.image().At(10, 5).r, c.image().At(10, 18).r);
    EXPECT_EQ(c.image().At(1, 2).a, 0);
}

// The primitives leap over pixels far outside and fill pixels deep inside without measuring them; the
// pictures are those of measuring every pixel, outlined, half see-through and drawn over other shapes.
TEST(Art, PrimitivesPaintAsAShapeMeasuredAtEveryPixel) {
    const Vector2 centre{60, 50};
    // Pairs a primitive with the signed distance to the same shape (negative inside, positive
    // outside) and the corners of its bounding box. When a size changes, all of them must change
    // together, or the two canvases show different shapes.
    struct Case {
        const char* name;
        std::function<void(ArtCanvas&, const ShapeStyle&)> primitive;
        ArtCanvas::Distance distance;
        Vector2 lo, hi;
    };
    const Vector2 a{12, 80}, b{100, 20};
    const Case cases[] = {
        {"circle", [&](ArtCanvas& c, const ShapeStyle& s) { c.Circle(centre, 37.3f, s); },
         [&](Vector2 p) { return (p - centre).Length() - 37.3f; }, centre - Vector2{37.3f, 37.3f},
         centre + Vector2{37.3f, 37.3f}},
        {"rounded box",
         [&](ArtCanvas& c, const ShapeStyle& s) {
             c.RoundedBox(centre, {90, 61}, 12, s);
         },
         [&](Vector2 p) {
             // Half the size less the corner radius: 45 - 12 = 33 and 30.5 - 12 = 18.5. At the
             // middle of the right edge q is (12, -18.5), so the result is 12 + 0 - 12 = 0,
             // exactly on the outline.
             Vector2 q{std::abs(p.x - centre.x) - 33, std::abs(p.y - centre.y) - 18.5f};
             Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
             return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - 12;
         },
         centre - Vector2{45, 30.5f}, centre + Vector2{45, 30.5f}},
    };
    const ShapeStyle styles[] = {ShapeStyle::Flat({0.2f, 0.6f, 0.9f, 1}),
                                 ShapeStyle::Outlined({1, 0.8f, 0.1f, 0.7f}, {0.1f, 0.1f, 0.1f, 1}, 4.5f),
                                 ShapeStyle::Gradient({1, 0, 0, 0.6f}, {0, 0, 1, 1})};
    for (const Case& c : cases)
        for (const ShapeStyle& style : styles) {
            SCOPED_TRACE(c.name);
            ArtCanvas fast(120, 100), measured(120, 100);
            // Both canvases start with the same half see-through circle, so the comparison also
            // covers blending over pixels that are already painted.
            for (ArtCanvas* canvas : {&fast, &measured})
                canvas->Circle({30, 30}, 25, ShapeStyle::Flat({0, 1, 0, 0.5f}));
            c.primitive(fast, style);
            measured.Shape(c.distance, c.lo, c.hi, style);
            // Differences are counted first, so a mismatch gives one failure for each shape and
            // style instead of one for each pixel.
            int differ = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 120; ++x)
                    differ += fast.image().At(x, y) == measured.image().At(x, y) ? 0 : 1;
            EXPECT_EQ(differ, 0);
        }
    // A line and an arc against the distance to their points, sampled finely.
    ArtCanvas line(120, 100), arc(120, 100);
    line.Line(a, b, 7, {1, 0, 0, 1});
    arc.Arc(centre, 30, 20, 250, 6, {0, 0, 1, 1});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            const Vector2 p{x + 0.5f, y + 0.5f};
            float toLine = 1e9f, toArc = 1e9f;
            // 301 samples lie about 0.36 px apart on the line and 0.4 px apart on the arc. At the
            // rim that puts the distance off by less than 0.01 px, under 2 steps of alpha, which
            // the tolerance of 4 absorbs.
            for (int i = 0; i <= 300; ++i) {
                const float t = static_cast<float>(i) / 300;
                toLine = std::min(toLine, (p - (a + (b - a) * t)).Length());
                const float angle = (20 + 230 * t) * DEG2RAD;
                toArc =
                    std::min(toArc, (p - (centre + Vector2{std::cos(angle), std::sin(angle)} * 30)).Length());
            }
            // Coverage falls from 1 to 0 over one pixel centred on the edge, at half the width of
            // 7: a distance of 3 gives 255, 3.5 gives 127.5 and 4 gives 0.
            EXPECT_NEAR(line.image().At(x, y).a, 255 * Clamp01(0.5f - (toLine - 3.5f)), 4) << x << "," << y;
            EXPECT_NEAR(arc.image().At(x, y).a, 255 * Clamp01(0.5f - (toArc - 3)), 4) << x << "," << y;
        }
}

// Large figures with long animations keep no more pictures than their pixels allow; the least
// recently drawn are painted again when they are drawn again, the recent ones are not.
TEST(FigureArt, KeepsNoMorePixelsThanItMay) {
    SkeletonData data;
    data.name = "walker";
    int painted = 0;
    FigureArt::Settings s;
    s.size = {1, 1};
    s.pixelsPerUnit = 100;
    s.framesPerSecond = 10;
    // Room for five pictures of 100 × 100 px; the 50 px left over must not let a sixth in.
    s.maxPixels = 5 * 100 * 100 + 50;
    FigureArt art(s, [&](ArtCanvas&, const FigurePose&) { ++painted; });
    FigurePose pose;
    pose.data = &data;
    pose.animation = "Walk";
    pose.duration = 10;
    pose.loop = true;
    // Steps of 0.1 s at 10 frames a second ask for a new picture each time, and 1.9 s stays short
    // of the 10 s loop, so no picture comes round again.
    for (int frame = 0; frame < 20; ++frame) {
        pose.time = frame / 10.0f;
        ASSERT_NE(art.SpriteFor(pose), nullptr);
        EXPECT_LE(art.cachedPixels(), s.maxPixels);
    }
    EXPECT_EQ(art.cachedCount(), 5u);
    EXPECT_EQ(painted, 20);
    // Pictures 15 to 19 are the five still held. Time 1.9 is number 19 and costs no painting,
    // while time 0 was dropped long before.
    pose.time = 1.9f;
    art.SpriteFor(pose);
    EXPECT_EQ(painted, 20) << "the latest picture is kept";
    pose.time = 0;
    art.SpriteFor(pose);
    EXPECT_EQ(painted, 21) << "the first one was dropped";
}

TEST(Particles, EmitOverTimeFallAndDie) {
    Runtime runtime;
    GameObject& o = runtime.CreateObject("Sparks");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.rateOverTime = 50;
    ps.burstCount = 10;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 0.0f;
    ps.gravityModifier = 1;
    ps.duration = 1;
    ps.looping = false;
    runtime.Frame(0.1f);
    EXPECT_EQ(ps.particleCount(), 15);  // the burst plus 0.1 s × 50
    runtime.Frame(0.1f);
    EXPECT_LT(ps.particles()[0].position.y, -0.05f);  // falling: 9.81 × 0.1 × 0.1
    // Ten frames in all reach the duration of 1 s, and without looping the emission ends there.
    // Only particles from the last 0.5 s can still live: 50 × 0.5 = 25, with one more allowed for
    // rounding.
    for (int i = 0; i < 8; ++i) runtime.Frame(0.1f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_LE(ps.particleCount(), 26);
    // Another 0.6 s outlasts the 0.5 s lifetime, so the last particles die too.
    for (int i = 0; i < 6; ++i) runtime.Frame(0.1f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

// Each particle's drawn values (where, how fast, how long, which turn), comparable as a whole run.
std::vector<std::array<float, 6>> HalfASecondOfSparks(std::optional<std::uint64_t> seed) {
    Runtime runtime;
    auto& ps = runtime.CreateObject("P").AddComponent<ParticleSystem>();
    // Without a seed the component keeps its own starting state, which the last check of the next
    // test relies on.
    if (seed) ps.Seed(*seed);
    ps.startSpeed = {1, 3};
    ps.startLifetime = {1, 2};
    ps.spread = 90;
    // Half a second is shorter than the smallest lifetime of 1 s, so no particle is lost before
    // the values are read.
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);
    std::vector<std::array<float, 6>> run;
    // The values are copied out because the runtime, and the particles with it, is gone when the
    // function returns.
    for (const auto& p : ps.particles())
        run.push_back({p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.lifetime, p.rotation});
    return run;
}

TEST(Particles, SameSeedSameRun) {
    const auto first = HalfASecondOfSparks(7);
    ASSERT_GE(first.size(), 4u) << "10 a second for half a second";
    std::set<float> speeds, lifetimes;
    for (const auto& p : first) {
        // Entries 2 and 3 are the velocity and 4 is the lifetime. A set drops equal values, so it
        // matches the run's size only if no two particles share one.
        speeds.insert(std::hypot(p[2], p[3]));
        lifetimes.insert(p[4]);
    }
    EXPECT_EQ(speeds.size(), first.size()) << "each particle draws its own speed";
    EXPECT_EQ(lifetimes.size(), first.size()) << "and its own lifetime";
    EXPECT_EQ(HalfASecondOfSparks(7), first);
    EXPECT_NE(HalfASecondOfSparks(8), first) << "another seed, another run";
    EXPECT_EQ(HalfASecondOfSparks(std::nullopt), HalfASecondOfSparks(std::nullopt))
        << "unseeded runs repeat too";
}

}  // namespace

// The see-through pixels around a shape take the shape's colour (and keep no alpha), so a filtered
// scale does not darken its rim; pixels far from any shape stay untouched.
TEST(ArtCanvas, SeeThroughPixelsBesideAShapeTakeItsColour) {
    ArtCanvas canvas(40, 40);
    canvas.Circle({20, 20}, 8, ShapeStyle::Flat({1, 0, 0, 1}));
    // A copy is needed here, as TakeImage recolours pixels and the alpha has to be compared with
    // its earlier state.
    const PixelImage before = canvas.image();
    const PixelImage art = canvas.TakeImage();
    int changedAlpha = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) changedAlpha += art.At(x, y).a == before.At(x, y).a ? 0 : 1;
    EXPECT_EQ(changedAlpha, 0);
    // The rim is at x = 28, so columns 28 and 29 are the first two with no coverage.
    for (int x : {28, 29}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(art.At(x, 20).a, 0);
        EXPECT_EQ(art.At(x, 20).r, 255) << "within two pixels of the rim";
        EXPECT_EQ(art.At(x, 20).g, 0);
    }
    EXPECT_EQ(art.At(31, 20), (Color32{0, 0, 0, 0})) << "three pixels out";
    EXPECT_EQ(art.At(2, 2), (Color32{0, 0, 0, 0})) << "far from the shape";
}
