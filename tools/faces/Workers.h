#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <type_traits>
#include <vector>

namespace tessaro::faces {

// Runs numbered jobs on a few threads. Results come back in the jobs' order, so they do not depend
// on the number of threads.
class Workers {
 public:
  explicit Workers(size_t threads) : threads_(threads) {}

  template <typename Job>
  void run(size_t count, Job job) const {
    std::atomic<size_t> next = 0;
    const auto work = [&] {
      for (size_t number = next++; number < count; number = next++) job(number);
    };
    std::vector<std::future<void>> helpers;
    while (helpers.size() + 1 < threads_) helpers.push_back(std::async(std::launch::async, work));
    work();
    for (std::future<void>& helper : helpers) helper.get();
  }

  template <typename Job>
  auto collect(size_t count, Job job) const {
    std::vector<std::invoke_result_t<Job, size_t>> results(count);
    run(count, [&](size_t number) { results[number] = job(number); });
    return results;
  }

 private:
  size_t threads_;
};

}  // namespace tessaro::faces
