/*
 * Delivers records synchronously through one channel per declared signal type, each channel being
 * a list of subscriptions in the order they were made. Operations look a channel up from the bus
 * itself toward its ancestors, so a child subscribes directly in its parent's channel, and the
 * subscription remembers the bus it came through. Removal only marks entries dead; they are erased
 * once no delivery of that channel is running. Ending a bus therefore clears its own channels and
 * also its entries in its ancestors' channels. A signal must be declared before it is subscribed
 * to or fired.
 */
#include "engine/di/SignalBus.h"

#include <algorithm>
#include <atomic>

#include "engine/di/ProgrammingError.h"

namespace engine {

namespace {

std::uint64_t NextSubscriptionSerial() {
    // Serials are unique across buses because a project channel holds subscriptions made through scenes.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// deliveryDepth counts nested deliveries, since a handler may fire the same signal again; hasDead
// spares the sweep a scan when nothing was removed.
struct SignalBus::Channel : std::enable_shared_from_this<Channel> {
    std::vector<Subscription> subscriptions;
    int deliveryDepth = 0;
    bool hasDead = false;
};

// Dead subscriptions stay in place while any delivery of the channel runs, so indices and the running
// handler stay valid; the outermost delivery sweeps them.
class SignalBus::DeliveryScope {
public:
    explicit DeliveryScope(Channel& channel) : channel_(channel) { ++channel_.deliveryDepth; }
    ~DeliveryScope() {
        --channel_.deliveryDepth;
        CompactIfIdle(channel_);
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    Channel& channel_;
};

SignalBus::SignalBus(SignalBus* parent) : parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

SignalBus::~SignalBus() { Dispose(); }

void SignalBus::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Marking entries dead before dropping the channels matters when a handler ends the bus
    // mid-delivery: Deliver still holds the channel, and skips whatever is left in it.
    for (std::shared_ptr<Channel>& channel : channels_) {
        if (!channel) continue;
        for (Subscription& subscription : channel->subscriptions) Kill(*channel, subscription);
        CompactIfIdle(*channel);
    }
    channels_.clear();
    // Must run while parent_ is still set: subscriptions to ancestor signals live in the
    // ancestors' channels and are found there by origin.
    for (SignalBus* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        ancestor->RemoveSubscriptionsMadeThrough(this);
    }
    if (parent_) std::erase(parent_->children_, this);
    // A scene bus left behind by its parent must not reach back into a dead bus.
    for (SignalBus* child : children_) child->parent_ = nullptr;
    children_.clear();
    parent_ = nullptr;
}

void SignalBus::Declare(TypeKey signal) {
    if (disposed_) {
        ReportProgrammingError("DeclareSignal on a disposed signal bus");
        return;
    }
    if (FindVisibleChannel(signal)) return;
    // Keys index the vector directly: declaring key 5 on an empty bus makes six slots, the first
    // five null, which is why loops over channels_ test for null.
    if (channels_.size() <= signal) channels_.resize(signal + 1);
    channels_[signal] = std::make_shared<Channel>();
}

SignalBus::Channel* SignalBus::FindVisibleChannel(TypeKey signal) const {
    for (const SignalBus* bus = this; bus; bus = bus->parent_) {
        if (signal < bus->channels_.size() && bus->channels_[signal]) return bus->channels_[signal].get();
    }
    return nullptr;
}

SignalBus::Channel* SignalBus::ChannelFor(TypeKey signal, TypeNameFunction signalName,
                                          const char* operation) const {
    if (disposed_) {
        ReportProgrammingError(std::string(operation) + " on a disposed signal bus: " + signalName());
        return nullptr;
    }
    Channel* channel = FindVisibleChannel(signal);
    if (!channel) ReportProgrammingError(std::string(operation) + " of undeclared signal: " + signalName());
    return channel;
}

SubscriptionId SignalBus::Add(TypeKey signal, TypeNameFunction signalName, const void* receiver,
                              std::unique_ptr<detail::SignalHandler> handler) {
    Channel* channel = ChannelFor(signal, signalName, "Subscribe");
    if (!channel) return {};
    const std::uint64_t serial = NextSubscriptionSerial();
    // Origin is this bus even when the channel belongs to an ancestor, so Dispose can find the
    // entry later. A failed lookup above returns serial 0, which IsValid rejects.
    channel->subscriptions.push_back(Subscription{serial, receiver, this, std::move(handler), true});
    return {signal, serial};
}

bool SignalBus::RemoveMethod(TypeKey signal, TypeNameFunction signalName, const void* receiver,
                             TypeKey methodType, const void* method) {
    // Services unsubscribe in their destructors, which run after their container ended the bus.
    if (disposed_) return false;
    Channel* channel = ChannelFor(signal, signalName, "Unsubscribe");
    if (!channel) return false;
    for (Subscription& subscription : channel->subscriptions) {
        if (subscription.alive && subscription.receiver == receiver &&
            subscription.handler->CallsMethod(methodType, method)) {
            Kill(*channel, subscription);
            CompactIfIdle(*channel);
            return true;
        }
    }
    return false;
}

bool SignalBus::Unsubscribe(SubscriptionId id) {
    if (disposed_ || !id.IsValid()) return false;
    Channel* channel = FindVisibleChannel(id.signal);
    if (!channel) {
        ReportProgrammingError("Unsubscribe by id from a signal not declared in a visible bus");
        return false;
    }
    for (Subscription& subscription : channel->subscriptions) {
        // Serials are not reused, so an id whose subscription is already gone matches nothing here
        // and yields false without a report.
        if (subscription.alive && subscription.serial == id.serial) {
            Kill(*channel, subscription);
            CompactIfIdle(*channel);
            return true;
        }
    }
    return false;
}

void SignalBus::UnsubscribeAll(const void* receiver) {
    for (SignalBus* bus = disposed_ ? nullptr : this; bus; bus = bus->parent_) {
        for (std::shared_ptr<Channel>& channel : bus->channels_) {
            if (!channel) continue;
            for (Subscription& subscription : channel->subscriptions) {
                // Matches on receiver alone, so entries made through a sibling or child bus in a
                // shared ancestor channel go too.
                if (subscription.receiver == receiver) Kill(*channel, subscription);
            }
            CompactIfIdle(*channel);
        }
    }
}

bool SignalBus::HasSubscriptionsFor(const void* receiver) const {
    for (const SignalBus* bus = disposed_ ? nullptr : this; bus; bus = bus->parent_) {
        for (const std::shared_ptr<Channel>& channel : bus->channels_) {
            if (!channel) continue;
            for (const Subscription& subscription : channel->subscriptions) {
                if (subscription.alive && subscription.receiver == receiver) return true;
            }
        }
    }
    return false;
}

void SignalBus::Deliver(TypeKey signal, TypeNameFunction signalName, const void* record) {
    Channel* found = ChannelFor(signal, signalName, "Fire");
    if (!found) return;
    // A handler may end the bus that owns this channel; holding it here keeps it until delivery unwinds.
    const std::shared_ptr<Channel> channel = found->shared_from_this();
    // Declared after the shared pointer, so it is destroyed first and its sweep still has a live
    // channel. It also lowers the depth when a handler throws.
    DeliveryScope scope(*channel);
    // Subscriptions added during this delivery sit past `count` and wait for the next one.
    const std::size_t count = channel->subscriptions.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each turn because a handler that subscribes can reallocate the
        // vector. The handler object sits on the heap and keeps its address.
        Subscription& subscription = channel->subscriptions[i];
        if (subscription.alive) subscription.handler->Invoke(record);
    }
}

void SignalBus::RemoveSubscriptionsMadeThrough(const SignalBus* origin) {
    for (std::shared_ptr<Channel>& channel : channels_) {
        if (!channel) continue;
        for (Subscription& subscription : channel->subscriptions) {
            if (subscription.origin == origin) Kill(*channel, subscription);
        }
        CompactIfIdle(*channel);
    }
}

void SignalBus::Kill(Channel& channel, Subscription& subscription) {
    if (!subscription.alive) return;
    subscription.alive = false;
    channel.hasDead = true;
}

void SignalBus::CompactIfIdle(Channel& channel) {
    // Example: a handler removes itself inside a nested Fire. The inner scope drops the depth from
    // 2 to 1 and returns here; the outer one reaches 0 and erases the entry.
    if (channel.deliveryDepth > 0 || !channel.hasDead) return;
    std::erase_if(channel.subscriptions, [](const Subscription& subscription) { return !subscription.alive; });
    channel.hasDead = false;
}

}  // namespace engine
