#include "play/ReachGrid.hpp"

#include "entities/Geometry.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float CellSize = 64.f;
constexpr std::size_t Columns = static_cast<std::size_t>(geo::ArenaWidth / CellSize + 0.999f);
constexpr std::size_t Rows = static_cast<std::size_t>(geo::ArenaHeight / CellSize + 0.999f);
// Filed a pixel wider than asked: the caller tests the difference |point - centre| against the
// reach, the filing cuts at the sums centre +- reach, and the two need not round alike at a
// cell's border. No such case is known (a search of 50 million did not find one); the pixel
// costs nothing, since only the caller's own test decides what is in reach.
constexpr float RoundingMargin = 1.f;
// Room for a few enemies in every cell from the start.
constexpr std::size_t FirstCellCapacity = 4;

// The column or row of a coordinate, the border's for one outside the arena. Clamped before the
// conversion, which no coordinate however far can then overflow.
std::size_t lineOf(float coordinate, std::size_t lines) {
    const float line = std::floor(coordinate / CellSize);
    const float clamped = std::min(std::max(line, 0.f), static_cast<float>(lines - 1));
    return static_cast<std::size_t>(clamped);
}

bool finite(const sf::Vector2f& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}
} // namespace

ReachGrid::ReachGrid() : cells(Columns * Rows) {
    // Every cell asks for its memory now rather than when something is first filed under it: a
    // long session would otherwise reach cell after cell, and the memory held at each game's
    // start would seem to grow with the session's length. A crowded cell still grows as it must.
    for (std::vector<std::size_t>& cell : cells) {
        cell.reserve(FirstCellCapacity);
    }
}

void ReachGrid::clear() {
    for (std::vector<std::size_t>& cell : cells) {
        cell.clear();
    }
}

void ReachGrid::file(std::size_t index, const sf::Vector2f& centre, float reach) {
    if (!finite(centre) || !std::isfinite(reach)) {
        return;
    }
    const float wide = reach + RoundingMargin;
    const std::size_t firstColumn = lineOf(centre.x - wide, Columns);
    const std::size_t lastColumn = lineOf(centre.x + wide, Columns);
    const std::size_t firstRow = lineOf(centre.y - wide, Rows);
    const std::size_t lastRow = lineOf(centre.y + wide, Rows);
    for (std::size_t row = firstRow; row <= lastRow; ++row) {
        for (std::size_t column = firstColumn; column <= lastColumn; ++column) {
            cells[cellOf(column, row)].push_back(index);
        }
    }
}

const std::vector<std::size_t>& ReachGrid::near(const sf::Vector2f& point) const {
    if (!finite(point)) {
        return none;
    }
    return cells[cellOf(lineOf(point.x, Columns), lineOf(point.y, Rows))];
}

std::size_t ReachGrid::cellOf(std::size_t column, std::size_t row) const {
    return row * Columns + column;
}
