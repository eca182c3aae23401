// The device's log call, written to standard error.
#include <android/log.h>

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace {

// Room for 2047 characters and the closing zero; vsnprintf cuts a longer message there.
constexpr size_t kMessageCapacity = 2048;

}  // namespace

int __android_log_print(int /*priority*/, const char* tag, const char* format, ...) {
  char message[kMessageCapacity] = "";
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  // Looks at the text after any cut, so a message that lost its own newline still ends its line.
  const char* lineEnd = std::string_view(message).ends_with('\n') ? "" : "\n";
  return std::fprintf(stderr, "%s: %s%s", tag, message, lineEnd);
}
