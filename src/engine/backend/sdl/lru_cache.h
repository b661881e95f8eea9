// A cache bounded by a total cost (bytes of textures): the least recently used entries go first.
// Once frames are counted (beginFrame), what the current frame used stays until a later frame, so
// a frame's drawing calls may be made after all its lookups.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::sdl {

template <class Value>
class LruCache {
public:
    explicit LruCache(std::size_t maxCost, std::size_t maxEntries = 1024)
        : maxCost_(maxCost), maxEntries_(maxEntries) {}

    // The cached value (now the most recently used), or null.
    Value* find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        it->second->frame = frame_;
        return &it->second->value;
    }

    // Stores a value, evicting old entries to stay within the bounds; the new one always stays.
    Value& put(const std::string& key, Value value, std::size_t cost) {
        erase(key);
        order_.push_front(Entry{key, std::move(value), cost, frame_});
        index_[key] = order_.begin();
        cost_ += cost;
        while (order_.size() > 1 && (cost_ > maxCost_ || order_.size() > maxEntries_)) {
            if (frame_ != 0 && order_.back().frame == frame_) break;  // the oldest is in use
            cost_ -= order_.back().cost;
            index_.erase(order_.back().key);
            order_.pop_back();
            ++evictions_;
        }
        return order_.front().value;
    }

    void erase(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        cost_ -= it->second->cost;
        order_.erase(it->second);
        index_.erase(it);
    }

    void clear() {
        index_.clear();
        order_.clear();
        cost_ = 0;
    }

    // A new frame begins: what the last one used may go again.
    void beginFrame() { ++frame_; }
    // How many entries were pushed out so far (not erased by hand).
    std::size_t evictions() const { return evictions_; }

    std::size_t size() const { return order_.size(); }
    std::size_t cost() const { return cost_; }

private:
    struct Entry {
        std::string key;
        Value value;
        std::size_t cost;
        std::size_t frame;
    };
    std::size_t maxCost_, maxEntries_;
    std::size_t cost_ = 0;
    std::size_t frame_ = 0;  // 0 until frames are counted
    std::size_t evictions_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace engine::sdl
