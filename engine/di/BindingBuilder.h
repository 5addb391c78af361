#pragma once

#include "engine/di/Binding.h"

namespace engine {

// Options of a binding that has a scope.
class SingleBinding {
public:
    explicit SingleBinding(detail::Binding* binding) : binding_(binding) {}

    // Create the instance when the container starts even if nothing asks for it.
    SingleBinding& NonLazy() {
        if (binding_) binding_->nonLazy = true;
        return *this;
    }

private:
    detail::Binding* binding_;
};

// Returned by the Bind calls; nodiscard so a binding left without a scope fails to compile.
class [[nodiscard]] BindingBuilder {
public:
    explicit BindingBuilder(detail::Binding* binding) : binding_(binding) {}

    // One instance per container, made on first request (or at Start, see NonLazy).
    SingleBinding AsSingle() { return SingleBinding(binding_); }

private:
    // Null when the binding was refused, so the chained calls do nothing.
    detail::Binding* binding_;
};

}  // namespace engine
