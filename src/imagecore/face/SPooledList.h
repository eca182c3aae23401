#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kvintcore_VA {

// The room that a family of lists shares.
struct SPool {
  size_t freeNodes = 0;
};

// A list whose every entry takes one node of a pool until it is erased or the list goes.
template <typename T>
class SPooledList {
 public:
  // A list without a pool stays empty.
  explicit SPooledList(std::shared_ptr<SPool> pool = nullptr) : pool_(std::move(pool)) {}
  ~SPooledList() { clear(); }
  SPooledList(SPooledList&&) noexcept = default;
  SPooledList& operator=(SPooledList&& other) noexcept {
    pool_.swap(other.pool_);
    entries_.swap(other.entries_);
    return *this;
  }

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  T& operator[](size_t index) { return entries_[index]; }
  const T& operator[](size_t index) const { return entries_[index]; }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // Drops the entry without notice when the pool has no free node.
  void push_back(const T& entry) {
    if (!pool_ || pool_->freeNodes == 0) return;
    entries_.push_back(entry);
    --pool_->freeNodes;
  }

  void erase(size_t index) {
    entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(index));
    ++pool_->freeNodes;
  }

  // Visits the entries in order and erases each one that `keep` refuses before it visits the next.
  // `keep` may change the entry.
  template <typename Keep>
  void keepIf(Keep keep) {
    for (size_t index = 0; index < size();) {
      if (keep(entries_[index])) {
        ++index;
      } else {
        erase(index);
      }
    }
  }

  void clear() {
    if (pool_) pool_->freeNodes += size();
    entries_.clear();
  }

 private:
  std::shared_ptr<SPool> pool_;
  std::vector<T> entries_;
};

}  // namespace kvintcore_VA
