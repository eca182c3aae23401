// The one call of the device's log that the bridge makes, for machines without that log.
#pragma once

inline constexpr int ANDROID_LOG_ERROR = 6;

// Writes "tag: message" to standard error as one line.
[[gnu::format(printf, 3, 4)]] int __android_log_print(int priority, const char* tag,
                                                      const char* format, ...);
