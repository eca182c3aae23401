#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/common/DaxMutex.h"

namespace tessaro {

// The engine's name: the group of its configuration keys and the module of its log messages.
inline constexpr char kModuleName[] = "Tessaro";

// The process-wide configuration store, read from a file of this form:
//
//   {Group}
//   [Section]
//   # A quoted value is a string and any other an integer. Nothing is trimmed.
//   Name="text"
//   Number=12
//
// A lookup sees only entries of its own type, and the first entry of a key wins. A UTF-8 byte-order
// mark at the start of the file is skipped, and counts towards the limits below. Between Initialize
// and Finalize, which must not overlap with any other call, the store is thread-safe.
class DaxConfig {
 public:
  DaxConfig() = delete;

  // What a configuration may hold, far beyond any real one (a few dozen lines, each under a few
  // hundred bytes, the longest a path). They keep a file that never ends, such as a device or one
  // endless line, from taking all memory and time.
  static constexpr size_t kMaxLineLength = 64 * 1024;  // bytes before a line feed
  static constexpr size_t kMaxFileSize = 1024 * 1024;  // bytes in all

  // A counted pair that manages the mutex and leaves the entries alone.
  static int Initialize();
  static int Finalize();

  // Replaces the entries by those of the file. kStatusFileNotOpened leaves the store empty: the
  // file cannot be opened, or it holds more than the limits above, which sets `*oversized`.
  static int LoadConfig(const std::string& path, bool* oversized = nullptr);
  static int UnloadConfig();

  static int GetValueInt(const std::string& group, const std::string& section,
                         const std::string& key, int defaultValue);
  static std::string GetValueString(const std::string& group, const std::string& section,
                                    const std::string& key, const std::string& defaultValue);

  // Appends the keys of a section to `names`, strings before integers, and returns its new size.
  static uint32_t GetEntryList(const std::string& group, const std::string& section,
                               std::vector<std::string>& names);

  // The length of the next line without its line end, or -1 when no complete line is left.
  static int ReadLine(FILE* file, std::string& line);

  // ReadLine, adding the bytes that it takes, line feed included, to `taken`, or kLineTooLong when
  // more than `maxLength` bytes come before a line feed.
  static int ReadLine(FILE* file, std::string& line, size_t maxLength, size_t& taken);
  static constexpr int kLineTooLong = -2;

  // Sets what the line gives: the group, the section, the key with its raw value, or nothing.
  static void ParseLine(const std::string& line, std::string& group, std::string& section,
                        std::string& key, std::string& value);

 private:
  static void store(const std::string& fullKey, const std::string& rawValue);

  static inline std::map<std::string, std::string> s_mapValueString;
  static inline std::map<std::string, int> s_mapValueInt;
  static inline DaxMutex s_mutexValue;
  static inline uint32_t s_nRefCount = 0;
};

}  // namespace tessaro
