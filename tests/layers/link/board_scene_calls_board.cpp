// The same way of calling, declared by hand, of a function of the board's scene layer itself: it links.
#include "engine/scene/component_registry.h"

namespace moonshift {
void registerBoardComponents(engine::ComponentRegistry& registry);
}  // namespace moonshift

int main(int argc, char**) {
    engine::ComponentRegistry registry;
    if (argc > 0) moonshift::registerBoardComponents(registry);
    return 0;
}
