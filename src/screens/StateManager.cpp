#include "screens/StateManager.hpp"

void StateManager::addState(const std::string& name, std::unique_ptr<State> state) {
    auto& slot = states[name];
    // Never leave `current` pointing at the screen being destroyed.
    if (slot && current == slot.get()) {
        // Moving the unique_ptr below leaves the screen's address unchanged.
        current = state.get();
    }
    slot = std::move(state);
}

void StateManager::switchTo(const std::string& name) {
    const auto found = states.find(name);
    if (found == states.end()) {
        return;
    }
    current = found->second.get();
    current->active = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
}

State* StateManager::get(const std::string& name) const {
    const auto found = states.find(name);
    return found == states.end() ? nullptr : found->second.get();
}
