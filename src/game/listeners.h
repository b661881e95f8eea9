// A list of callbacks the game calls when something happens, and the subscription that keeps one in
// it: a view holds its subscription as a member, so a destroyed view is never called.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> live) : live_(std::move(live)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        cancel();
        live_ = std::move(other.live_);
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }
    void cancel() {
        if (live_) *live_ = false;
        live_.reset();
    }

private:
    std::shared_ptr<bool> live_;
};

template <class... Args>
class Listeners {
public:
    [[nodiscard]] Subscription add(std::function<void(Args...)> call) {
        auto live = std::make_shared<bool>(true);
        entries_.push_back({live, std::move(call)});
        return Subscription(live);
    }
    // Calls every listener still subscribed; one that subscribes or cancels meanwhile is safe: the
    // call runs over a copy of the list.
    void operator()(const Args&... args) {
        std::erase_if(entries_, [](const Entry& e) { return !*e.live; });
        const std::vector<Entry> calling = entries_;
        for (const Entry& e : calling)
            if (*e.live) e.call(args...);
    }

private:
    struct Entry {
        std::shared_ptr<bool> live;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> entries_;
};

}  // namespace game
