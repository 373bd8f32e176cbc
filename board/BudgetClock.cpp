/*
 * Measures milliseconds since construction on one clock, chosen once in the constructor: the
 * calling thread's processor time or the steady wall clock.
 */
#include "board/BudgetClock.h"

#include <chrono>
#include <ctime>

namespace {

double nowMilliseconds(bool processorTime) {
    // Thread processor time counts only this thread's own work, so sleeping or other threads do
    // not use up a budget.
    if (processorTime) {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

BudgetClock::BudgetClock(bool processorTime)
    : processorTime_(processorTime), start_(nowMilliseconds(processorTime)) {}

double BudgetClock::elapsed() const {
    return nowMilliseconds(processorTime_) - start_;
}
