#include "audio/AudioLayer.h"
#include "base/Environment.h"

#include <chrono>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// A device takes sound only as fast as it plays it; a file writer takes
// whatever is mixed, and fed every 14 ms it would run some thirteen times
// ahead of the clock: a recording would not be what was heard, and a long game
// would fill the disk. So a stretch for a file writer is mixed only once the
// clock has reached the end of the sound written before it.
class WriterPace {
  public:
    // True when the next update may run now.
    bool due() {
        const double stretch = fileWriterUpdateSeconds();
        if (stretch == 0 || unpaced)
            return true;
        const Clock::time_point now = Clock::now();
        if (written == 0)
            start = now;
        if (written > std::chrono::duration<double>(now - start).count())
            return false;
        written += stretch;
        return true;
    }

  private:
    const bool unpaced = environmentFlag(unpacedWriterVariable);
    Clock::time_point start;
    double written = 0; // seconds of sound the writer has been given
};
} // namespace

void musicThread() {
    WriterPace pace;
    // No exit condition: the thread ends with the process. After exitSound each
    // update does nothing.
    for (;;) {
        if (pace.due())
            updateMixer();
        std::this_thread::sleep_for(std::chrono::milliseconds(musicUpdateMs));
    }
}
