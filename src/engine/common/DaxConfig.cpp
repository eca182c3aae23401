/*
 * Reads a configuration file into two process-wide maps, one for strings and one for integers, and
 * answers lookups from them. LoadConfig takes the file line by line: ReadLine fetches a line,
 * ParseLine updates the current group and section or yields a key with its raw value, and store
 * picks the map by the quotes. Entries are filed under a joined "group:section:key", which the
 * lookups build in the same way. One mutex guards both maps, and Initialize must have created it
 * first.
 */
#include "engine/common/DaxConfig.h"

#include <optional>
#include <string_view>

#include "base/File.h"
#include "base/Numeric.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

constexpr char kSeparator = ':';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8

std::string fullKeyOf(const std::string& group, const std::string& section,
                      const std::string& key) {
  return group + kSeparator + section + kSeparator + key;
}

// What lies between an `open` that begins the text and the last `close` after it.
std::optional<std::string> enclosedBy(char open, char close, const std::string& text) {
  // Searching from the end keeps inner marks: "a"b" in quotes at both ends gives a"b. A single
  // quote mark is its own last one, at position 0, and encloses nothing, while two in a row
  // enclose an empty text.
  const size_t end = text.rfind(close);
  if (!text.starts_with(open) || end == std::string::npos || end == 0) return std::nullopt;
  return text.substr(1, end - 1);
}

template <typename Map>
void appendKeys(const Map& entries, const std::string& prefix, std::vector<std::string>& names) {
  for (const auto& [fullKey, value] : entries) {
    // With the prefix "G:S:", the entry "G:S:Name" has its last separator at 3, so the name starts
    // at 4, the prefix's size. A key that itself contains a separator starts later and is not
    // listed.
    const size_t nameStart = fullKey.rfind(kSeparator) + 1;
    if (nameStart == prefix.size() && nameStart < fullKey.size() && fullKey.starts_with(prefix)) {
      names.push_back(fullKey.substr(nameStart));
    }
  }
}

}  // namespace

int DaxConfig::Initialize() {
  if (s_nRefCount == 0) {
    // A failed Create leaves the count at 0, so the next Initialize tries again.
    if (const int status = s_mutexValue.Create()) return status;
  }
  ++s_nRefCount;
  return kStatusOk;
}

int DaxConfig::Finalize() {
  if (s_nRefCount > 0 && --s_nRefCount == 0) s_mutexValue.Delete();
  return kStatusOk;
}

int DaxConfig::LoadConfig(const std::string& path, bool* oversized) {
  const DaxLock lock(s_mutexValue);
  // Clearing comes before opening, so a file that cannot be opened leaves no old entries behind.
  // This locks the mutex a second time on the same thread, which the mutex has to permit.
  UnloadConfig();
  const File file = openFile(path.c_str(), "r");
  if (!file) return kStatusFileNotOpened;

  // Group and section carry over from line to line. A new group line does not reset the section.
  std::string line, group, section;
  size_t taken = 0;
  for (bool firstLine = true;; firstLine = false) {
    const int length = ReadLine(file.get(), line, kMaxLineLength, taken);
    // Tested before the end of the file, so that a last piece that exceeds the limit is still
    // reported.
    if (length == kLineTooLong || taken > kMaxFileSize) {
      UnloadConfig();
      // Only ever set to true here, so the caller must initialise it.
      if (oversized) *oversized = true;
      return kStatusFileNotOpened;
    }
    if (length < 0) return kStatusOk;
    // Some editors begin a UTF-8 file with a mark that would hide the group line behind it.
    if (firstLine && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    std::string key, value;
    ParseLine(line, group, section, key, value);
    // The value is still raw at this point: Name= is dropped, but Name="" has two quote marks and
    // is stored as an empty string.
    if (group.empty() || section.empty() || key.empty() || value.empty()) continue;
    store(fullKeyOf(group, section, key), value);
  }
}

int DaxConfig::UnloadConfig() {
  const DaxLock lock(s_mutexValue);
  s_mapValueString.clear();
  s_mapValueInt.clear();
  return kStatusOk;
}

int DaxConfig::GetValueInt(const std::string& group, const std::string& section,
                           const std::string& key, int defaultValue) {
  const DaxLock lock(s_mutexValue);
  const auto entry = s_mapValueInt.find(fullKeyOf(group, section, key));
  return entry == s_mapValueInt.end() ? defaultValue : entry->second;
}

std::string DaxConfig::GetValueString(const std::string& group, const std::string& section,
                                      const std::string& key, const std::string& defaultValue) {
  const DaxLock lock(s_mutexValue);
  const auto entry = s_mapValueString.find(fullKeyOf(group, section, key));
  return entry == s_mapValueString.end() ? defaultValue : entry->second;
}

uint32_t DaxConfig::GetEntryList(const std::string& group, const std::string& section,
                                 std::vector<std::string>& names) {
  const DaxLock lock(s_mutexValue);
  const std::string prefix = fullKeyOf(group, section, "");
  // A key that the file gives once with quotes and once without is in both maps, and so appears
  // twice in `names`.
  appendKeys(s_mapValueString, prefix, names);
  appendKeys(s_mapValueInt, prefix, names);
  return static_cast<uint32_t>(names.size());
}

int DaxConfig::ReadLine(FILE* file, std::string& line) {
  size_t taken = 0;
  // No line reaches npos bytes, so this form has no limit.
  return ReadLine(file, line, std::string::npos, taken);
}

int DaxConfig::ReadLine(FILE* file, std::string& line, size_t maxLength, size_t& taken) {
  line.clear();
  for (int byte = std::fgetc(file); byte != '\n'; byte = std::fgetc(file)) {
    if (byte == EOF) return -1;
    // Tested before the byte is added, so with a limit of 3, "abc" passes and "abcd" does not. A
    // carriage return counts too, as it is removed only later.
    if (line.size() == maxLength) return kLineTooLong;
    ++taken;
    line.push_back(static_cast<char>(byte));
  }
  ++taken;
  if (line.ends_with('\r')) line.pop_back();
  return static_cast<int>(line.size());
}

void DaxConfig::ParseLine(const std::string& line, std::string& group, std::string& section,
                          std::string& key, std::string& value) {
  if (line.starts_with('#')) return;
  if (const auto groupName = enclosedBy('{', '}', line)) {
    group = *groupName;
  } else if (const auto sectionName = enclosedBy('[', ']', line)) {
    // A bracketed line is taken as a heading even if it contains an equals sign, since this test
    // comes first.
    section = *sectionName;
  } else if (const size_t equals = line.find('='); equals != std::string::npos) {
    // Splits at the first equals sign, so the value may contain more of them.
    key = line.substr(0, equals);
    value = line.substr(equals + 1);
  }
}

void DaxConfig::store(const std::string& fullKey, const std::string& rawValue) {
  if (const auto text = enclosedBy('"', '"', rawValue)) {
    s_mapValueString.try_emplace(fullKey, *text);
  } else {
    s_mapValueInt.try_emplace(fullKey, leadingInteger(rawValue.c_str()));
  }
}

}  // namespace tessaro
