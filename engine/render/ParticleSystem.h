#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenRandom.h"

namespace engine {

// A value drawn uniformly between two bounds for each new particle.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is the common case
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// A simple particle system: particles are emitted from its position (over time and in bursts),
// fly in a cone, fall with gravity, change colour and size over their life and die. It simulates
// in world space with its own seeded random source, so a run repeats exactly.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 0.1f, rotation = 0, spin = 0;
        Color color;
    };

    // Main
    float duration = 1.0f;  // seconds of emission per cycle
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{2.0f};
    FloatRange startSize{0.15f};
    FloatRange startSpin{0.0f};  // degrees per second
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times 9.81 units/s² downward
    int maxParticles = 1000;
    // Emission
    float rateOverTime = 10;  // particles per second
    int burstCount = 0;       // particles emitted at once at the start of each cycle
    // Shape: a cone around a direction (degrees, 90 = up), from a disc of a radius
    float direction = 90, spread = 30, radius = 0;
    // Over life: multipliers of the start colour and size from birth to death
    Color colorOverLifeStart{1, 1, 1, 1}, colorOverLifeEnd{1, 1, 1, 0};
    float sizeOverLifeEnd = 1.0f;
    float drag = 0;  // fraction of velocity lost per second

    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    void Seed(std::uint64_t seed) { random_.Seed(seed); }

    void Play();
    void Stop();  // stops emitting; living particles finish
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation; Update calls it with the frame's game delta.
    void Simulate(float deltaTime);

    void Start() override;
    void Update() override;
    Bounds2D bounds() const override;
    void Draw(DrawContext& context) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::vector<Particle> particles_;
    TweenRandom random_;
    bool playing_ = false;
    float cycleTime_ = 0, emitDebt_ = 0;
    bool burstDone_ = false;
};

}  // namespace engine
