#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/input/ControlMapping.h"

namespace engine {

class InputState;

// Rebinding one control to the next key or pad button the player presses. While it waits it takes
// every new press from the input state, so nothing else in the game reacts to it. Escape cancels a
// capture of a key, the pad's B one of a pad button; F11 stays the window's and is not taken.
class RemapCapture {
  public:
    enum class Outcome { Bound, Cancelled };
    struct Result {
        Outcome outcome = Outcome::Cancelled;
        Control control = Control::Left;
        ControlMapping::Rebound rebound;  // for Bound
        InputBinding binding;             // for Bound: the new binding
    };
    using Finished = std::function<void(const Result&)>;

    explicit RemapCapture(InputState& input) : input_(input) {}
    ~RemapCapture();
    RemapCapture(const RemapCapture&) = delete;
    RemapCapture& operator=(const RemapCapture&) = delete;

    // Waits for a key (`device` Keys) or a pad button or stick direction (Pad) to put in the place of
    // `control`'s `index`-th binding of that device (past the last: added); the input state's mapping
    // is changed when it comes. Starting again ends the capture that was waiting, as cancelled.
    void Begin(Control control, ControlDevice device, std::size_t index, Finished finished);
    void Cancel();
    bool waiting() const { return waiting_; }
    Control control() const { return control_; }
    ControlDevice device() const { return device_; }
    std::size_t index() const { return index_; }

    // Where the `index`-th binding of `device` stands in `control`'s whole list (its size when past the
    // last).
    static std::size_t PlaceOf(const ControlMapping& mapping, Control control, ControlDevice device,
                               std::size_t index);

  private:
    bool Offer(const InputBinding& binding);
    void Finish(const Result& result);

    InputState& input_;
    bool waiting_ = false;
    Control control_ = Control::Left;
    ControlDevice device_ = ControlDevice::Keys;
    std::size_t index_ = 0;
    Finished finished_;
};

}  // namespace engine
