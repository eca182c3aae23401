/*
 * Looks up a song's container and its track details in a configured folder of local files. Both
 * lookups take the same mutex, open their file through one helper that checks the configuration on
 * each call, and read within a size limit. Results are built in local variables and handed over on
 * success. Initialize has to create the mutex before the first lookup.
 */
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
  // Only the value 1 switches the folder on; an absent setting reads as -1 and leaves it off.
  if (DaxConfig::GetValueInt(kModuleName, kSection, "UseDummyMusic", -1) != 1) {
    DAX_ERROR("error. not supported.");
    return nullptr;
  }
  const std::string folder = DaxConfig::GetValueString(kModuleName, kSection, "DummyMusicDir", "");
  // An empty folder name has to stop here, or the path would become "/" and the file name, at the
  // root of the file system.
  return folder.empty() ? nullptr : openFile((folder + '/' + name).c_str(), mode);
}

// The size of a container is passed on as uint32_t, as in DaxMetadata::setMetadata, so raising the
// limit past that range must not compile.
static_assert(DaxMusicAccessor::kMaxZelkaSize <= UINT32_MAX, "a container counts in 32 bits");

}  // namespace

int DaxMusicAccessor::Initialize() {
  // A repeated call keeps the mutex that exists, which another thread may be holding.
  return folderMutex.exists() ? kStatusOk : folderMutex.Create();
}

void DaxMusicAccessor::Finalize() { folderMutex.Delete(); }

int DaxMusicAccessor::GetZelka(const char* musicId, Bytes* container) {
  if (!musicId || !container) return kStatusFailed;
  // The id becomes part of a path, so an id such as "a/b" would name a file in another folder.
  if (std::strpbrk(musicId, "/\\")) return kStatusFailed;

  return guarded(kStatusOutOfMemory, [&] {
    const DaxLock lock(folderMutex);
    const File file = openInFolder(std::string(musicId) + ".zelka", "rb");
    if (!file) return kStatusFailed;
    // A file without a length, such as a pipe or a character device, is refused as an empty one.
    const long length = lengthOfFile(file.get());
    // The comparison is between a signed and an unsigned type; std::cmp_greater compares the
    // values themselves, without converting the sign away.
    if (length <= 0 || std::cmp_greater(length, kMaxZelkaSize)) return kStatusFailed;
    Bytes bytes(static_cast<size_t>(length));
    // A short read counts as a failure, and the caller's container is still untouched because the
    // bytes are local until the move.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
      return kStatusFailed;
    }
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

    // Reads a line of the list within its bound; none is left once it would cross the bound.
    std::string line;
    size_t taken = 0;
    const auto nextLine = [&] {
      const int length = DaxConfig::ReadLine(file.get(), line, kMaxListSize - taken, taken);
      // The check on taken also protects the next call, where kMaxListSize - taken would wrap
      // around to a huge limit.
      return length >= 0 && taken <= kMaxListSize;
    };
    if (!nextLine()) return kStatusFailed;  // the heading
    while (nextLine()) {
      // Made anew for each line because parseLine appends to what is there.
      std::vector<std::string> fields;
      parseLine(line, fields);
      // A line with an empty start, "7,Song,Singer,Album,", has four fields and is skipped. Of
      // several lines with the same id, the first complete one wins.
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
    // Without a further comma find returns npos, and the minimum turns that into the end of the
    // line.
    const size_t end = std::min(line.find(',', start), line.size());
    fields.push_back(line.substr(start, end - start));
    // Steps over the comma. "a,,b" gives "a", an empty field and "b", while "a," ends the loop
    // after "a" because start has reached the size.
    start = end + 1;
  }
}

}  // namespace tessaro
