#pragma once

// The pickups' outline corners: 3 up to 8 and back, one change every interval + 1 steps.
struct PointMorph {
    int pointCount = 3;
    int morphTimer = 0;
    int morphInterval = 10;
    bool growing = true;

    // One step; returns the point count to show.
    int step();
};
