#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/common/DaxConfig.h"
#include "engine/common/DaxMutex.h"

// Log one printf-style message under the `kLogTag` that is in scope. The arguments are evaluated
// only when the message is going to be written. No line feed is added.
#define DAX_PRINT(...) DAX_LOG(::tessaro::DAXLOG_LEVEL::Print, __VA_ARGS__)
#define DAX_WARN(...) DAX_LOG(::tessaro::DAXLOG_LEVEL::Warn, __VA_ARGS__)
#define DAX_ERROR(...) DAX_LOG(::tessaro::DAXLOG_LEVEL::Error, __VA_ARGS__)

// An error that begins with its own source position, as "file(line): ".
#define DAX_ERROR_AT(...) DAX_POSITIONED_ERROR(__VA_ARGS__, "")

// The closing empty string gives "..." an argument even when the message has none.
#define DAX_POSITIONED_ERROR(format, ...) \
  DAX_ERROR("%s(%d): " format "%s", __FILE__, __LINE__, __VA_ARGS__)

// An error written whatever the levels say, for a failure before they are read. With the store
// empty, its defaults send it to standard output.
#define DAX_ERROR_UNLEVELLED(...)                                             \
  ::tessaro::DaxLog::Log(__FILE__, __LINE__, ::tessaro::kModuleName, kLogTag, \
                         ::tessaro::DAXLOG_LEVEL::Error, __VA_ARGS__)

#define DAX_LOG(level, ...)                                                              \
  do {                                                                                   \
    if (::tessaro::DaxLog::ShouldDisplay(::tessaro::kModuleName, kLogTag, level))        \
      ::tessaro::DaxLog::Log(__FILE__, __LINE__, ::tessaro::kModuleName, kLogTag, level, \
                             __VA_ARGS__);                                               \
  } while (false)

namespace tessaro {

enum class DAXLOG_LEVEL : int32_t { Print = 1, Warn = 2, Error = 3 };

// The process-wide logger. The section "Log" of a module's configuration group says where messages
// go ("UsePrintf", "UseFile", "LogFile") and from which level on each tag speaks ("Level.<tag>"); a
// tag without a level is silent.
//
// ShouldDisplay and Log are thread-safe and never throw: a message that there is no memory for is
// dropped. Start and Stop must not overlap with any other call.
class DaxLog {
 public:
  DaxLog() = delete;

  // A counted pair. Start reads the module's levels from the configuration; the last Stop forgets
  // the levels of all modules.
  static int Start(const char* module);
  static int Stop();

  static bool ShouldDisplay(const char* module, const char* tag, DAXLOG_LEVEL level) noexcept;

  // Writes the first 511 characters of the message, whatever the tag's level. `file` and `tag` may
  // be null.
  [[gnu::format(printf, 6, 7)]] static void Log(const char* file, unsigned int line,
                                                const char* module, const char* tag,
                                                DAXLOG_LEVEL level, const char* format,
                                                ...) noexcept;

  static bool isUsePrintf(const char* module);
  static bool isUseFile(const char* module);

 private:
  static inline std::map<std::string, DAXLOG_LEVEL> s_mapLogLevel;  // by "module.tag"
  static inline DaxMutex s_mutexLog;
  static inline uint32_t s_nRefCount = 0;
};

}  // namespace tessaro
