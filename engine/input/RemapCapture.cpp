/*
 * Captures a single press for one control and writes it into the input state's mapping. Begin
 * installs an interceptor that passes presses to Offer, which lets them through, swallows them,
 * cancels or binds. Both outcomes end in Finish, which removes the interceptor before it reports
 * the result.
 */
#include "engine/input/RemapCapture.h"

#include "engine/input/InputState.h"

namespace engine {

RemapCapture::~RemapCapture() {
    // The interceptor holds `this`, so it must go before the object does; the listener is not
    // called here.
    if (waiting_) input_.SetInterceptor(nullptr);
}

void RemapCapture::Begin(Control control, ControlDevice device, std::size_t index, Finished finished) {
    if (waiting_) Cancel();
    waiting_ = true;
    control_ = control;
    device_ = device;
    index_ = index;
    finished_ = std::move(finished);
    input_.SetInterceptor([this](const InputBinding& binding) { return Offer(binding); });
}

void RemapCapture::Cancel() {
    if (!waiting_) return;
    Result result;
    result.outcome = Outcome::Cancelled;
    result.control = control_;
    Finish(result);
}

bool RemapCapture::Offer(const InputBinding& binding) {
    if (!waiting_) return false;
    const bool key = binding.kind == InputBinding::Kind::Key;
    if (key && binding == InputBinding::Of(Key::F11)) return false;
    // A press of the other kind of device is swallowed, so it does not move the screen behind.
    if (key != (device_ == ControlDevice::Keys)) return true;
    if (binding == InputBinding::Of(Key::Escape) || binding == InputBinding::Of(PadButton::B)) {
        Cancel();
        return true;
    }
    ControlMapping mapping = input_.mapping();
    Result result;
    result.outcome = Outcome::Bound;
    result.control = control_;
    result.binding = binding;
    result.rebound = mapping.Rebind(control_, PlaceOf(mapping, control_, device_, index_), binding);
    input_.SetMapping(std::move(mapping));
    Finish(result);
    return true;
}

std::size_t RemapCapture::PlaceOf(const ControlMapping& mapping, Control control, ControlDevice device,
                                  std::size_t index) {
    const auto& list = mapping.Bindings(control);
    std::size_t seen = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if ((list[i].kind == InputBinding::Kind::Key) != (device == ControlDevice::Keys)) continue;
        // For a list of key, pad, key and device Keys, index 1 gives place 2, while index 2 falls
        // through to the size, 3.
        if (seen++ == index) return i;
    }
    return list.size();
}

void RemapCapture::Finish(const Result& result) {
    waiting_ = false;
    input_.SetInterceptor(nullptr);
    // The listener may begin the next capture.
    Finished finished = std::move(finished_);
    // Cleared before the call, because a Begin inside the listener stores its own callback here
    // and a later reset would wipe it.
    finished_ = nullptr;
    if (finished) finished(result);
}

}  // namespace engine
