#pragma once

#include "screens/State.hpp"

#include <map>
#include <memory>
#include <string>

// Owns the screens by name and points at the current one.
class StateManager {
public:
    void addState(const std::string& name, std::unique_ptr<State> state);
    // Unknown names leave everything unchanged.
    void switchTo(const std::string& name);
    State* get(const std::string& name) const;

    State* current = nullptr;

private:
    std::map<std::string, std::unique_ptr<State>> states;
};
