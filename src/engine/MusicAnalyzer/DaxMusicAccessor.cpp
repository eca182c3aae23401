#include "engine/MusicAnalyzer/DaxMusicAccessor.h"

#include <cstring>
#include <utility>

#include "base/Allocation.h"
#include "base/File.h"
#include "base/Numeric.h"
#include "engine/common/DaxLog.h"
#include "engine/common/DaxMutex.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxMusicAccessor";
constexpr char kSection[] = "DaxMusicAccessor";

constexpr int32_t kTrackDuration = 30000;

enum Column : size_t { kId, kTitle, kArtist, kAlbum, kStart, kColumnCount };

DaxMutex folderMutex;

// Null when the folder is switched off or has no such file.
File openInFolder(const std::string& name, const char* mode) {
  if (DaxConfig::GetValueInt(kModuleName, kSection, "UseDummyMusic", -1) != 1) {
    DAX_ERROR("error. not supported.");
    return nullptr;
  }
  const std::string folder = DaxConfig::GetValueString(kModuleName, kSection, "DummyMusicDir", "");
  return folder.empty() ? nullptr : openFile((folder + '/' + name).c_str(), mode);
}

// Empty when the file cannot be read or is too large for a container.
Bytes readWhole(FILE* file) {
  const long size = lengthOfFile(file);
  if (size <= 0 || !std::in_range<uint32_t>(size)) return {};
  Bytes bytes(static_cast<size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return {};
  return bytes;
}

}  // namespace

int DaxMusicAccessor::Initialize() {
  return folderMutex.exists() ? kStatusOk : folderMutex.Create();
}

void DaxMusicAccessor::Finalize() { folderMutex.Delete(); }

int DaxMusicAccessor::GetZelka(const char* musicId, Bytes* container) {
  if (!musicId || !container) return kStatusFailed;
  if (std::strpbrk(musicId, "/\\")) return kStatusFailed;

  return guarded(kStatusOutOfMemory, [&] {
    const DaxLock lock(folderMutex);
    const File file = openInFolder(std::string(musicId) + ".zelka", "rb");
    Bytes bytes = file ? readWhole(file.get()) : Bytes();
    if (bytes.empty()) return kStatusFailed;
    *container = std::move(bytes);
    return kStatusOk;
  });
}

int DaxMusicAccessor::GetTrackInfo(const char* musicId, _track_info_t* track) {
  if (!musicId || !track) return kStatusFailed;

  return guarded(kStatusOutOfMemory, [&] {
    const DaxLock lock(folderMutex);
    const File file = openInFolder("list.csv", "r");
    if (!file) return kStatusFailed;

    std::string line;
    readLine(file.get(), line);  // the heading
    while (readLine(file.get(), line) >= 0) {
      std::vector<std::string> fields;
      parseLine(line, fields);
      if (fields.size() < kColumnCount || fields[kId] != musicId) continue;
      *track = {fields[kTitle], fields[kArtist], fields[kAlbum],
                leadingInteger(fields[kStart].c_str()), kTrackDuration};
      return kStatusOk;
    }
    return kStatusFailed;
  });
}

int DaxMusicAccessor::readLine(FILE* file, std::string& line) {
  return DaxConfig::ReadLine(file, line);
}

void DaxMusicAccessor::parseLine(const std::string& line, std::vector<std::string>& fields) {
  for (size_t start = 0; start < line.size();) {
    const size_t end = std::min(line.find(',', start), line.size());
    fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace tessaro
