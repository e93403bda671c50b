/*
 * Empties the registries, texts before the fonts they point to.
 */
#include "resources/Registries.hpp"

#include "resources/FontCache.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"

void clearRegistries() {
    clearTexts();
    clearFonts();
    clearSounds();
}
