#include "ThreadTime.hpp"

#include <chrono>
#include <ctime>

double threadMicros() {
#ifdef _WIN32
    // Windows counts a thread's processor time in clock ticks of about 15 ms, far longer than a
    // step: there the wall clock measures it.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::micro>(now).count();
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
#endif
}
