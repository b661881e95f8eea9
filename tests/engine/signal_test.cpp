// Signals: listeners tied to their objects' lives, and emits that hold while listeners change things.
#include "engine/scene/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_harness.h"

using namespace engine;

namespace {

// A listening component, for connections tied to a component rather than an object.
struct Ear : Component {
    MOONSHIFT_COMPONENT(Ear)
};

// Members are destroyed in reverse order, so the signal goes first and the harness, with its
// scene, last. Listeners write to heard, and the tests compare the whole list, which checks order,
// missing calls and extra calls at once.
struct SignalTest : ::testing::Test {
    HeadlessHarness h;
    std::vector<std::string> heard;
    Signal<> signal;

    // A listener on a new object that notes its name when called.
    Connection listen(Object& o) {
        // The name is copied into the callable, so a call does not read the object. Only the
        // connection's tie to o decides whether the call happens.
        return signal.connect(o, [this, name = o.name] { heard.push_back(name); });
    }
};

}  // namespace

TEST_F(SignalTest, CallsEveryListenerInConnectionOrderWithTheArguments) {
    Signal<int, const std::string&> said;
    Object& first = h.scene->create("first");
    Object& hidden = h.scene->create("hidden");
    hidden.setActive(false);  // an inactive listener still hears
    Ear& ear = h.scene->create("ear").addComponent<Ear>();
    // Connection order differs from creation order here: hidden was created second but is
    // connected last. The expected list therefore shows that the order of connecting counts.
    said.connect(first, [&](int n, const std::string& s) { heard.push_back("first " + std::to_string(n) + s); });
    said.connect(ear, [&](int n, const std::string& s) { heard.push_back("ear " + std::to_string(n) + s); });
    said.connect(hidden, [&](int n, const std::string& s) { heard.push_back("hidden " + std::to_string(n) + s); });
    said.emit(7, "a");
    said.emit(8, "b");
    EXPECT_EQ(heard, (std::vector<std::string>{"first 7a", "ear 7a", "hidden 7a", "first 8b", "ear 8b", "hidden 8b"}));
}

// Each way a listener's object can be gone when the signal is raised.
struct GoneCase {
    const char* name;
    bool listenOnComponent;  // through a component of the object rather than the object
    bool destroyParent;      // the listener's parent is destroyed, not the listener itself
    bool freeFirst;          // a frame ends (and frees it) before the emit
};

// Joins the fixture to gtest's parameter interface, so each case gets its own harness, signal and
// heard list.
struct SignalGone : SignalTest, ::testing::WithParamInterface<GoneCase> {};

TEST_P(SignalGone, ADestroyedListenerIsNeverCalled) {
    const GoneCase& c = GetParam();
    // Listeners on both sides of the lost one show that skipping it neither ends the emit early
    // nor drops a neighbour.
    Object& before = h.scene->create("before");
    Object& parent = h.scene->create("parent");
    Object& gone = h.scene->create("gone", &parent);
    Object& after = h.scene->create("after");
    // The returned handle is dropped, yet this listener is still expected to hear: letting go of a
    // Connection does not disconnect it.
    listen(before);
    Connection link = c.listenOnComponent
                          ? signal.connect(gone.addComponent<Ear>(), [this] { heard.push_back("gone"); })
                          : listen(gone);
    listen(after);
    // Without this check the last expectation could pass on a connection that was never made.
    ASSERT_TRUE(link.connected());

    (c.destroyParent ? parent : gone).destroy();
    // Without the extra frame the object is destroyed but not yet freed when the signal is raised.
    // With it, the emit comes after the memory is gone, so both stages are covered.
    if (c.freeFirst) h.frames(1);
    signal.emit();

    EXPECT_EQ(heard, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(link.connected());
}

// The case names become part of the test names, so gtest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryWay, SignalGone,
                         ::testing::Values(GoneCase{"ObjectDestroyedThisFrame", false, false, false},
                                           GoneCase{"ParentDestroyedThisFrame", false, true, false},
                                           GoneCase{"ComponentsObjectDestroyedThisFrame", true, false, false},
                                           GoneCase{"ObjectFreed", false, false, true},
                                           GoneCase{"ComponentsParentFreed", true, true, true}),
                         [](const ::testing::TestParamInfo<GoneCase>& param) { return std::string(param.param.name); });

TEST_F(SignalTest, AListenerDestroyedByAnEarlierOneDuringTheEmitIsSkipped) {
    Object& killer = h.scene->create("killer");
    Object& victimParent = h.scene->create("victimParent");
    Object& victim = h.scene->create("victim", &victimParent);
    Object& survivor = h.scene->create("survivor");
    // The killer has to connect before the victim, or the victim would already have been called
    // when the destruction happens.
    signal.connect(killer, [&] {
        heard.push_back("killer");
        // Destroys the parent, so the victim is lost through the hierarchy while the emit that
        // would reach it is still running.
        victimParent.destroy();
    });
    listen(victim);
    listen(survivor);
    signal.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"killer", "survivor"}));
}

