#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites made at load time, by name, so templates can point at them ("sprite": "coin").
class SpriteLibrary {
public:
    void Add(std::string name, std::shared_ptr<Sprite> sprite) {
        sprites_[std::move(name)] = std::move(sprite);
    }
    // Art that only some screens show is painted when first looked for: `paint` adds the sprites
    // whose names start with `prefix`, and runs once, at the first look for a missing name under it.
    void Defer(std::string prefix, std::function<void(SpriteLibrary&)> paint) {
        deferred_.emplace_back(std::move(prefix), std::move(paint));
    }
    std::shared_ptr<Sprite> Find(std::string_view name) const {
        auto it = sprites_.find(name);
        if (it != sprites_.end()) return it->second;
        if (!PaintDeferred(name)) return nullptr;
        it = sprites_.find(name);
        return it == sprites_.end() ? nullptr : it->second;
    }
    std::size_t size() const { return sprites_.size(); }

private:
    // True when some deferred art was painted for `name`.
    bool PaintDeferred(std::string_view name) const {
        bool painted = false;
        for (std::size_t i = 0; i < deferred_.size();) {
            if (!name.starts_with(deferred_[i].first)) {
                ++i;
                continue;
            }
            // Taken out before it runs: the painter may look names up itself.
            auto paint = std::move(deferred_[i].second);
            deferred_.erase(deferred_.begin() + static_cast<std::ptrdiff_t>(i));
            // Only a library given deferred art gets here, and Defer needs a non-const one.
            paint(const_cast<SpriteLibrary&>(*this));
            painted = true;
        }
        return painted;
    }

    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    mutable std::vector<std::pair<std::string, std::function<void(SpriteLibrary&)>>> deferred_;
};

}  // namespace engine
