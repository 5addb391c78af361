/*
 * Hooks a store into the frame loop: the constructor registers the object and a listener holding
 * `this`, and the destructor removes both before the final save, so neither outlives it.
 */
#include "engine/store/StoreFlusher.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

StoreFlusher::StoreFlusher(Runtime& runtime, KeyValueStore& store) : runtime_(runtime), store_(store) {
    runtime_.AddSystem(*this);
    runtime_.scenes().AddLoadedListener(this, [this](Scene&) { store_.Save(); });
}

StoreFlusher::~StoreFlusher() {
    runtime_.scenes().RemoveLoadedListeners(this);
    runtime_.RemoveSystem(*this);
    store_.Save();
}

void StoreFlusher::EndFrame(Runtime& runtime) {
    store_.Poll(runtime.time().unscaledTime);
}

}  // namespace engine
