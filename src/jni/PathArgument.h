#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "jni/JavaString.h"
#include "jni/JniUtility.h"

namespace slideshow {

inline constexpr char kNullConfigPath[] = "Invalid argument : jovPath is NULL.";
inline constexpr char kNullRecipePath[] = "Invalid argument : recipeFilePath is NULL.";

// The path that a setter was given. For null it throws `nullMessage` to Java and gives nothing.
inline std::optional<std::string> pathArgument(JNIEnv* env, jstring path, const char* nullMessage) {
  if (!path) jniThrowException(env, kIllegalArgumentException, nullMessage);
  return toUtf8(env, path);
}

}  // namespace slideshow
