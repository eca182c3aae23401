// How running out of memory becomes a status.
#pragma once

#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace tessaro {

// Runs `body` and returns its result, or `outOfMemory` when one of its allocations fails. Every
// exported function that allocates does its work inside one such guard.
template <typename Body, typename Result = std::invoke_result_t<Body>>
Result guarded(std::type_identity_t<Result> outOfMemory, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
    return outOfMemory;
  } catch (const std::length_error&) {
    return outOfMemory;
  }
}

// Runs a step that can fail only for want of memory, and tells whether it got through.
template <typename Step>
bool tryAllocating(Step&& step) noexcept {
  return guarded(false, [&] {
    std::forward<Step>(step)();
    return true;
  });
}

// A new T, or null when memory runs out: for objects whose failed allocation has a message or a
// status of its own.
template <typename T, typename... Args>
std::unique_ptr<T> make(Args&&... args) noexcept {
  return guarded(nullptr, [&] { return std::make_unique<T>(std::forward<Args>(args)...); });
}

// `count` zeroed items, or null when memory runs out: for the arrays of exported records.
template <typename T>
std::unique_ptr<T[]> makeArray(size_t count) noexcept {
  return guarded(nullptr, [&] { return std::make_unique<T[]>(count); });
}

}  // namespace tessaro
