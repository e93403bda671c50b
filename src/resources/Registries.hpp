#pragma once

// Empties the text, font and sound registries in the one safe order: texts refer to fonts and
// sounds to their buffers, so the users go before what they use. The game calls it when its
// loop ends; the benchmark and the tests call it to leave no resource behind.
void clearRegistries();
