/*
 * Times work outside Google Benchmark's own loop and passes the results on as counters, inside a
 * sandbox that main keeps until all figures have run.
 */
#include "bench/Figure.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "tests/support/Sandbox.h"

namespace {

void Report(benchmark::State& state, double measured, double limit, const std::string& label) {
    // The measuring is already done, but the benchmark only counts as run once this loop has been
    // gone through.
    while (state.KeepRunning()) {
    }
    state.counters["measured"] = measured;
    state.counters["limit"] = limit;
    state.SetLabel(label);
}

}  // namespace

double MedianSeconds(int rounds, const std::function<void()>& work, const std::function<void()>& prepare) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    // `rounds` must be at least 1. Nine rounds give the fifth time; an even number gives the upper
    // of the two in the middle.
    return times[times.size() / 2];
}

void ReportRatio(benchmark::State& state, double measured, double reference, double factor,
                 const std::string& referenceName) {
    Report(state, measured, reference * factor, referenceName);
    state.counters["reference"] = reference;
}

void ReportLimit(benchmark::State& state, double measured, double limit, const std::string& unit) {
    Report(state, measured, limit, unit);
}

int main(int argc, char** argv) {
    const Sandbox sandbox;
    benchmark::Initialize(&argc, argv);
    // If the filter matches no figure, nothing runs and the exit code is 1.
    return benchmark::RunSpecifiedBenchmarks() > 0 ? 0 : 1;
}
