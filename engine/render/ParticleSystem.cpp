/*
 * Emits, moves and draws short-lived particles. Each Update runs Simulate, which ages and moves
 * the live particles, removes the expired ones and then, while playing, emits the cycle's burst
 * and its steady flow. Particles keep world positions, so they do not follow the object after they
 * are emitted. Draw derives colour and size from each particle's age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {

std::shared_ptr<Sprite> DefaultParticleSprite() {
    static std::weak_ptr<Sprite> cached;
    if (auto s = cached.lock()) return s;
    // A round dot with a soft rim: looks like a puff when large and a spark when small.
    constexpr int SIZE = 32;
    ArtCanvas canvas(SIZE, SIZE);
    // A faint disc of radius 15 under a solid one of radius 11; the spare pixel leaves room for
    // the smoothed edge.
    canvas.Circle({SIZE / 2.0f, SIZE / 2.0f}, SIZE / 2.0f - 1, ShapeStyle::Flat({1, 1, 1, 0.35f}));
    canvas.Circle({SIZE / 2.0f, SIZE / 2.0f}, SIZE / 2.0f - 5, ShapeStyle::Flat({1, 1, 1, 1}));
    auto s = Sprite::Create(canvas.TakeImage(), "particle-dot", SIZE);
    cached = s;
    return s;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleSystem::Play() {
    // Calling Play while playing changes nothing; after a stop it starts a new cycle, with its
    // burst.
    if (!playing_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
        burstDone_ = false;
    }
    playing_ = true;
}

void ParticleSystem::Stop() {
    // Only emission ends here; live particles go on moving until they expire.
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Vector2 origin = transform().position().XY();
    // Particles beyond maxParticles are dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float angle = (direction + random_.Range(-spread * 0.5f, spread * 0.5f)) * DEG2RAD;
        Vector2 dir{std::cos(angle), std::sin(angle)};
        // The square root spreads particles evenly over the disc's area: with radius 2, a draw of
        // 0.25 gives 1, so a quarter of them fall within half the radius.
        float r = radius > 0 ? radius * std::sqrt(random_.NextFloat()) : 0;
        float a2 = random_.Range(0, 2 * PI);
        p.position = origin + Vector2{std::cos(a2), std::sin(a2)} * r;
        p.velocity = dir * random_.Range(startSpeed.min, startSpeed.max);
        // The minimum keeps the lifetime usable as a divisor in Draw.
        p.lifetime = std::max(0.01f, random_.Range(startLifetime.min, startLifetime.max));
        p.size = random_.Range(startSize.min, startSize.max);
        p.spin = random_.Range(startSpin.min, startSpin.max);
        p.rotation = random_.Range(0, 360);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vector2 gravity{0, -9.81f * gravityModifier};
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at 0 stops a long step from reversing
    // it.
    float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removal comes before emission, so expired particles free their places under maxParticles and
    // new ones start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    if (!burstDone_) {
        burstDone_ = true;
        Emit(burstCount);
    }
    float emitTime = dt;
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (looping) {
            // The overshoot carries into the next cycle, 1.03 of 1 becoming 0.03, and the next
            // burst comes with the following step.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            burstDone_ = false;
        } else {
            // Only the part of the step inside the cycle emits: going from 0.95 to 1.05 of 1
            // leaves 0.05 of a 0.1 step.
            emitTime -= cycleTime_ - duration;
            playing_ = false;
        }
    }
    emitDebt_ += rateOverTime * std::max(0.0f, emitTime);
    // Fractions carry over: at 10 a second and 0.016 s steps the debt grows by 0.16, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(runtime().time().deltaTime);
}

Bounds2D ParticleSystem::bounds() const {
    Vector2 origin = transform().position().XY();
    Bounds2D b{origin, origin};
    float biggest = 0;
    for (auto& p : particles_) {
        b.Encapsulate(p.position);
        // Size runs from its start value to sizeOverLifeEnd times that, so the larger of the two
        // is its peak.
        biggest = std::max(biggest, p.size * std::max(1.0f, sizeOverLifeEnd));
    }
    b.Expand(biggest * 0.5f);
    return b;
}

void ParticleSystem::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    if (!sprite_) sprite_ = DefaultParticleSprite();
    for (auto& p : particles_) {
        float t = p.age / p.lifetime;
        Color c = Multiply(Multiply(p.color, Lerp(colorOverLifeStart, colorOverLifeEnd, t)), color_);
        if (c.a <= 0.003f) continue;
        float size = p.size * Lerp(1.0f, sizeOverLifeEnd, t);
        Matrix2D m = Matrix2D::Trs(p.position, p.rotation, {1, 1});
        context.SpriteQuad(*sprite_, m, {size, size}, c, false, false);
    }
}

}  // namespace engine
