// Objects, components, transforms, destruction and the frame order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_harness.h"
#include "engine/tween/animate.h"

using namespace engine;

namespace {

// Follows objects and components of a headless scene through creation, activation, frames and
// destruction, and checks world and local placement along the parent chain. Two small components
// write their lifecycle calls into a trace owned by the test, which is then compared as an ordered
// list; their objects are kept inactive until the pointer to it is set. Destruction takes effect
// in two stages: lookups and references read absent at once, while the object count falls only
// when a frame ends.
struct Probe : Component {
    MOONSHIFT_COMPONENT(Probe)
    std::vector<std::string>* trace = nullptr;
    std::string id;
    void awake() override {
        if (trace) trace->push_back(id + ".awake");
    }
    void start() override {
        if (trace) trace->push_back(id + ".start");
    }
    void update() override {
        if (trace) trace->push_back(id + ".update");
    }
    void onDestroy() override {
        if (trace) trace->push_back(id + ".destroy");
    }
};

}  // namespace

TEST(Scene, DestroyedObjectsReadAsAbsentAtOnceTogetherWithTheirChildren) {
    HeadlessHarness h;
    Object& parent = h.scene->create("parent");
    Object& child = h.scene->create("child", &parent);
    child.tag = "piece";
    Ref<Object> parentRef(parent), childRef(child);
    ASSERT_TRUE(childRef);
    parent.destroy();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(h.scene->find("child"), nullptr);
    EXPECT_EQ(h.scene->findWithTag("piece"), nullptr);
    EXPECT_EQ(h.scene->objectCount(), 2u);  // freed at the end of the frame
    h.frames(1);
    EXPECT_EQ(h.scene->objectCount(), 0u);
    EXPECT_FALSE(childRef);
}

TEST(Scene, ComponentRefReadsNullAfterItsObjectIsDestroyed) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    Probe& p = o.addComponent<Probe>();
    Ref<Probe> ref(p);
    EXPECT_EQ(ref.get(), &p);
    h.scene->destroy(o);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Scene, LifecycleAwakeAtCreationStartBeforeFirstUpdateInCreationOrder) {
    HeadlessHarness h;
    std::vector<std::string> trace;
    Object& a = h.scene->create("a");
    a.setActive(false);  // so that the probe is woken only once it knows where to write
    auto& pa = a.addComponent<Probe>();
    pa.trace = &trace;
    pa.id = "a";
    a.setActive(true);
    Object& b = h.scene->create("b");
    b.setActive(false);
    auto& pb = b.addComponent<Probe>();
    pb.trace = &trace;
    pb.id = "b";
    h.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.awake", "a.start", "a.update"}));
    trace.clear();
    b.setActive(true);  // inactive objects wake when first activated
    h.frames(1);
    // b.start comes before a.update: in a frame the pending starts run ahead of the updates.
    EXPECT_EQ(trace, (std::vector<std::string>{"b.awake", "b.start", "a.update", "b.update"}));
    trace.clear();
    a.destroy();
    EXPECT_EQ(trace, std::vector<std::string>{"a.destroy"});
    h.frames(1);
    // onDestroy ran in the destroy() call itself; the frame that frees the object does not call it
    // again.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.destroy", "b.update"}));
}

TEST(Scene, InactiveParentsHideTheirChildren) {
    HeadlessHarness h;
    Object& menu = h.scene->create("menu");
    Object& button = h.scene->create("button", &menu);
    button.tag = "Button";
    menu.setActive(false);
    // The button keeps its own flag; only the state seen through its parents changes, and so it
    // comes back when the menu does.
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(button.activeInHierarchy());
    EXPECT_EQ(h.scene->findWithTag("Button"), nullptr);
    menu.setActive(true);
    EXPECT_EQ(h.scene->findWithTag("Button"), &button);
}

TEST(Transform, WorldFollowsTheParentChainWithRotationAndScale) {
    HeadlessHarness h;
    Object& level = h.scene->create("level");
    level.localPosition = {10, 0, 0};
    level.localRotation = 90;  // counter-clockwise
    level.localScale = {2, 2, 1};
    Object& base = h.scene->create("base", &level);
    base.localPosition = {1, 0, -1};
    // Local (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2) and moves by the level's (10,
    // 0) to (10, 2).
    const Vec3 w = base.position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, -1, 1e-5);
    EXPECT_NEAR(base.rotation(), 90, 1e-5);

    base.setPosition({10, 4, -1});
    // The same way backwards: (10, 4) less (10, 0) is (0, 4), turned back (4, 0), halved (2, 0).
    EXPECT_NEAR(base.localPosition.x, 2, 1e-5);
    EXPECT_NEAR(base.localPosition.y, 0, 1e-5);

    // Re-parenting keeps the world position unless told otherwise.
    base.setParent(nullptr);
    EXPECT_NEAR(base.localPosition.x, 10, 1e-5);
    EXPECT_NEAR(base.localPosition.y, 4, 1e-5);
    base.setParent(&level, false);
    // The local numbers stay, so it is the place in the world that changes this time.
    EXPECT_NEAR(base.localPosition.x, 10, 1e-5);
}

TEST(Scene, ChildrenCanBeDestroyedWhileWalkingThem) {
    HeadlessHarness h;
    Object& level = h.scene->create("level");
    for (int i = 0; i < 4; ++i) h.scene->create("piece", &level);
    for (Object* c : level.children()) c->destroy();
    // The level reads as childless at once, but the scene's count drops to 1, the level itself,
    // only after a frame.
    EXPECT_EQ(level.childCount(), 0u);
    h.frames(1);
    EXPECT_EQ(h.scene->objectCount(), 1u);
}

namespace {

// Notes where its object stands in its update and in its late update.
struct Follower : Component {
    MOONSHIFT_COMPONENT(Follower)
    std::vector<std::string>* trace = nullptr;
    // Unlike Probe this writes without a null test, so the trace must be set before the first
    // frame.
    void update() override { trace->push_back("update at " + std::to_string(object().localPosition.x)); }
    void lateUpdate() override { trace->push_back("late at " + std::to_string(object().localPosition.x)); }
};

}  // namespace

TEST(Scene, LateUpdatesSeeWhereThisFramesTweensAndRoutinesLeftThings) {
    HeadlessHarness h;
    std::vector<std::string> trace;
    Object& o = h.scene->create("o");
    o.setActive(false);
    o.addComponent<Follower>().trace = &trace;
    o.setActive(true);
    // Lasts exactly one frame, so it completes between the update and the late update of the
    // single frame run below.
    tween::moveLocalX(o, 1, 1.0f / 60.0f).onComplete([&] { trace.push_back("tween done"); });
    h.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"update at " + std::to_string(0.0f), "tween done",
                                               "late at " + std::to_string(1.0f)}));
}
