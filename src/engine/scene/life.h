// Shared flag that outlives an object and tells whether it still exists.
#pragma once

#include <memory>

namespace engine {

struct Life {
    bool alive = true;
};
using LifeToken = std::shared_ptr<Life>;

}  // namespace engine
