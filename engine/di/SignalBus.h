#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/di/SignalHandler.h"
#include "engine/di/TypeKey.h"

namespace engine {

struct SubscriptionId {
    TypeKey signal = 0;
    std::uint64_t serial = 0;

    bool IsValid() const { return serial != 0; }
    bool operator==(const SubscriptionId&) const = default;
};

// Synchronous publish/subscribe of plain record classes. A project bus lives as long as the application;
// scene buses take it as parent, see its signals, and take their own declarations and subscriptions
// (including those to project signals) with them when they end. The parent must outlive its scene buses.
class SignalBus {
public:
    explicit SignalBus(SignalBus* parent = nullptr);
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    SignalBus* Parent() const { return parent_; }
    bool IsDisposed() const { return disposed_; }

    // Declaring a class that this bus or a parent already declares does nothing.
    template <class T>
    void DeclareSignal();
    template <class T>
    bool IsDeclared() const;

    template <class T, class Receiver, class Method>
        requires detail::SignalMethodOf<T, Receiver, Method>
    SubscriptionId Subscribe(Receiver* receiver, Method method);
    template <class T>
    SubscriptionId Subscribe(const void* receiver, std::function<void(const T&)> callable);

    // Removes the earliest subscription calling `method` on `receiver`; false when there is none.
    template <class T, class Receiver, class Method>
        requires detail::SignalMethodOf<T, Receiver, Method>
    bool Unsubscribe(Receiver* receiver, Method method);
    bool Unsubscribe(SubscriptionId id);
    // Covers every signal visible from this bus; pass the same pointer that was used to subscribe.
    void UnsubscribeAll(const void* receiver);
    // Whether `receiver` still has a live subscription visible from this bus, so a check can see that an
    // object let go without firing at it.
    bool HasSubscriptionsFor(const void* receiver) const;

    // Delivers to every current subscriber, in subscription order, before returning.
    template <class T>
    void Fire(const T& record);
    template <class T>
    void Fire();

    // Ends this bus's declarations and every subscription made through it; the destructor calls it too.
    void Dispose();

private:
    struct Subscription {
        std::uint64_t serial;
        const void* receiver;
        const SignalBus* origin;
        std::unique_ptr<detail::SignalHandler> handler;
        bool alive;
    };
    struct Channel;
    class DeliveryScope;

    void Declare(TypeKey signal);
    Channel* FindVisibleChannel(TypeKey signal) const;
    Channel* ChannelFor(TypeKey signal, TypeNameFunction signalName, const char* operation) const;
    SubscriptionId Add(TypeKey signal, TypeNameFunction signalName, const void* receiver,
                       std::unique_ptr<detail::SignalHandler> handler);
    bool RemoveMethod(TypeKey signal, TypeNameFunction signalName, const void* receiver, TypeKey methodType,
                      const void* method);
    void Deliver(TypeKey signal, TypeNameFunction signalName, const void* record);
    void RemoveSubscriptionsMadeThrough(const SignalBus* origin);

    static void Kill(Channel& channel, Subscription& subscription);
    static void CompactIfIdle(Channel& channel);

    SignalBus* parent_;
    std::vector<SignalBus*> children_;
    // Indexed by TypeKey; shared so a delivery in progress keeps its channel alive if the bus ends under it.
    std::vector<std::shared_ptr<Channel>> channels_;
    bool disposed_ = false;
};

template <class T>
void SignalBus::DeclareSignal() {
    Declare(TypeKeyOf<T>());
}

template <class T>
bool SignalBus::IsDeclared() const {
    return FindVisibleChannel(TypeKeyOf<T>()) != nullptr;
}

template <class T, class Receiver, class Method>
    requires detail::SignalMethodOf<T, Receiver, Method>
SubscriptionId SignalBus::Subscribe(Receiver* receiver, Method method) {
    return Add(TypeKeyOf<T>(), &TypeNameOf<T>, receiver,
               std::make_unique<detail::MethodSignalHandler<T, Receiver, Method>>(receiver, method));
}

template <class T>
SubscriptionId SignalBus::Subscribe(const void* receiver, std::function<void(const T&)> callable) {
    return Add(TypeKeyOf<T>(), &TypeNameOf<T>, receiver,
               std::make_unique<detail::CallableSignalHandler<T>>(std::move(callable)));
}

template <class T, class Receiver, class Method>
    requires detail::SignalMethodOf<T, Receiver, Method>
bool SignalBus::Unsubscribe(Receiver* receiver, Method method) {
    return RemoveMethod(TypeKeyOf<T>(), &TypeNameOf<T>, receiver, TypeKeyOf<Method>(), &method);
}

template <class T>
void SignalBus::Fire(const T& record) {
    Deliver(TypeKeyOf<T>(), &TypeNameOf<T>, &record);
}

template <class T>
void SignalBus::Fire() {
    static_assert(std::is_default_constructible_v<T>, "Fire<T>() is for signals without fields");
    Fire(T{});
}

}  // namespace engine
