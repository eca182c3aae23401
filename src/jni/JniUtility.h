// The exceptions and the log of the bridge.
#pragma once

#include <android/log.h>
#include <jni.h>

#include "tessaro/jni/Bridge.h"

// Logs a printf-style error under the `kLogTag` that is in scope.
#define BRIDGE_ERROR(...) __android_log_print(ANDROID_LOG_ERROR, kLogTag, __VA_ARGS__)

namespace slideshow {

inline constexpr char kIllegalArgumentException[] = "java/lang/IllegalArgumentException";
inline constexpr char kIllegalStateException[] = "java/lang/IllegalStateException";
inline constexpr char kRuntimeException[] = "java/lang/RuntimeException";

inline void throwOutOfMemory(JNIEnv* env) {
  jniThrowException(env, kRuntimeException, "Out of memory");
}

// A row of a native table. Some VMs declare its texts without const, though none writes to them.
template <typename Function>
JNINativeMethod nativeMethod(const char* name, const char* signature, Function* function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace slideshow
