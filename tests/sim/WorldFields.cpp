/*
 * Flattens the world into one stream of calls on a Sink, each carrying a name, an index and a
 * double. The visit function sends the ship and the screen's own state first, then the six lists,
 * each as its size followed by its elements. Reader turns compound values such as vectors,
 * colours, tweens and shapes into several doubles under one name, so a sink can tell those parts
 * apart only by their order. Nothing is stored between calls and the world is only read.
 */
#include "sim/WorldFields.hpp"

#include "platform/Clock.hpp"
#include "platform/TimeSource.hpp"
#include "play/GameState.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Shape.hpp>

namespace {
// Reads one element (or the screen itself) into the sink under its list's name.
class Reader {
public:
    // Keeps a reference to the sink, so a Reader must not outlive it. The index is fixed here and
    // goes out with every value this Reader sends.
    Reader(WorldFields::Sink& sink, std::size_t index) : sink(sink), index(index) {}

    // Flags and whole numbers also arrive here by implicit conversion, so true goes out as 1 and
    // false as 0.
    void operator()(const char* name, double value) const { sink.field(name, index, value); }
    void operator()(const char* name, const sf::Vector2f& v) const {
        sink.field(name, index, v.x);
        sink.field(name, index, v.y);
    }
    void operator()(const char* name, const sf::Color& c) const {
        sink.field(name, index, c.r);
        sink.field(name, index, c.g);
        sink.field(name, index, c.b);
        sink.field(name, index, c.a);
    }
    // The moment the clock was last started: it stands still while real time runs on.
    void operator()(const char* name, const Clock& clock) const {
        // With now at 10 s and 4 s elapsed this gives 6 s; a second later 11 - 5 still gives 6 s.
        // A restart moves it to the current moment, so the value changes only when the clock
        // itself was touched. Microseconds stay exact in a double up to 2^53.
        const sf::Time started = TimeSource::now() - clock.getElapsedTime();
        sink.field(name, index, static_cast<double>(started.asMicroseconds()));
    }
    // Sends the tween's raw parts rather than its current output, so two tweens that show the same
    // value now but will go on differently still read differently.
    void operator()(const char* name, const Tween& tween) const {
        sink.field(name, index, tween.kind);
        sink.field(name, index, tween.time);
        sink.field(name, index, tween.start);
        sink.field(name, index, tween.change);
        sink.field(name, index, tween.duration);
    }
    void operator()(const char* name, const PointMorph& morph) const {
        sink.field(name, index, morph.pointCount);
        sink.field(name, index, morph.morphTimer);
        sink.field(name, index, morph.morphInterval);
        sink.field(name, index, morph.growing);
    }
    // One shape makes nine values: two for position, one each for rotation and point count, four
    // for the fill colour and one for the outline thickness. Position and colour go back through
    // the overloads above.
    void operator()(const char* name, const sf::Shape& shape) const {
        (*this)(name, shape.getPosition());
        sink.field(name, index, shape.getRotation());
        sink.field(name, index, static_cast<double>(shape.getPointCount()));
        (*this)(name, shape.getFillColor());
        sink.field(name, index, shape.getOutlineThickness());
    }

private:
    WorldFields::Sink& sink;
    std::size_t index;
};

void readShip(const Player& ship, const Reader& read) {
    read("ship.position", ship.position);
    read("ship.velocity", ship.velocity);
    read("ship.health", ship.health);
    read("ship.maxHealth", ship.maxHealth);
    read("ship.invulnerableSteps", ship.invulnerableSteps);
    read("ship.shielded", ship.shielded);
    read("ship.moveAngle", ship.moveAngle);
    read("ship.maxSpeed", ship.maxSpeed);
    read("ship.firing", ship.firing);
    read("ship.aimAngle", ship.aimAngle);
    read("ship.shotTimer", ship.shotTimer);
    read("ship.shotInterval", ship.shotInterval);
    read("ship.damage", ship.damage);
    read("ship.radius", ship.radius);
    read("ship.form", ship.form);
    read("ship.fillColour", ship.fillColour);
    // The shape holds a position of its own, apart from ship.position, so reading both reveals a
    // change in either one.
    read("ship.shape", ship.shape);
}

void readScreen(const GameState& play, const Reader& read) {
    read("waveTimer", play.waveTimer);
    read("lastWaveEmpty", play.lastWaveEmpty);
    read("orbTimer", play.orbTimer);
    read("started", play.started);
    read("gameOver", play.gameOver);
    read("gameOverSteps", play.gameOverSteps);
    read("previousForm", play.previousForm);
    read("shakeSteps", play.shakeSteps);
    read("shakeStrength", play.shakeStrength);
    read("view.centre", play.view.getCenter());
    // The tweens and the bars' actual sizes are read separately, because either can change while
    // the other stands still.
    read("healthFillTween", play.healthFillTween);
    read("healthTrailTween", play.healthTrailTween);
    read("healthFill.size", play.healthFill.getSize());
    read("healthTrail.size", play.healthTrail.getSize());
    read("overlayAlphaTween", play.overlayAlphaTween);
    read("gameOverTextTween", play.gameOverTextTween);
    read("pressTextTween", play.pressTextTween);
    read("gameOverOverlay.colour", play.gameOverOverlay.getFillColor());
    read("gameClock", play.gameClock);
}

void readElement(const Bullet& bullet, const Reader& read) {
    read("bullet.position", bullet.position);
    read("bullet.velocity", bullet.velocity);
    read("bullet.angle", bullet.angle);
    read("bullet.speed", bullet.speed);
    read("bullet.radius", bullet.radius);
    read("bullet.type", bullet.type);
    read("bullet.bouncing", bullet.bouncing);
    read("bullet.bounces", bullet.bounces);
    read("bullet.dead", bullet.dead);
    read("bullet.trailTimer", bullet.trailTimer);
    read("bullet.trailInterval", bullet.trailInterval);
    read("bullet.shape", bullet.shape);
}

void readElement(const Enemy& enemy, const Reader& read) {
    read("enemy.position", enemy.position);
    read("enemy.velocity", enemy.velocity);
    read("enemy.radius", enemy.radius);
    read("enemy.kind", enemy.kind);
    read("enemy.health", enemy.health);
    read("enemy.dead", enemy.dead);
    read("enemy.clock", enemy.clock);
    read("enemy.resting", enemy.resting);
    read("enemy.chargeVelocity", enemy.chargeVelocity);
    read("enemy.aimTaken", enemy.aimTaken);
    read("enemy.bouncedOffPlayer", enemy.bouncedOffPlayer);
    // The count goes first because the number of shapes can vary. All shapes share the enemy's
    // index: an enemy at index 3 with two shapes sends 1 + 2 * 9 = 19 values from here on, each
    // with index 3.
    read("enemy.shapes", static_cast<double>(enemy.shapes.size()));
    for (const sf::CircleShape& shape : enemy.shapes) {
        read("enemy.shape", shape);
    }
}

void readElement(const Particle& particle, const Reader& read) {
    read("particle.position", particle.position);
    read("particle.velocity", particle.velocity);
    read("particle.age", particle.age);
    read("particle.lifetime", particle.lifetime);
    read("particle.dead", particle.dead);
    read("particle.type", particle.type);
    read("particle.colour", particle.colour);
    read("particle.shape", particle.shape);
}

void readElement(const ShiftOrb& orb, const Reader& read) {
    read("orb.position", orb.position);
    read("orb.radius", orb.radius);
    read("orb.collected", orb.collected);
    read("orb.morph", orb.morph);
    read("orb.clock", orb.clock);
    read("orb.shape", orb.shape);
}

void readElement(const ShiftShard& shard, const Reader& read) {
    read("shard.position", shard.position);
    read("shard.velocity", shard.velocity);
    read("shard.radius", shard.radius);
    read("shard.collected", shard.collected);
    read("shard.homing", shard.homing);
    read("shard.speed", shard.speed);
    read("shard.morph", shard.morph);
    read("shard.shape", shard.shape);
}

void readElement(const SpawnMarker& marker, const Reader& read) {
    read("marker.position", marker.position);
    read("marker.radius", marker.radius);
    read("marker.kind", marker.kind);
    read("marker.done", marker.done);
    read("marker.tween", marker.tween);
    read("marker.shape", marker.shape);
}

// Picks the readElement overload by the list's element type. An overload for a new element type
// must be declared above this template, since argument-dependent lookup does not search the
// unnamed namespace for types declared outside it.
template <typename List>
void readList(const char* sizeName, const List& list, WorldFields::Sink& sink) {
    // Sent even for an empty list, as a single 0. Two lists of different length therefore already
    // differ here, before any element is read.
    sink.field(sizeName, 0, static_cast<double>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A fresh Reader for each element carries its place in the list, so if an earlier element
        // is removed, the later ones are reported under lower indexes.
        readElement(list[i], Reader(sink, i));
    }
}
} // namespace

// The order of these calls fixes the place of every value in the stream. Adding, removing or
// moving a read shifts all that follows, so a sequence recorded before such a change no longer
// lines up with one recorded after it.
void WorldFields::visit(const GameState& play, Sink& sink) {
    const Reader read(sink, 0);
    readShip(play.player, read);
    readScreen(play, read);
    readList("bullets.size", play.bullets, sink);
    readList("enemies.size", play.enemies, sink);
    readList("particles.size", play.particles, sink);
    readList("orbs.size", play.shiftOrbs, sink);
    readList("shards.size", play.shiftShards, sink);
    readList("markers.size", play.spawnMarkers, sink);
}
