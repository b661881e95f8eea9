// The engine's own components, by their scene-data names.
#include "engine/audio/effects_player.h"
#include "engine/audio/music_player.h"
#include "engine/audio/sound_source.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/render/animator.h"
#include "engine/render/backdrop.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/component_registry.h"

namespace engine {

// Each call stores a factory under the class's kTypeName, the key that find() looks up. The order
// of the calls does not matter, as the names differ; adding a name again would replace its earlier
// factory.
void ComponentRegistry::addEngineComponents() {
    add<SpriteRenderer>();
    add<LineRenderer>();
    add<TextRenderer>();
    add<Camera>();
    add<CircleCollider>();
    add<BoxCollider>();
    add<Animator>();
    add<Backdrop>();
    add<MusicPlayer>();
    add<EffectsPlayer>();
    add<SoundSource>();
}

}  // namespace engine
