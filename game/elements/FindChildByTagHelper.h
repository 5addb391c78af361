#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// How elements find their tagged parts at their first frame. The search order is the object itself,
// then its descendants depth first in child order; forceActive also searches inactive ones. T is a
// component type, an interface some component implements, or engine::Transform for bare markers
// (such as the "TargetMove" end points).
struct FindChildByTagHelper {
    // The first T whose object has `tag`; null when there is none.
    template <class T>
    static T* FindComponentInChildWithTag(const engine::GameObject* parent, std::string_view tag,
                                          bool forceActive = false) {
        Check(parent, tag);
        for (T* found : Collect<T>(*parent, forceActive))
            if (ObjectOf(found).CompareTag(tag)) return found;
        return nullptr;
    }

    // Every T whose object has `tag`, in search order. No value at all (rather than an empty list)
    // when the search finds no T, tagged or not.
    template <class T>
    static std::optional<std::vector<T*>> FindComponentsInChildrenWithTag(const engine::GameObject* parent,
                                                                          std::string_view tag,
                                                                          bool forceActive = false) {
        Check(parent, tag);
        std::vector<T*> all = Collect<T>(*parent, forceActive);
        if (all.empty()) return std::nullopt;
        std::vector<T*> tagged;
        for (T* found : all)
            if (ObjectOf(found).CompareTag(tag)) tagged.push_back(found);
        return tagged;
    }

  private:
    static void Check(const engine::GameObject* parent, std::string_view tag) {
        if (!parent) throw std::invalid_argument("FindChildByTagHelper: parent is null");
        if (tag.empty()) throw std::invalid_argument("FindChildByTagHelper: tag is null or empty");
    }

    template <class T>
    static std::vector<T*> Collect(const engine::GameObject& parent, bool forceActive) {
        if constexpr (std::is_same_v<T, engine::Transform>) {
            std::vector<T*> out;
            CollectTransforms(const_cast<engine::GameObject&>(parent), forceActive, out);
            return out;
        } else {
            return parent.GetComponentsInChildren<T>(forceActive);
        }
    }
    static void CollectTransforms(engine::GameObject& object, bool forceActive,
                                  std::vector<engine::Transform*>& out) {
        if (!forceActive && !object.activeInHierarchy()) return;
        out.push_back(&object.transform());
        for (const auto& child : object.children()) CollectTransforms(*child, forceActive, out);
    }

    // Interfaces are reached through the component that implements them.
    template <class T>
    static const engine::GameObject& ObjectOf(T* found) {
        if constexpr (std::is_same_v<T, engine::Transform> || std::is_base_of_v<engine::Component, T>) {
            return found->gameObject();
        } else {
            return dynamic_cast<const engine::Component&>(*found).gameObject();
        }
    }
};

}  // namespace game
