#pragma once

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <vector>

// The arena cut into square cells, each listing the things whose reach overlaps it, in the order
// they were filed. A point then need only be tried against the things of its own cell, and the
// first of those within reach is the first of all of them: a crowded arena has ten times the
// ship's bullets and ten times the enemies, and trying every pair would cost a hundred times.
// Points and things outside the arena belong to its border cells.
class ReachGrid {
public:
    ReachGrid();

    // Forgets every thing filed, keeping the cells' memory.
    void clear();
    // Files the thing numbered `index` under every cell that a point at most `reach` away from
    // `centre` along each axis may lie in. A centre that is not finite is within no reach.
    void file(std::size_t index, const sf::Vector2f& centre, float reach);
    // The things whose reach may hold `point`, in the order they were filed; none for a point
    // that is not finite.
    const std::vector<std::size_t>& near(const sf::Vector2f& point) const;

private:
    std::size_t cellOf(std::size_t column, std::size_t row) const;

    std::vector<std::vector<std::size_t>> cells;
    std::vector<std::size_t> none;
};
