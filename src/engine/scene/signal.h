// Signal<Args...>: tells its listeners that something happened; each listener is tied to an object's life.
//
//   struct Menu : Component { Signal<> closed; ... closed.emit(); };
//   menu.closed.connect(*this, [this] { resumeClock(); });   // in the listening component
//
// A listener whose object is destroyed is never called again, from the moment it is destroyed (not
// only once it is freed at the end of the frame), so listeners need not disconnect themselves.
// Listeners are called in the order they connected, whether their objects are active or not (a
// hidden menu still hears that the language changed).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

namespace detail {
// The part of a connection that its handle sees, whatever the signal's arguments.
struct SignalSlot {
    LifeToken listener;
    bool connected = true;
    bool live() const { return connected && listener->alive; }
};
}  // namespace detail

// Names one connection; copies name the same one. Dropping it leaves the listener connected.
class Connection {
public:
    Connection() = default;
    // Stops the calls; does nothing when already disconnected or when the signal is gone.
    void disconnect() {
        if (auto slot = slot_.lock()) slot->connected = false;
    }
    // False once disconnected, once the listener's object is destroyed, or once the signal is gone.
    bool connected() const {
        auto slot = slot_.lock();
        return slot && slot->live();
    }

private:
    template <class...>
    friend class Signal;
    explicit Connection(std::weak_ptr<detail::SignalSlot> slot) : slot_(std::move(slot)) {}
    std::weak_ptr<detail::SignalSlot> slot_;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // Connections belong to one signal; a copy would silently split them.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection connect(const Object& listener, Listener call) { return add(lifeOf(listener), std::move(call)); }
    Connection connect(const Component& listener, Listener call) { return add(lifeOf(listener), std::move(call)); }

    // Calls every listener connected when the emit begins and still live when its turn comes. A
    // listener may connect, disconnect or destroy anything meanwhile, even this signal: the emit walks
    // its own copy of the list, and a slot outlives the call it is running.
    void emit(const Args&... args) {
        dropDead();
        const std::vector<std::shared_ptr<Slot>> calling = slots_;
        for (const auto& slot : calling)
            if (slot->live()) slot->call(args...);
    }

private:
    struct Slot : detail::SignalSlot {
        Listener call;
    };

    Connection add(const LifeToken& listener, Listener call) {
        if (!call) return {};
        dropDead();  // so that a signal which short-lived listeners join does not grow
        auto slot = std::make_shared<Slot>();
        slot->listener = listener;
        slot->call = std::move(call);
        slots_.push_back(slot);
        return Connection(slot);
    }

    void dropDead() {
        std::erase_if(slots_, [](const auto& slot) { return !slot->live(); });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
