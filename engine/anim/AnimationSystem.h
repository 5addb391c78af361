#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"

namespace engine {

class AnimationSystem;

// Anything the animation step advances: animators and skeletal figures.
class IAnimated {
public:
    virtual ~IAnimated() = default;
    // `scaled` is the frame's game delta, `unscaled` its real delta; each chooses by its time mode.
    virtual void Advance(float scaled, float unscaled) = 0;

private:
    friend class AnimationSystem;
    AnimationSystem* system_ = nullptr;
};

// The frame loop's "animators and figures advance" step, between tweens and late update. Enabled
// animators and figures join the system of their runtime (Runtime::FindSystem) by themselves.
class AnimationSystem : public FrameSystem {
public:
    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem() override;

    void Animate(Runtime& runtime, float scaledDelta) override;

    void Add(IAnimated& item);
    void Remove(IAnimated& item);
    std::size_t Count() const;

    // Joins the runtime's system, logging once per runtime-less call when there is none.
    static void Join(Runtime& runtime, IAnimated& item);
    static void Leave(IAnimated& item);

private:
    std::vector<IAnimated*> items_;  // null holes while iterating
    int iterating_ = 0;
};

}  // namespace engine
