#pragma once
// The time figures `vantorex-data battle` prints of the steps it ran: the
// mean, the slowest step and the 99th percentile, each in milliseconds
// with two decimals. A player feels the slow steps, not the mean.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace vantorex::tools {

struct TStep_Times {
    double Mean_Ms = 0.0;
    double Worst_Ms = 0.0;
    // The nearest-rank 99th percentile: the ceil(0.99 n)-th fastest step,
    // the slowest of the fastest 99 %.
    double P99_Ms = 0.0;
};

// The figures of the steps' times, in the order they were taken; all 0 for
// no steps.
inline TStep_Times Summarise_Step_Times(std::vector<double> step_ms) {
    TStep_Times times;
    if (step_ms.empty()) return times;
    double sum = 0.0;
    for (const double ms : step_ms) sum += ms;
    times.Mean_Ms = sum / static_cast<double>(step_ms.size());
    times.Worst_Ms = *std::max_element(step_ms.begin(), step_ms.end());
    const std::size_t rank = (step_ms.size() * 99 + 99) / 100;
    std::nth_element(step_ms.begin(), step_ms.begin() + static_cast<std::ptrdiff_t>(rank - 1), step_ms.end());
    times.P99_Ms = step_ms[rank - 1];
    return times;
}

// "step-ms M worst-ms W p99-ms R", the end of the battle's result line.
inline std::string Step_Times_Text(const TStep_Times& times) {
    char text[128];
    std::snprintf(text, sizeof text, "step-ms %.2f worst-ms %.2f p99-ms %.2f", times.Mean_Ms, times.Worst_Ms,
                  times.P99_Ms);
    return text;
}

}  // namespace vantorex::tools
