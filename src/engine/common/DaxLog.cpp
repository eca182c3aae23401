/*
 * Writes log messages to standard output, to a file or to both, as the configuration says. Start
 * copies the level of each tag into a map, so the configuration must be loaded before it, and a
 * later change of levels has no effect on tags already there. The logging macros ask ShouldDisplay
 * first and then call Log, which itself ignores levels. The destinations are looked up anew for
 * each message, so a reloaded configuration redirects output at once.
 */
#include "engine/common/DaxLog.h"

#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string_view>

#include "base/Allocation.h"
#include "base/File.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

constexpr char kSection[] = "Log";
constexpr std::string_view kLevelKeyPrefix = "Level.";
constexpr size_t kMessageCapacity = 512;
constexpr size_t kTimeCapacity = 128;

// The words must match the configured value exactly, including case. The letters mark the level in
// a message's prefix.
constexpr struct {
  DAXLOG_LEVEL level;
  std::string_view word;
  char letter;
} kLevels[] = {
    {DAXLOG_LEVEL::Print, "PRINT", 'p'},
    {DAXLOG_LEVEL::Warn, "WARN", 'w'},
    {DAXLOG_LEVEL::Error, "ERROR", 'e'},
};

char letterOf(DAXLOG_LEVEL level) {
  for (const auto& known : kLevels) {
    if (known.level == level) return known.letter;
  }
  return '?';
}

// Start and ShouldDisplay must build the same key, such as "Tessaro.Tag", or a configured tag
// stays silent.
std::string levelKey(const char* module, std::string_view tag) {
  return std::string(module).append(".").append(tag);
}

// Null for a path without a separator.
const char* baseNameOf(const char* path) {
  const char* separator = std::strrchr(path, '/');
  // Backslashes count only in a path without any slash.
  if (!separator) separator = std::strrchr(path, '\\');
  return separator ? separator + 1 : nullptr;
}

std::string prefixOf(const char* file, unsigned int line, const char* module, const char* tag,
                     DAXLOG_LEVEL level) {
  std::string prefix{'{', letterOf(level), '}'};
  if (tag) prefix.append("[").append(module).append("][").append(tag).append("]");
  if (const char* name = file ? baseNameOf(file) : nullptr) {
    prefix.append("[").append(name).append(":").append(std::to_string(line)).append("]");
  }
  return prefix;
}

std::string localTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[kTimeCapacity];
  // When strftime returns 0 the contents of the buffer are unspecified, so they must not be used.
  if (!localtime_r(&now, &local) || std::strftime(text, sizeof text, "%c", &local) == 0) {
    return "[time error]";
  }
  return text;
}

void appendToLogFile(const char* module, const std::string& text) {
  const std::string path = DaxConfig::GetValueString(module, kSection, "LogFile", "");
  if (path.empty()) return;
  // Opened anew for each message and in append mode, so earlier text is kept. If that fails, the
  // message is missing from the file without notice.
  if (const File file = openFile(path.c_str(), "a")) {
    fprintf_s(file.get(), "%s %s", localTimeText().c_str(), text.c_str());
  }
}

}  // namespace

int DaxLog::Start(const char* module) {
  if (!module) return kStatusInvalidArgument;
  if (s_nRefCount == 0) {
    if (const int status = s_mutexLog.Create()) return status;
  }
  ++s_nRefCount;

  std::vector<std::string> names;
  DaxConfig::GetEntryList(module, kSection, names);
  for (const std::string& name : names) {
    if (!name.starts_with(kLevelKeyPrefix) || name == kLevelKeyPrefix) continue;
    const std::string tag = name.substr(kLevelKeyPrefix.size());
    // An unquoted level is listed as an integer but not found as a string, so it gives an empty
    // word that matches no level.
    const std::string word = DaxConfig::GetValueString(module, kSection, name, "");
    for (const auto& known : kLevels) {
      // The first level of a tag stays, also when Start runs again for the same module.
      if (known.word == word) s_mapLogLevel.try_emplace(levelKey(module, tag), known.level);
    }
  }
  return kStatusOk;
}

int DaxLog::Stop() {
  if (s_nRefCount > 0 && --s_nRefCount == 0) {
    s_mapLogLevel.clear();
    s_mutexLog.Delete();
  }
  return kStatusOk;
}

bool DaxLog::ShouldDisplay(const char* module, const char* tag, DAXLOG_LEVEL level) noexcept {
  const DaxLock lock(s_mutexLog);
  // Answers without building a key while no tag has a level.
  if (s_mapLogLevel.empty()) return false;
  return guarded(false, [&] {
    const auto lowest = s_mapLogLevel.find(levelKey(module, tag));
    // The levels are ordered by number: a tag set to WARN (2) lets Warn and Error (3) through and
    // holds back Print (1).
    return lowest != s_mapLogLevel.end() && level >= lowest->second &&
           (isUsePrintf(module) || isUseFile(module));
  });
}

void DaxLog::Log(const char* file, unsigned int line, const char* module, const char* tag,
                 DAXLOG_LEVEL level, const char* format, ...) noexcept {
  char message[kMessageCapacity];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  if (length < 0) return;

  // Held over both outputs, so messages of different threads do not mix. The configuration's mutex
  // is taken inside this one, so code that holds that mutex must not log.
  const DaxLock lock(s_mutexLog);
  tryAllocating([&] {
    const std::string prefixed = prefixOf(file, line, module, tag, level) + ' ' + message;
    if (isUsePrintf(module)) {
      // A Print message goes to standard output bare, but to the file with its prefix. Passing it
      // through "%s" keeps percent signs in it from being read as a format.
      printf_s("%s", level == DAXLOG_LEVEL::Print ? message : prefixed.c_str());
    }
    if (isUseFile(module)) appendToLogFile(module, prefixed);
  });
}

bool DaxLog::isUsePrintf(const char* module) {
  // The value needs its quotes. UsePrintf=false without them is stored as an integer, so this
  // lookup falls back to "true" and printing stays on.
  return DaxConfig::GetValueString(module, kSection, "UsePrintf", "true") == "true";
}

bool DaxLog::isUseFile(const char* module) {
  return DaxConfig::GetValueString(module, kSection, "UseFile", "false") == "true";
}

}  // namespace tessaro
