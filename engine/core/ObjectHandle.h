#pragma once

#include <memory>

namespace engine {

class GameObject;

// Shared by an object and every handle to it; cleared when the object is really destroyed.
struct ObjectLife {
    bool alive = true;
};

// Weak reference to an object or component that can tell whether its target still exists.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, std::weak_ptr<ObjectLife> life) : target_(target), life_(std::move(life)) {}

    bool IsAlive() const {
        auto life = life_.lock();
        return target_ && life && life->alive;
    }
    explicit operator bool() const { return IsAlive(); }
    T* Get() const { return IsAlive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Handle& o) const { return target_ == o.target_; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<ObjectLife> life_;
};

using ObjectHandle = Handle<GameObject>;

}  // namespace engine
