#pragma once

// How many heap allocations made through the global operator new are alive in this program. The
// simulation program replaces the global operator new and delete to count them: a game whose
// memory grows with its length shows here even when everything stays reachable and is freed at
// exit, where a leak checker sees nothing.
class AllocationCount {
public:
    static long live();
    // The bytes those allocations hold, as the allocator sized them: one buffer that keeps
    // growing is one allocation, but ever more bytes.
    static long liveBytes();
};
