#pragma once

#include "engine/core/FrameSystem.h"

namespace engine {

class KeyValueStore;

// Ties a store to a runtime's frame loop: flushes on the store's own schedule at the end of frames,
// after every scene change, and when it is destroyed (at exit). Create it after the runtime and let it
// go before the runtime: `StoreFlusher flusher(runtime, KeyValueStore::OpenDefault(dataDir));`.
class StoreFlusher : public FrameSystem {
public:
    StoreFlusher(Runtime& runtime, KeyValueStore& store);
    ~StoreFlusher() override;
    StoreFlusher(const StoreFlusher&) = delete;
    StoreFlusher& operator=(const StoreFlusher&) = delete;

    void EndFrame(Runtime& runtime) override;

private:
    Runtime& runtime_;
    KeyValueStore& store_;
};

}  // namespace engine
