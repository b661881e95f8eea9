// A board scene file's way round the include check: it declares a flow function itself and calls it.
// Linked with the board's scene layer and what lies below it, it must not link.
#include "engine/scene/component_registry.h"

namespace moonshift {
void registerFlowComponents(engine::ComponentRegistry& registry);
}  // namespace moonshift

int main(int argc, char**) {
    engine::ComponentRegistry registry;
    if (argc > 0) moonshift::registerFlowComponents(registry);
    return 0;
}
