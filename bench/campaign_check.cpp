// The content checker over the whole sample campaign: what the game spends
// once when a campaign starts, and `vantorex-data check` on every run.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/checker/campaign_check.h"

namespace {

void BM_Check_Sample_Campaign(benchmark::State& state) {
    const std::filesystem::path content = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";
    std::size_t findings = 0;
    for (auto _ : state) {
        vantorex::tools::Campaign_Check_Report report;
        vantorex::tools::Check_Campaign(content, "VeyraReach", report);
        findings = report.Findings().size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Check_Sample_Campaign)->Unit(benchmark::kMillisecond);

}  // namespace
