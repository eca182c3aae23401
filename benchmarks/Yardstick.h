#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

namespace tessaro {

// Runs `work` as the benchmark and reports under `counter` how many times the processor time of
// `yardstick` it takes. The two take turns, so that a busy machine slows both alike; a short
// yardstick gets `repeats` runs a turn.
template <typename Work, typename Yardstick>
void measureAgainst(benchmark::State& state, const char* counter, Work work, Yardstick yardstick,
                    int repeats = 1) {
  double workTime = 0;
  double yardstickTime = 0;
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    work();
    workTime += static_cast<double>(std::clock() - start);

    state.PauseTiming();
    yardstick();  // this run pays for what the work left in the caches and the heap
    const std::clock_t turn = std::clock();
    for (int i = 0; i < repeats; ++i) yardstick();
    yardstickTime += static_cast<double>(std::clock() - turn) / repeats;
    state.ResumeTiming();
  }
  state.counters[counter] = workTime / yardstickTime;
}

}  // namespace tessaro
