/*
 * Holds plain pointers to the sources that have joined and advances them by unscaled time at the
 * end of a frame. A source and its system point at each other, so Add and Remove change both sides
 * together.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioSystem::~AudioSystem() {
    // Sources may outlive the system; clearing their pointer keeps them from calling into it
    // afterwards.
    for (auto* s : sources_) s->system_ = nullptr;
}

void AudioSystem::EndFrame(Runtime& runtime) {
    Advance(runtime.time().unscaledDeltaTime);
}

void AudioSystem::Advance(float seconds) {
    auto sources = sources_;  // a source may be removed while advancing
    for (auto* s : sources)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->Advance(seconds);
}

void AudioSystem::Add(AudioSource& source) {
    // A second Add is ignored, so a source is listed once and advances once a frame.
    if (source.system_ == this) return;
    source.system_ = this;
    sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    if (source.system_ != this) return;
    source.system_ = nullptr;
    std::erase(sources_, &source);
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(
        std::count_if(sources_.begin(), sources_.end(), [](auto* s) { return s->isPlaying(); }));
}

}  // namespace engine
