#pragma once

namespace game {

// Marks a carrier: a moving platform whose riders become its children while they touch it. The
// ParentController marker placed on moving platforms implements it.
class IParent {
  public:
    virtual ~IParent() = default;
};

}  // namespace game
