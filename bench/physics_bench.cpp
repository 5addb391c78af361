/*
 * Measures what the engine's physics layer costs on top of bare Box2D, and apart from that how
 * long convex decomposition of a large outline takes. The same level is built once from game
 * objects and once from raw bodies, and the helper functions give start positions and velocities
 * from an index and a step number alone, so both versions get identical input. Each level steps
 * itself 100 times while being built, outside the timed loop. A size, density, friction or force
 * changed in one level has to be changed in the other, or the ratio no longer compares equal work.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// One platformer-sized level, described once and built twice: through the layer and in bare Box2D.
constexpr int SEGMENTS = 400;
// The counts fit the spacings used below: the last mover starts at x = 6.5 * 59 + 3 = 386.5, the
// last sensor at 399 and the last crate at 398, all short of the terrain's end at x = 400. A
// higher crate count without a closer spacing would drop crates past the edge, where nothing stops
// them.
constexpr int MOVERS = 60;
constexpr int SENSORS = 200;
constexpr int CRATES = 100;
constexpr float DT = 0.02f;
// 100 steps of 0.02 s are 2 simulated seconds. A crate starts with its centre 2.5 above the ground
// and needs roughly 0.65 s to fall, so the crates have landed before timing starts.
constexpr int WARM_UP_STEPS = 100;

float TerrainY(float x) {
    return 2.0f * std::sin(x * 0.05f) + 0.3f * std::sin(x * 0.37f);
}
Vector2 MoverStart(int i) {
    return {6.5f * static_cast<float>(i) + 3.0f, TerrainY(6.5f * i + 3.0f) + 4.0f};
}
// The index shifts the phase, so the movers are out of step with each other. Both parts swing
// around zero, which keeps a mover within about 4 units sideways and 1.5 units up or down of its
// start, however many steps the benchmark runs.
Vector2 MoverVelocity(int i, long long step) {
    float t = static_cast<float>(step) * DT + static_cast<float>(i);
    return {2.0f * std::sin(t), 1.0f * std::cos(t * 1.3f)};
}
Vector2 SensorAt(int i) {
    return {2.0f * static_cast<float>(i) + 1.0f, TerrainY(2.0f * i + 1.0f) + 1.0f};
}
Vector2 CrateAt(int i) {
    return {4.0f * static_cast<float>(i) + 2.0f, TerrainY(4.0f * i + 2.0f) + 2.5f};
}
// One point per unit of x with both ends included, so 400 segments give 401 points.
std::vector<Vector2> TerrainPoints() {
    std::vector<Vector2> pts;
    for (int i = 0; i <= SEGMENTS; ++i)
        pts.push_back({static_cast<float>(i), TerrainY(static_cast<float>(i))});
    return pts;
}

// A game component on every crate and coin: each contact event is then built and delivered.
class Listener : public Component {
  public:
    void OnCollisionEnter2D(const Collision2D&) override { ++events; }
    void OnCollisionStay2D(const Collision2D& c) override { events += c.contactCount; }
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerStay2D(Collider2D&) override { ++events; }
    long long events = 0;
};

// The runtime is declared before the world because the world is constructed from it and has to be
// destroyed first. The ball and mover pointers refer to components of objects created in this
// runtime and are not owned here.
struct LayerLevel {
    Runtime runtime;
    PhysicsWorld world{runtime};
    Rigidbody2D* ball = nullptr;
    std::vector<Rigidbody2D*> movers;
    long long step = 0;

    explicit LayerLevel(bool listeners = false) {
        GameObject& terrain = runtime.CreateObject("Terrain");
        terrain.SetLayer(10);
        terrain.AddComponent<EdgeCollider2D>().SetPoints(TerrainPoints());
        GameObject& b = runtime.CreateObject("Ball");
        b.SetLayer(9);
        b.transform().SetLocalPosition({5, TerrainY(5) + 1.5f, 0});
        ball = &b.AddComponent<Rigidbody2D>();
        b.AddComponent<CircleCollider2D>().SetRadius(0.5f);
        for (int i = 0; i < MOVERS; ++i) {
            GameObject& m = runtime.CreateObject("Mover");
            m.SetLayer(11);
            m.transform().SetLocalPosition(MoverStart(i));
            auto& rb = m.AddComponent<Rigidbody2D>();
            rb.SetBodyType(RigidbodyType2D::Kinematic);
            m.AddComponent<BoxCollider2D>().SetSize({3, 0.5f});
            movers.push_back(&rb);
        }
        // Coins get a collider but no Rigidbody2D; the bare level matches this with bodies left at
        // Box2D's default static type.
        for (int i = 0; i < SENSORS; ++i) {
            GameObject& s = runtime.CreateObject("Coin");
            s.SetLayer(11);
            s.transform().SetLocalPosition(SensorAt(i));
            auto& box = s.AddComponent<BoxCollider2D>();
            box.SetSize({0.5f, 0.5f});
            box.SetTrigger(true);
            if (listeners) s.AddComponent<Listener>();
        }
        for (int i = 0; i < CRATES; ++i) {
            GameObject& c = runtime.CreateObject("Crate");
            c.SetLayer(11);
            c.transform().SetLocalPosition(CrateAt(i));
            c.AddComponent<Rigidbody2D>();
            c.AddComponent<BoxCollider2D>().SetSize({0.8f, 0.8f});
            if (listeners) c.AddComponent<Listener>();
        }
        for (int i = 0; i < WARM_UP_STEPS; ++i) Step();
    }
    // Velocities are set before the world steps and come from the step counter, so the two levels
    // stay on the same mover path only while both have made the same number of steps.
    void Step() {
        for (int i = 0; i < MOVERS; ++i) movers[i]->SetVelocity(MoverVelocity(i, step));
        ball->AddForce({4, 0});
        world.Step(DT);
        ++step;
    }
};

struct BareLevel {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ball = nullptr;
    std::vector<b2Body*> movers;
    long long step = 0;

    BareLevel() {
        // The same fixtures the layer makes: a two-sided edge line is two one-sided chains.
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        std::vector<b2Vec2> pts;
        for (Vector2 p : TerrainPoints()) pts.emplace_back(p.x, p.y);
        // A Box2D chain collides only on the right-hand side of its direction. Side 0 runs from
        // right to left and so faces up towards the ball and crates; side 1 keeps the
        // left-to-right order and faces down.
        for (int side = 0; side < 2; ++side) {
            std::vector<b2Vec2> v = pts;
            if (side == 0) std::reverse(v.begin(), v.end());
            b2ChainShape chain;
            // The two extra points continue the first and last segments in a straight line, so the
            // chain has no corner at its ends. For side 1 the first two points lie at x = 0 and 1,
            // which puts the extra point at x = -1.
            chain.CreateChain(v.data(), static_cast<int32>(v.size()), v[0] + (v[0] - v[1]),
                              v.back() + (v.back() - v[v.size() - 2]));
            b2FixtureDef fd;
            fd.shape = &chain;
            fd.friction = 0.4f;
            // Box2D clones the shape here, so the chain and its vertex list can go out of scope at
            // the end of each pass.
            ground->CreateFixture(&fd);
        }
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(5, TerrainY(5) + 1.5f);
        bd.angularDamping = 0.05f;
        ball = world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2FixtureDef cf;
        cf.shape = &circle;
        cf.density = 1.0f / (b2_pi * 0.25f);  // mass 1, as the layer's default
        cf.friction = 0.4f;
        ball->CreateFixture(&cf);
        for (int i = 0; i < MOVERS; ++i) {
            b2BodyDef md;
            md.type = b2_kinematicBody;
            md.position.Set(MoverStart(i).x, MoverStart(i).y);
            md.angularDamping = 0.05f;
            b2Body* m = world.CreateBody(&md);
            b2PolygonShape box;
            // SetAsBox takes half sizes: 1.5 by 0.25 here is the 3 by 0.5 box of the layer's
            // movers. The sensors and crates below are halved in the same way.
            box.SetAsBox(1.5f, 0.25f);
            b2FixtureDef f;
            f.shape = &box;
            f.friction = 0.4f;
            m->CreateFixture(&f);
            movers.push_back(m);
        }
        for (int i = 0; i < SENSORS; ++i) {
            b2BodyDef sd;
            sd.position.Set(SensorAt(i).x, SensorAt(i).y);
            b2Body* s = world.CreateBody(&sd);
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.25f);
            b2FixtureDef f;
            f.shape = &box;
            f.isSensor = true;
            f.friction = 0.4f;
            s->CreateFixture(&f);
        }
        for (int i = 0; i < CRATES; ++i) {
            b2BodyDef cd;
            cd.type = b2_dynamicBody;
            cd.position.Set(CrateAt(i).x, CrateAt(i).y);
            cd.angularDamping = 0.05f;
            b2Body* c = world.CreateBody(&cd);
            b2PolygonShape box;
            box.SetAsBox(0.4f, 0.4f);
            b2FixtureDef f;
            f.shape = &box;
            // The crate's area is 0.8 * 0.8 = 0.64, so this density gives it a mass of 1, like the
            // ball.
            f.density = 1.0f / 0.64f;
            f.friction = 0.4f;
            c->CreateFixture(&f);
        }
        for (int i = 0; i < WARM_UP_STEPS; ++i) Step();
    }
    void Step() {
        for (int i = 0; i < MOVERS; ++i) {
            Vector2 v = MoverVelocity(i, step);
            movers[i]->SetLinearVelocity(b2Vec2(v.x, v.y));
        }
        // Box2D clears forces after each step, so the push has to be applied again every time; the
        // last argument wakes the ball if it has fallen asleep.
        ball->ApplyForceToCenter(b2Vec2(4, 0), true);
        world.Step(DT, 8, 3);
        ++step;
    }
};

void BM_PhysicsLayerStep(benchmark::State& state) {
    auto level = std::make_unique<LayerLevel>();
    for (auto _ : state) level->Step();
    state.counters["bodies"] = static_cast<double>(level->world.bodyCount());
}
BENCHMARK(BM_PhysicsLayerStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsBareBox2DStep(benchmark::State& state) {
    auto level = std::make_unique<BareLevel>();
    for (auto _ : state) level->Step();
    // One ground body, one ball, 60 movers, 200 sensors and 100 crates make 362 here, a figure to
    // hold against the layer's count.
    state.counters["bodies"] = static_cast<double>(level->world.GetBodyCount());
}
BENCHMARK(BM_PhysicsBareBox2DStep)->Unit(benchmark::kMicrosecond);

// Both levels stepped in turn within one run, so the ratio is measured under the same conditions.
// Argument 1 puts a contact handler on every crate and coin (every event is built and delivered).
void BM_PhysicsLayerVsBare(benchmark::State& state) {
    // Only the layer gets listeners. With argument 1 the ratio therefore also contains the
    // building and delivery of events, which the bare level never does.
    auto layer = std::make_unique<LayerLevel>(state.range(0) != 0);
    auto bare = std::make_unique<BareLevel>();
    using Clock = std::chrono::steady_clock;
    double layerSeconds = 0, bareSeconds = 0;
    long long steps = 0;
    // The time the benchmark itself reports covers both steps and the clock reads, so the separate
    // costs have to be read from the counters.
    for (auto _ : state) {
        auto t0 = Clock::now();
        layer->Step();
        auto t1 = Clock::now();
        bare->Step();
        auto t2 = Clock::now();
        layerSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++steps;
    }
    // Without a single step the averages and the ratio below would divide by zero.
    if (steps == 0) return;
    state.counters["layer_us"] = layerSeconds / static_cast<double>(steps) * 1e6;
    state.counters["bare_us"] = bareSeconds / static_cast<double>(steps) * 1e6;
    state.counters["ratio"] = layerSeconds / bareSeconds;
}
BENCHMARK(BM_PhysicsLayerVsBare)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0)
    ->ArgName("handlers")
    ->Arg(0)
    ->Arg(1);

}  // namespace

// A detailed hill: a wavy top of n points over a flat bottom, as a designer draws one in the map
// editor. Load time of a level grows with this; the decomposition must stay near n^2 or better.
static void BM_DecomposeHill(benchmark::State& state) {
    // The top stays between 2.6 and 7.4, because the waves add at most 2.4 to or take it from 5,
    // so it never meets the floor at 0 and the outline does not cross itself.
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::Vector2> hill;
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) * 0.1f;
        hill.push_back({x, 5.0f + std::sin(x * 0.7f) * 2.0f + std::sin(x * 3.1f) * 0.4f});
    }
    hill.push_back({static_cast<float>(n) * 0.1f, 0});
    hill.push_back({0, 0});
    // The points were added along the top from left to right and then back along the floor, which
    // is clockwise; reversing them makes the outline counter-clockwise.
    std::reverse(hill.begin(), hill.end());
    std::size_t pieces = 0;
    for (auto _ : state) pieces = engine::DecomposeConvex(hill).size();
    state.counters["pieces"] = static_cast<double>(pieces);
}
// Each size doubles the one before, so quadratic growth shows as about four times the time per row
// and cubic growth as about eight.
BENCHMARK(BM_DecomposeHill)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
