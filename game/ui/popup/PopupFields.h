/*
 * Defines the template that registers a popup type together with the fields it inherits from
 * Popup. A subtype's Register calls it first and chains its own fields onto the returned list.
 */
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReaders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/popup/Popup.h"

namespace game {

// The strings are the keys used in registration, odd spelling included. The eases and canClose are
// not listed here.
template <class P>
engine::FieldList<P>& Popup::Fields(engine::ComponentRegistry& registry, const char* name) {
    // The base's members, seen as members of P.
    return registry.Register<P>(name)
        .template Ref<engine::Image*>("background", &P::background)
        .template Field<engine::Color>("startColor", &P::startColor)
        .template Field<engine::Color>("endColor", &P::endColor)
        .template Ref<engine::Transform*>("popup", &P::popup)
        .template Field<engine::Vector2>("startSCale", &P::startSCale)
        .template Field<engine::Vector2>("endSCale", &P::endSCale)
        .template Field<float>("timeShowAnimation", &P::timeShowAnimation)
        .template Ref<engine::Button*>("btnClose", &P::btnClose);
}

}  // namespace game
