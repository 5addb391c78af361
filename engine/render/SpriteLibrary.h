#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites made at load time, by name, so templates can point at them ("sprite": "coin").
class SpriteLibrary {
public:
    void Add(std::string name, std::shared_ptr<Sprite> sprite) {
        sprites_[std::move(name)] = std::move(sprite);
    }
    std::shared_ptr<Sprite> Find(std::string_view name) const {
        auto it = sprites_.find(name);
        return it == sprites_.end() ? nullptr : it->second;
    }
    std::size_t size() const { return sprites_.size(); }

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