TEST_F(SignalTest, AListenerConnectedDuringTheEmitIsCalledFromTheNextEmitOn) {
    Object& host = h.scene->create("host");
    Object& late = h.scene->create("late");
    int lateCalls = 0;
    // This listener adds to the signal's listeners while the emit is going through them, so the
    // emit must neither lose its place nor reach the additions.
    signal.connect(host, [&] {
        heard.push_back("host");
        // Connecting on every call: each emit adds one more late listener for the emits after it.
        signal.connect(late, [&] { ++lateCalls; });
    });
    signal.emit();
    EXPECT_EQ(lateCalls, 0);
    signal.emit();
    EXPECT_EQ(lateCalls, 1);
    signal.emit();
    // The third emit calls the two late listeners added by the first and second emits, on top of
    // the one call counted before: 1 + 2 = 3.
    EXPECT_EQ(lateCalls, 1 + 2);
    // The host itself stays a single listener, called once in each of the three emits.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SignalTest, AListenerMayDisconnectItselfAndOthersDuringTheEmit) {
    Object& a = h.scene->create("a");
    Object& b = h.scene->create("b");
    Object& c = h.scene->create("c");
    // Declared before the callable because it captures both by reference. They are assigned only
    // after connect returns, which must happen before the emit that uses them.
    Connection self, other;
    // The tag lives inside the callable. If disconnecting destroyed the callable at once, the
    // push_back below would read a dead string.
    self = signal.connect(a, [&, tag = std::string("a kept what it captured")] {
        self.disconnect();
        other.disconnect();
        heard.push_back(tag);  // the call outlives its own disconnection
    });
    other = listen(b);
    listen(c);
    signal.emit();
    signal.emit();
    // In the first emit, a disconnects b before b's turn, so a and c are heard. In the second only
    // c is left.
    EXPECT_EQ(heard, (std::vector<std::string>{"a kept what it captured", "c", "c"}));
    EXPECT_FALSE(self.connected());
    EXPECT_FALSE(other.connected());
}

TEST_F(SignalTest, AListenerMayDestroyItsOwnObjectDuringItsCall) {
    Object& a = h.scene->create("a");
    // As above, the tag is stored in the running callable, but here the connection ends because
    // its object is destroyed rather than through the handle.
    signal.connect(a, [&, tag = std::string("still here")] {
        a.destroy();
        heard.push_back(tag);
    });
    signal.emit();
    // No frame runs between the emits, so the object is destroyed but not yet freed, and the
    // listener must still stay silent.
    signal.emit();
    EXPECT_EQ(heard, std::vector<std::string>{"still here"});
}

TEST_F(SignalTest, DisconnectingThroughTheHandleStopsOnlyThatListener) {
    Object& a = h.scene->create("a");
    Object& b = h.scene->create("b");
    Connection first = listen(a);
    Connection second = listen(b);
    // Copied while still connected, so the later check shows that disconnecting one handle is seen
    // through the other.
    const Connection copy = first;
    first.disconnect();
    signal.emit();
    EXPECT_EQ(heard, std::vector<std::string>{"b"});
    EXPECT_FALSE(copy.connected());  // copies name the same connection
    EXPECT_TRUE(second.connected());
    first.disconnect();  // again: nothing happens
    // A default-made handle names no connection, and disconnecting it must be harmless.
    Connection none;
    none.disconnect();
    EXPECT_FALSE(none.connected());
    signal.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "b"}));
}

TEST_F(SignalTest, AnEmptyCallableConnectsNothing) {
    Object& a = h.scene->create("a");
    // The handle comes back unconnected. Had the empty callable been stored, the emit below would
    // try to call it.
    const Connection link = signal.connect(a, nullptr);
    EXPECT_FALSE(link.connected());
    EXPECT_NO_THROW(signal.emit());
}

TEST_F(SignalTest, HandlesOutliveTheirSignalAndThenDoNothing) {
    // Held by pointer so that the signal can end before its handle and before the listening
    // object.
    auto owned = std::make_unique<Signal<int>>();
    Object& a = h.scene->create("a");
    Connection link = owned->connect(a, [](int) {});
    ASSERT_TRUE(link.connected());
    owned.reset();
    EXPECT_FALSE(link.connected());
    link.disconnect();
    // The object's destruction and the frame that frees it now come after the signal's end, so
    // neither may reach back into the signal.
    a.destroy();
    h.frames(1);
    EXPECT_FALSE(link.connected());
}

TEST_F(SignalTest, ASignalDestroyedByItsOwnListenerFinishesTheEmitUnderWay) {
    auto owned = std::make_unique<Signal<>>();
    Object& a = h.scene->create("a");
    Object& b = h.scene->create("b");
    const Connection first = owned->connect(a, [&] {
        heard.push_back("a");
        // Destroys the signal inside its own emit. That b is still heard means the listeners being
        // called must outlive the Signal object.
        owned.reset();
    });
    owned->connect(b, [&] { heard.push_back("b"); });
    owned->emit();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(first.connected());
}
