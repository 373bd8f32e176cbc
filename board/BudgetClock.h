#pragma once

#include "board/Solver.h"

// Milliseconds since the clock was made, on the clock a SolveBudget names:
// wall time, or the processor time of the calling thread.
class BudgetClock {
  public:
    explicit BudgetClock(bool processorTime);
    double elapsed() const;

  private:
    bool processorTime_;
    double start_;
};
