/*
 * Opens, queries and closes a C stream held by an owning handle; Close empties the handle first,
 * so closing again returns false.
 */
#include "imagecore/face/SBinaryFile.h"

namespace kvintcore_VA {

bool SFile::Open(const char* path, const char* mode) {
  file_ = tessaro::openFile(path, mode);
  return IsOpened();
}

bool SFile::Eof() const { return !IsOpened() || std::feof(stream()) != 0; }

bool SFile::GetError() const { return !IsOpened() || std::ferror(stream()) != 0; }

bool SFile::Close() { return IsOpened() && std::fclose(file_.release()) == 0; }

}  // namespace kvintcore_VA
