#pragma once
// The end of a wait of a given length by the monotonic clock. The wait ends when its time is up,
// however long each try and each pause in it take (a slow share, a busy machine that wakes a
// pause late), not after a number of pauses.
#include <algorithm>
#include <cstdint>

#include "rt/services.hpp"

namespace rt {

class Deadline {
public:
    Deadline(Clock& clock, int ms) : clock_(clock), until_(clock.nowMs() + ms) {}

    // A pause of `ms`, cut short at the end of the wait: false, without a pause, once the end has
    // come. The window system is served in it or not, as the clock's two pauses do.
    bool pauseServingWindows(int ms) { return pause(ms, true); }
    bool sleep(int ms) { return pause(ms, false); }

private:
    bool pause(int ms, bool servingWindows) {
        const std::int64_t left = until_ - clock_.nowMs();
        if (left <= 0) return false;
        const int length = static_cast<int>(std::min<std::int64_t>(ms, left));
        if (servingWindows) {
            clock_.pauseServingWindows(length);
        } else {
            clock_.sleepMs(length);
        }
        return true;
    }

    Clock& clock_;
    std::int64_t until_;
};

}  // namespace rt
