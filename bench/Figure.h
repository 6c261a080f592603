#pragma once

// A figure is something measured beside its reference, with the target that it should meet. Each is a Google Benchmark
// whose counters hold the result; bench/run gathers them into one table.

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

/// The median time of one call, in seconds. `prepare` runs before each call and is not counted.
double MedianSeconds(int rounds, const std::function<void()>& work, const std::function<void()>& prepare = {});

/// A time that should be at most `factor` times the reference's. Both are in seconds.
void ReportRatio(benchmark::State& state, double measured, double reference, double factor,
                 const std::string& referenceName);

/// An amount that should stay at or under a limit.
void ReportLimit(benchmark::State& state, double measured, double limit, const std::string& unit);

/// Defines a figure. Its body runs once, in a process and a sandbox of its own, and ends with one report.
#define FIGURE(name)                           \
    static void name(benchmark::State& state); \
    BENCHMARK(name)->Iterations(1);            \
    static void name(benchmark::State& state)
