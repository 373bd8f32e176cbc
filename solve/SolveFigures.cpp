/*
 * Figures for the solver's reports: a share of successes with its Wilson score interval, and a
 * nearest-rank percentile.
 */
#include "solve/SolveFigures.h"

#include <algorithm>
#include <cmath>

ShareWithInterval wilsonInterval(int successes, int trials) {
    if (trials <= 0)
        return {};
    constexpr double z = 1.959963984540054; // the normal quantile of 97.5 %
    const double n = trials;
    const double p = successes / n;
    const double denominator = 1 + z * z / n;
    const double centre = (p + z * z / (2 * n)) / denominator;
    const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
    // Bounds are clamped to 0..1: 0 successes in 10 trials give a centre and spread of about 0.139
    // each, so low is 0 and high about 0.278.
    return {p, std::max(0.0, centre - spread), std::min(1.0, centre + spread)};
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: of 10 values, 0.5 takes the 5th smallest and 0.99 the 10th.
    const double rank = std::ceil(fraction * static_cast<double>(values.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}
