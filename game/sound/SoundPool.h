#pragma once

#include <memory>

#include "engine/core/ObjectHandle.h"

namespace engine {
class DiContainer;
class Runtime;
class Template;
}  // namespace engine

namespace game {

class Pool;

// Gives the sound service its persistent pool of players.
class SoundPool {
  public:
    struct Settings {
        // The player template: a pooled SoundController with its audio source.
        std::shared_ptr<const engine::Template> prefab;
    };

    explicit SoundPool(engine::DiContainer& container);

    // The pool of the configured player template (a plain player when none is configured); it
    // survives scene loads.
    Pool* GetPool();

    // Makes the sound components known to the default registry; safe to call more than once.
    static void RegisterComponents();
    // A player made of an audio source and a SoundController, for when settings give none.
    static std::shared_ptr<const engine::Template> DefaultPrefab();

  private:
    engine::Runtime& runtime_;
    Settings settings_;
};

}  // namespace game
