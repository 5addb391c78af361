#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/di/TypeKey.h"

namespace engine::detail {

// Type-erased receiver of one signal class; the bus hands it the record as an opaque pointer.
class SignalHandler {
public:
    virtual ~SignalHandler() = default;
    virtual void Invoke(const void* record) = 0;

    // True when this handler calls the member function `*method`, whose pointer type has key `methodType`.
    virtual bool CallsMethod(TypeKey methodType, const void* method) const {
        (void)methodType;
        (void)method;
        return false;
    }
};

// A member function taking the record, or taking nothing for signals whose arrival is the whole message.
template <class T, class Receiver, class Method>
concept SignalMethodOf = std::is_member_function_pointer_v<Method> &&
                         (std::invocable<Method, Receiver&, const T&> || std::invocable<Method, Receiver&>);

template <class T, class Receiver, class Method>
class MethodSignalHandler final : public SignalHandler {
public:
    MethodSignalHandler(Receiver* receiver, Method method) : receiver_(receiver), method_(method) {}

    void Invoke(const void* record) override {
        if constexpr (std::invocable<Method, Receiver&, const T&>) {
            std::invoke(method_, *receiver_, *static_cast<const T*>(record));
        } else {
            (void)record;
            std::invoke(method_, *receiver_);
        }
    }

    bool CallsMethod(TypeKey methodType, const void* method) const override {
        return methodType == TypeKeyOf<Method>() && *static_cast<const Method*>(method) == method_;
    }

private:
    Receiver* receiver_;
    Method method_;
};

template <class T>
class CallableSignalHandler final : public SignalHandler {
public:
    explicit CallableSignalHandler(std::function<void(const T&)> callable) : callable_(std::move(callable)) {}

    void Invoke(const void* record) override { callable_(*static_cast<const T*>(record)); }

private:
    std::function<void(const T&)> callable_;
};

}  // namespace engine::detail
