#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes its rectangle to the preferred size of a layout element on the same object (a grid or a
// text), per axis.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
};

}  // namespace engine
