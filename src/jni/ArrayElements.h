#pragma once

#include <jni.h>

#include <memory>
#include <optional>

namespace slideshow {

// Lends the elements of a Java array to `read` and returns its verdict, or nothing when the VM
// cannot supply them. `read` must not call into the VM or wait for a Java thread.
//
// The array is pinned, which can hold up the collector meanwhile. The alternative is a copy, and
// copying a 12-megapixel photo takes longer than analysing it.
template <typename Element, typename Read>
std::optional<bool> lendElements(JNIEnv* env, jarray array, Read read) {
  const auto unpin = [&](Element* pinned) {
    env->ReleasePrimitiveArrayCritical(array, pinned, JNI_ABORT);
  };
  const std::unique_ptr<Element, decltype(unpin)> elements(
      static_cast<Element*>(env->GetPrimitiveArrayCritical(array, nullptr)), unpin);
  if (!elements) return std::nullopt;
  return read(elements.get());
}

}  // namespace slideshow
