#pragma once

#include <cstdint>

namespace tessaro::test {

// Makes one operator new, malloc or calloc of this thread fail: the one that follows `successes`
// others. A program that uses this class has its global allocation functions replaced.
class AllocationFailure {
 public:
  explicit AllocationFailure(int64_t successes);
  ~AllocationFailure();
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;

  bool happened() const;
};

// Calls `run` with its first allocation failing, then its second, and so on until a run needs
// fewer. After each, with memory back to normal, calls check(result of run, whether one failed).
template <typename Run, typename Check>
void failEachAllocation(Run run, Check check) {
  bool failed = true;
  for (int64_t successes = 0; failed; ++successes) {
    auto result = [&] {
      const AllocationFailure failure(successes);
      auto outcome = run();
      failed = failure.happened();
      return outcome;
    }();
    check(result, failed);
  }
}

}  // namespace tessaro::test
