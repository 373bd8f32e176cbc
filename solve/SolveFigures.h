#pragma once

#include <vector>

// The share of successes among trials with its 95 % Wilson score interval.
struct ShareWithInterval {
    double share = 0;
    double low = 0;
    double high = 0;
};
ShareWithInterval wilsonInterval(int successes, int trials);

// The value below which the given fraction of the values lies (nearest rank);
// 0 for no values.
double percentile(std::vector<double> values, double fraction);
