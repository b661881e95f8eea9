// Ready-made tweens for the properties the game animates. Each starts now, on the target's
// scene, and dies with its target. Targets are absolute unless `.setRelative()` is called.
#pragma once

#include <functional>

#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;
class SpriteRenderer;
class LineRenderer;
class TextRenderer;

namespace tween {

TweenRef move(Object& o, Vec3 to, float duration);       // world position
TweenRef moveLocal(Object& o, Vec3 to, float duration);  // local position
TweenRef moveX(Object& o, float to, float duration);     // world x
TweenRef moveY(Object& o, float to, float duration);
TweenRef moveZ(Object& o, float to, float duration);
TweenRef moveLocalX(Object& o, float to, float duration);
TweenRef moveLocalY(Object& o, float to, float duration);
TweenRef moveLocalZ(Object& o, float to, float duration);
TweenRef rotate(Object& o, float toDegrees, float duration);  // local rotation about the view axis
TweenRef scaleY(Object& o, float to, float duration);         // local vertical scale
TweenRef scale(Object& o, Vec3 to, float duration);

TweenRef color(SpriteRenderer& s, Color to, float duration);
TweenRef fade(SpriteRenderer& s, float alpha, float duration);
TweenRef color(LineRenderer& l, Color to, float duration);  // both ends, from the start colour
TweenRef fade(LineRenderer& l, float alpha, float duration);
TweenRef color(TextRenderer& t, Color to, float duration);
TweenRef fade(TextRenderer& t, float alpha, float duration);

// Any float (music volume, a counter's value, ...), owned by `owner`.
TweenRef value(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
TweenRef value(Object& owner, float from, float to, float duration, std::function<void(float)> set);

// Shakes the local position around where it is and returns there. `vibrato` is the number of
// direction changes per second, `randomness` (degrees, 0..180) how far each new direction
// strays from the opposite of the last one; with `fadeOut` the strength falls to 0.
TweenRef shakePosition(Object& o, float duration, float strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

}  // namespace tween
}  // namespace engine
