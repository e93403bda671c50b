#include "play/GameState.hpp"

#include "resources/TextRegistry.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

void GameState::draw(sf::RenderTarget& target) {
    const sf::View restored = target.getDefaultView();
    // The HUD lives in the arena view too, so it shakes with the arena.
    target.setView(view);
    target.clear(palette::Background);

    target.draw(player.shape);
    for (const Bullet& bullet : bullets) {
        target.draw(bullet.shape);
    }
    for (const Enemy& enemy : enemies) {
        enemy.draw(target);
    }
    for (const Particle& particle : particles) {
        target.draw(particle.shape);
    }
    for (const ShiftOrb& orb : shiftOrbs) {
        target.draw(orb.shape);
    }
    for (const ShiftShard& shard : shiftShards) {
        target.draw(shard.shape);
    }
    for (const SpawnMarker& marker : spawnMarkers) {
        target.draw(marker.shape);
    }

    target.draw(healthTrail);
    target.draw(healthFill);
    target.draw(healthFrame);
    // one-name: TheTimerShowsDuringPlay -- mull-ignore-next: cxx_remove_void_call
    target.draw(getText(TimerText));

    if (gameOver) {
        target.draw(gameOverOverlay);
        // one-name: GameOverOverlayDimsTheArenaButNotTheFinalTime -- mull-ignore-next: cxx_remove_void_call
        target.draw(getText(GameOverText));
        // one-name: GameOverOverlayDimsTheArenaButNotTheFinalTime -- mull-ignore-next: cxx_remove_void_call
        target.draw(getText(PressText));
        // Drawn again so the final time stays readable above the overlay.
        // one-name: GameOverOverlayDimsTheArenaButNotTheFinalTime -- mull-ignore-next: cxx_remove_void_call
        target.draw(getText(TimerText));
    }

    target.setView(restored);
}
