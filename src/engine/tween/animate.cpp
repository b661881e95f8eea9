/*
 * Builds tweens that animate objects, renderers and plain values. Most functions wrap one property
 * in a getter and a setter and pass them to start(), which makes a PropertyTween, ties it to the
 * owner's life token and adds it to the tweens of the owner's scene. Shaking needs a path instead
 * of a single target, so it has its own TweenCore subclass, registered in the same way.
 */
#include "engine/tween/animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace engine::tween {

namespace {

// The getters and setters hold plain pointers into the object, so they must not run after it is
// destroyed; the life token in target tells whether it still exists. Duration and target are set
// before add(), since the pointer is moved away there.
template <class V>
TweenRef start(Object& o, std::function<V()> get, std::function<void(const V&)> set, V to, float duration) {
    auto t = std::make_shared<PropertyTween<V>>(std::move(get), std::move(set), to);
    t->duration = duration;
    t->target = o.life();
    return o.scene().tweens().add(std::move(t));
}

// Animates one component, 0 for x, 1 for y and otherwise z. The world variant reads the whole
// position, changes that component and writes it back, so the other two keep their current values
// and moveX and moveY can run side by side on one object.
TweenRef axis(Object& o, float to, float d, bool local, int i) {
    auto comp = [i](Vec3& v) -> float& { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    Object* p = &o;
    if (local)
        return start<float>(
            o, [p, comp] { return comp(p->localPosition); }, [p, comp](const float& v) { comp(p->localPosition) = v; },
            to, d);
    return start<float>(
        o,
        [p, comp] {
            Vec3 w = p->position();
            return comp(w);
        },
        [p, comp](const float& v) {
            Vec3 w = p->position();
            comp(w) = v;
            p->setPosition(w);
        },
        to, d);
}

template <class R>
TweenRef colorOf(R& r, Color to, float d, Color R::*field) {
    R* p = &r;
    return start<Color>(
        r.object(), [p, field] { return p->*field; }, [p, field](const Color& c) { p->*field = c; }, to, d);
}

}  // namespace

TweenRef move(Object& o, Vec3 to, float d) {
    Object* p = &o;
    return start<Vec3>(
        o, [p] { return p->position(); }, [p](const Vec3& v) { p->setPosition(v); }, to, d);
}
TweenRef moveLocal(Object& o, Vec3 to, float d) {
    Object* p = &o;
    return start<Vec3>(
        o, [p] { return p->localPosition; }, [p](const Vec3& v) { p->localPosition = v; }, to, d);
}
TweenRef moveX(Object& o, float to, float d) { return axis(o, to, d, false, 0); }
TweenRef moveY(Object& o, float to, float d) { return axis(o, to, d, false, 1); }
TweenRef moveZ(Object& o, float to, float d) { return axis(o, to, d, false, 2); }
TweenRef moveLocalX(Object& o, float to, float d) { return axis(o, to, d, true, 0); }
TweenRef moveLocalY(Object& o, float to, float d) { return axis(o, to, d, true, 1); }
TweenRef moveLocalZ(Object& o, float to, float d) { return axis(o, to, d, true, 2); }

// Works on the local rotation, unlike move(), which works in world space. The angle is written as
// it comes, with no wrapping here.
TweenRef rotate(Object& o, float to, float d) {
    Object* p = &o;
    return start<float>(
        o, [p] { return p->localRotation; }, [p](const float& v) { p->localRotation = v; }, to, d);
}
TweenRef scaleY(Object& o, float to, float d) {
    Object* p = &o;
    return start<float>(
        o, [p] { return p->localScale.y; }, [p](const float& v) { p->localScale.y = v; }, to, d);
}
TweenRef scale(Object& o, Vec3 to, float d) {
    Object* p = &o;
    return start<Vec3>(
        o, [p] { return p->localScale; }, [p](const Vec3& v) { p->localScale = v; }, to, d);
}

TweenRef color(SpriteRenderer& s, Color to, float d) { return colorOf(s, to, d, &SpriteRenderer::color); }
// Writes alpha alone and leaves red, green and blue as they are, whereas color() writes the whole
// colour, alpha included.
TweenRef fade(SpriteRenderer& s, float a, float d) {
    SpriteRenderer* p = &s;
    return start<float>(
        s.object(), [p] { return p->color.a; }, [p](const float& v) { p->color.a = v; }, a, d);
}
TweenRef color(LineRenderer& l, Color to, float d) {
    LineRenderer* p = &l;
    return start<Color>(
        l.object(), [p] { return p->startColor; }, [p](const Color& c) { p->setColor(c); }, to, d);
}
// The start colour's alpha is read for both ends, so an end alpha that differed is overwritten by
// the first write.
TweenRef fade(LineRenderer& l, float a, float d) {
    LineRenderer* p = &l;
    return start<float>(
        l.object(), [p] { return p->startColor.a; },
        [p](const float& v) {
            p->startColor.a = v;
            p->endColor.a = v;
        },
        a, d);
}
TweenRef color(TextRenderer& t, Color to, float d) { return colorOf(t, to, d, &TextRenderer::color); }
TweenRef fade(TextRenderer& t, float a, float d) {
    TextRenderer* p = &t;
    return start<float>(
        t.object(), [p] { return p->color.a; }, [p](const float& v) { p->color.a = v; }, a, d);
}

TweenRef value(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return start<float>(
        owner, std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, d);
}
// The getter returns the constant `from`, so the start does not depend on what the setter has
// written.
TweenRef value(Object& owner, float from, float to, float d, std::function<void(float)> set) {
    return start<float>(
        owner, [from] { return from; }, [set = std::move(set)](const float& v) { set(v); }, to, d);
}

namespace {

// Moves an object along a jagged path around the place it had when the tween began. begin() lays
// out the path and apply() walks it, so begin() has to come first: apply() needs at least one
// offset.
class ShakeTween : public TweenCore {
public:
    ShakeTween(Object& o, float strength, int vibrato, float randomness, bool fadeOut)
        : object_(&o), strength_(strength), vibrato_(vibrato), randomness_(randomness), fadeOut_(fadeOut) {}

protected:
    void begin() override {
        // Taken here and not in the constructor, so moves made before the tween begins count.
        origin_ = object_->localPosition;
        // A path of offsets, each roughly opposite the last, ending back at the origin.
        const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato_) * duration));
        float angle = random().range(0.0f, 360.0f);
        offsets_.clear();
        for (int i = 0; i < n - 1; ++i) {
            // With n = 5 and fading, the four displacements have 1, 0.75, 0.5 and 0.25 of the
            // strength.
            const float s =
                fadeOut_ ? strength_ * static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : strength_;
            // With a randomness of 0 the object swings along a straight line; larger values in
            // degrees spread the directions.
            if (i > 0) angle += 180.0f + random().range(-randomness_, randomness_);
            const float r = angle * kDegToRad;
            offsets_.push_back({std::cos(r) * s, std::sin(r) * s, 0});
        }
        offsets_.push_back({});
    }
    void apply(float p) override {
        p = std::clamp(p, 0.0f, 1.0f);
        // With 5 offsets, p = 0.5 gives pos 2.5, halfway from offsets_[1] to offsets_[2]. At p = 1
        // the index is held at 4 and local is 1, which lands exactly on the origin.
        const float pos = p * static_cast<float>(offsets_.size());
        const std::size_t i = std::min(offsets_.size() - 1, static_cast<std::size_t>(pos));
        const Vec3 from = i == 0 ? Vec3{} : offsets_[i - 1];
        const float local = std::clamp(pos - static_cast<float>(i), 0.0f, 1.0f);
        // Set from the origin rather than added to the current position, so the shake does not
        // drift, but other changes to localPosition are overwritten meanwhile.
        object_->localPosition = origin_ + lerp(from, offsets_[i], local);
    }

private:
    Object* object_;
    float strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vec3 origin_;
    std::vector<Vec3> offsets_;
};

}  // namespace

TweenRef shakePosition(Object& o, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    auto t = std::make_shared<ShakeTween>(o, strength, vibrato, randomness, fadeOut);
    // Must be set before the tween begins, because begin() derives the number of points from it.
    t->duration = duration;
    t->target = o.life();
    return o.scene().tweens().add(std::move(t));
}

}  // namespace engine::tween
