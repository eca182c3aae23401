// Java strings to and from real UTF-8. JNI's own "modified UTF-8" splits a character beyond U+FFFF
// into two surrogates, which neither an XML parser nor the file system understands.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace slideshow {

// Nothing for a null string. A lone surrogate, U+0000, U+FFFE and U+FFFF become U+FFFD.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text);

// A new local reference, or null with an exception pending. `utf8` is text that toUtf8 made.
jstring toJavaString(JNIEnv* env, std::string_view utf8);

}  // namespace slideshow
