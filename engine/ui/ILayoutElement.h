#pragma once

#include "engine/math/Math.h"

namespace engine {

// Something that knows the size it would like (a text, a grid); read by a content size fitter.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual Vector2 PreferredSize() const = 0;
};

}  // namespace engine
