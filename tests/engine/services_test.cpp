// Scene services: provided in awake, found by type, absent once the provider is destroyed or replaced.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_harness.h"

using namespace engine;

namespace {

struct Jukebox : Component {
    MOONSHIFT_COMPONENT(Jukebox)
    void awake() override { scene().services().provide<Jukebox>(*this); }
};

// Finds the jukebox when it starts, as a component that needs a service would.
struct Dancer : Component {
    MOONSHIFT_COMPONENT(Dancer)
    Jukebox* found = nullptr;
    void start() override { found = scene().service<Jukebox>(); }
};

// An interface that a component implements beside being a component.
struct Host {
    virtual ~Host() = default;
    virtual int answer() const = 0;
};

struct Manager : Component, Host {
    MOONSHIFT_COMPONENT(Manager)
    int value = 0;
    int answer() const override { return value; }
};

// A service that is not a component, as a test's fake would be.
struct FakeHost : Host {
    int answer() const override { return 42; }
};

}  // namespace

TEST(Services, AComponentProvidesItselfInAwakeAndOthersFindItThroughTheScene) {
    HeadlessHarness h;
    Dancer& dancer = h.scene->create("dancer").addComponent<Dancer>();
    Jukebox& jukebox = h.scene->create("music").addComponent<Jukebox>();
    h.frames(1);
    EXPECT_EQ(dancer.found, &jukebox);
    EXPECT_EQ(h.scene->services().get<Jukebox>(), &jukebox);
}

TEST(Services, AnInterfaceIsServedAtItsOwnAddressAndOnlyUnderItsOwnType) {
    HeadlessHarness h;
    Manager& manager = h.scene->create("manager").addComponent<Manager>();
    manager.value = 7;
    h.scene->services().provide<Host>(manager);
    Host* host = h.scene->service<Host>();
    ASSERT_EQ(host, static_cast<Host*>(&manager));  // the Host part, not the Component part
    EXPECT_EQ(host->answer(), 7);
    EXPECT_EQ(h.scene->service<Manager>(), nullptr);
    EXPECT_EQ(h.scene->service<Jukebox>(), nullptr);
}

TEST(Services, ADestroyedProviderReadsAbsentAtOnce) {
    HeadlessHarness h;
    Object& parent = h.scene->create("parent");
    h.scene->create("music", &parent).addComponent<Jukebox>();
    ASSERT_NE(h.scene->service<Jukebox>(), nullptr);
    parent.destroy();
    EXPECT_EQ(h.scene->service<Jukebox>(), nullptr);
    h.frames(1);  // freed
    EXPECT_EQ(h.scene->service<Jukebox>(), nullptr);
}

TEST(Services, ASecondProviderReplacesTheFirstForGood) {
    HeadlessHarness h;
    Jukebox& first = h.scene->create("first").addComponent<Jukebox>();
    Object& secondObject = h.scene->create("second");
    Jukebox& second = secondObject.addComponent<Jukebox>();
    EXPECT_EQ(h.scene->service<Jukebox>(), &second);
    h.scene->services().withdraw<Jukebox>(first);  // the replaced one cannot take the service away
    EXPECT_EQ(h.scene->service<Jukebox>(), &second);
    first.object().destroy();
    EXPECT_EQ(h.scene->service<Jukebox>(), &second);
    Jukebox& third = h.scene->create("third").addComponent<Jukebox>();
    ASSERT_EQ(h.scene->service<Jukebox>(), &third);
    third.object().destroy();
    EXPECT_EQ(h.scene->service<Jukebox>(), nullptr);  // second, though alive, is not brought back
    EXPECT_FALSE(secondObject.isDestroyed());
}

TEST(Services, AProviderThatWithdrawsIsGoneUntilItProvidesAgain) {
    HeadlessHarness h;
    Manager& manager = h.scene->create("manager").addComponent<Manager>();
    Services& services = h.scene->services();
    services.provide<Host>(manager);
    services.withdraw<Host>(manager);
    EXPECT_EQ(h.scene->service<Host>(), nullptr);
    services.withdraw<Host>(manager);  // again: nothing happens
    services.provide<Host>(manager);
    EXPECT_EQ(h.scene->service<Host>(), static_cast<Host*>(&manager));
}

TEST(Services, AServiceThatIsNotAComponentLastsAsLongAsItsOwner) {
    HeadlessHarness h;
    FakeHost fake;
    Object& owner = h.scene->create("owner");
    h.scene->services().provide<Host>(fake, owner);
    ASSERT_EQ(h.scene->service<Host>(), &fake);
    EXPECT_EQ(h.scene->service<Host>()->answer(), 42);
    owner.destroy();
    EXPECT_EQ(h.scene->service<Host>(), nullptr);
}

TEST(Services, EachSceneHasItsOwn) {
    HeadlessHarness one, two;
    Jukebox& jukebox = one.scene->create("music").addComponent<Jukebox>();
    EXPECT_EQ(one.scene->service<Jukebox>(), &jukebox);
    EXPECT_EQ(two.scene->service<Jukebox>(), nullptr);
}
