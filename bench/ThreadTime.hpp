#pragma once

// The processor time of this thread in microseconds: a step is one thread's work, and time the
// machine gives to other programs in the middle of it is not its cost.
double threadMicros();
