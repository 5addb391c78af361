/*
 * Joins keys and pointers into one stream that can be recorded and fed back. Feed routes an event
 * to InputState or PointerInput, whose observers report what was fed through Fed into unstamped_.
 * BeginFrame lets the sources feed, hands the gathered events to the feed listener with the frame
 * and step counts, and then refreshes the pointers. The observers are installed only while a feed
 * listener is set.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"

namespace engine {

void InputSystem::SetApplicationPaused(bool paused) {
    // Being told the same state twice neither releases nor notifies again.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Everything is let go before the listeners run, so they already find no pointer pressed
        // and no control held.
        pointers_.CancelAll();
        keys_.ReleaseAll();
    }
    // A listener may add or remove listeners, so the loop runs over a copy.
    auto listeners = pauseListeners_;
    for (auto& [id, listener] : listeners) listener(paused);
}

int InputSystem::AddPauseListener(PauseListener listener) {
    pauseListeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void InputSystem::RemovePauseListener(int id) {
    std::erase_if(pauseListeners_, [&](auto& l) { return l.first == id; });
}

void InputSystem::Feed(const InputEvent& event) {
    const bool mouse = event.pointer == PointerInput::MOUSE_ID;
    switch (event.kind) {
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Release:
            keys_.SetControlHeld(event.control, event.kind == InputEvent::Kind::Press, event.device);
            break;
        case InputEvent::Kind::PointerDown:
            if (mouse)
                pointers_.MouseButton(true, event.position);
            else
                pointers_.Press(event.pointer, event.position);
            break;
        case InputEvent::Kind::PointerMove:
            if (mouse)
                pointers_.MouseMove(event.position);
            else
                pointers_.Move(event.pointer, event.position);
            break;
        case InputEvent::Kind::PointerUp:
            if (mouse)
                pointers_.MouseButton(false, event.position);
            else
                pointers_.Release(event.pointer, event.position);
            break;
        case InputEvent::Kind::PointerCancel:
            pointers_.Cancel(event.pointer);
            break;
        case InputEvent::Kind::KeyDown:
            // Fed as a fresh press, never as auto-repeat; it goes past the interceptor like a
            // device's key.
            keys_.KeyDown(event.key);
            break;
        case InputEvent::Kind::KeyUp:
            keys_.KeyUp(event.key);
            break;
    }
}

void InputSystem::AddSource(InputSource& source) {
    // Adding a source twice has no effect, so it feeds once a frame. The pointer is not owned.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void InputSystem::RemoveSource(InputSource& source) {
    std::erase(sources_, &source);
}

void InputSystem::SetFeedListener(FeedListener listener) {
    feedListener_ = std::move(listener);
    // Input gathered for the previous listener is not passed on to the new one.
    unstamped_.clear();
    if (!feedListener_) {
        keys_.SetFeedObserver(nullptr);
        keys_.SetTakenKeyObserver(nullptr);
        pointers_.SetFeedObserver(nullptr);
        return;
    }
    keys_.SetFeedObserver([this](Control control, bool down, ControlDevice device) {
        Fed(down ? InputEvent::Pressed(control, device) : InputEvent::Released(control, device));
    });
    keys_.SetTakenKeyObserver([this](Key key, bool down) { Fed(InputEvent::KeyChange(key, down)); });
    pointers_.SetFeedObserver([this](const InputEvent& event) { Fed(event); });
}

void InputSystem::Fed(const InputEvent& event) {
    // Only gathered here, because the frame it takes effect in is not known until BeginFrame.
    unstamped_.push_back(event);
}

void InputSystem::BeginFrame(Runtime& runtime) {
    const Time& time = runtime.time();
    // A source may remove itself (or another) while feeding.
    auto sources = sources_;
    // The copy may hold a source that an earlier one has just removed and perhaps destroyed;
    // comparing its address with the live list comes before touching it.
    for (InputSource* source : sources)
        if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) source->Feed(*this, time);
    if (feedListener_ && !unstamped_.empty()) {
        // Moved out first, so input that the listener itself causes lands in the emptied list and
        // is told in the next frame.
        auto fed = std::move(unstamped_);
        unstamped_.clear();
        for (const InputEvent& event : fed) feedListener_(event, time.frameCount, time.fixedStepCount);
    }
    // Runs after the sources, so pointers they pressed or moved are hit-tested again too.
    pointers_.Refresh();
}

}  // namespace engine
