// Draws the game's icon: the ship, a light-grey hexagon with a blue rim, on the arena's colour.
// Writes one square PNG whose size and path are given on the command line.
#include "entities/Palette.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {
const sf::Color Arena = palette::Background;
const sf::Color Hull = palette::Grey;
const sf::Color Rim = palette::ShieldBlue;
constexpr int Corners = 6;
constexpr double HullRadius = 0.36; // of the icon's size
constexpr double RimWidth = 0.06;   // of the icon's size
constexpr int Samples = 4;          // per axis, for smooth edges
constexpr double Pi = 3.14159265358979323846;

// Distance from the centre to the polygon's edge in the direction of (x, y), for a regular
// polygon with one corner pointing up.
double edgeDistance(double x, double y, double radius) {
    const double sector = 2.0 * Pi / Corners;
    double angle = std::atan2(x, -y);
    angle = std::fmod(angle + 2.0 * Pi, sector) - sector / 2.0;
    return radius * std::cos(Pi / Corners) / std::cos(angle);
}

sf::Color mix(const sf::Color& a, const sf::Color& b, double t) {
    auto channel = [t](sf::Uint8 x, sf::Uint8 y) {
        return static_cast<sf::Uint8>(std::lround(x + (y - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kelvarin_icongen <size> <output.png>\n";
        return 2;
    }
    const unsigned size = static_cast<unsigned>(std::atoi(argv[1]));
    if (size < 16 || size > 1024) {
        std::cerr << "size must be 16 to 1024\n";
        return 2;
    }
    sf::Image image;
    image.create(size, size, Arena);
    const double centre = size / 2.0;
    const double hull = HullRadius * size;
    const double rim = hull + RimWidth * size;
    for (unsigned py = 0; py < size; ++py) {
        for (unsigned px = 0; px < size; ++px) {
            int inHull = 0;
            int inRim = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const double x = px + (sx + 0.5) / Samples - centre;
                    const double y = py + (sy + 0.5) / Samples - centre;
                    const double r = std::hypot(x, y);
                    if (r <= edgeDistance(x, y, hull)) {
                        ++inHull;
                    } else if (r <= edgeDistance(x, y, rim)) {
                        ++inRim;
                    }
                }
            }
            const double total = Samples * Samples;
            sf::Color colour = mix(Arena, Rim, inRim / total);
            colour = mix(colour, Hull, inHull / total);
            image.setPixel(px, py, colour);
        }
    }
    if (!image.saveToFile(argv[2])) {
        std::cerr << "could not write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
