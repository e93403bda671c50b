/*
 * Checks how the manager stores screens by name, picks the current one and replaces a screen whose
 * name is taken. The manager owns the screens it is given, so the tests hold only plain pointers
 * to them and learn of a destruction through the counter that ProbeState raises.
 */
#include "screens/StateManager.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A screen that counts its own destruction.
class ProbeState : public State {
public:
    // In the initialiser the inner name is the parameter, the outer one the field.
    ProbeState(StateManager* manager, int* destroyed) : State(manager), destroyed(destroyed) {}
    ~ProbeState() override { ++*destroyed; }
    void update() override {}
    void draw(sf::RenderTarget&) override {}

private:
    int* destroyed;
};

TEST(StateManager, SwitchToMakesCurrentAndActiveWithoutClearingTheOld) {
    StateManager manager;
    int destroyed = 0;
    manager.addState("menu", std::make_unique<ProbeState>(&manager, &destroyed));
    manager.addState("game", std::make_unique<ProbeState>(&manager, &destroyed));
    // Adding a screen neither selects nor activates it; only switchTo does.
    EXPECT_EQ(manager.current, nullptr);
    EXPECT_FALSE(manager.get("menu")->active);

    manager.switchTo("menu");
    EXPECT_EQ(manager.current, manager.get("menu"));
    EXPECT_TRUE(manager.get("menu")->active);

    manager.switchTo("game");
    EXPECT_EQ(manager.current, manager.get("game"));
    // The screen left behind keeps its active flag, so several screens can be active while one is
    // current.
    EXPECT_TRUE(manager.get("menu")->active);

    // Switching to the screen that is already current is not skipped: it sets the flag again.
    manager.get("game")->active = false;
    manager.switchTo("game");
    EXPECT_TRUE(manager.get("game")->active);
}

TEST(StateManager, NamesMatchExactlyAndUnknownNamesChangeNothing) {
    StateManager manager;
    int destroyed = 0;
    manager.addState("menu", std::make_unique<ProbeState>(&manager, &destroyed));
    manager.switchTo("menu");
    manager.switchTo("Menu");
    manager.switchTo("nothing");
    EXPECT_EQ(manager.current, manager.get("menu"));
    EXPECT_EQ(manager.get("Menu"), nullptr);
}

TEST(StateManager, AddingUnderATakenNameDestroysTheOldScreenOnce) {
    StateManager manager;
    int destroyed = 0;
    manager.addState("menu", std::make_unique<ProbeState>(&manager, &destroyed));
    manager.addState("game", std::make_unique<ProbeState>(&manager, &destroyed));
    manager.switchTo("menu");
    // Kept to show that replacing another screen leaves the current one untouched.
    State* menu = manager.current;

    manager.addState("game", std::make_unique<ProbeState>(&manager, &destroyed));
    // One destruction means the old "game" went and its replacement lives.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(manager.current, menu);

    // Replacing the current screen must not leave a pointer to the destroyed one.
    manager.addState("menu", std::make_unique<ProbeState>(&manager, &destroyed));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(manager.current, manager.get("menu"));
}
} // namespace
