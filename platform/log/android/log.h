// The one call of the device's log that the bridge makes, for toolchains without that log's header.
#pragma once

inline constexpr int ANDROID_LOG_ERROR = 6;

// Unless the build is given a log library, writes "tag: message" to standard error as one line.
extern "C" [[gnu::format(printf, 3, 4)]] int __android_log_print(int priority, const char* tag,
                                                                 const char* format, ...);
