// The kinds of file that the data comes in. Every function throws std::runtime_error on failure.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/ByteWriter.h"

namespace tessaro::faces {

using Path = std::filesystem::path;

Bytes readBytes(const Path& path);
void writeBytes(const Path& path, ByteSpan bytes);

// The rows of a tab-separated table, each by the column names of its header line.
using TableRow = std::map<std::string, std::string>;
std::vector<TableRow> readTable(const Path& path);

// The members of a tar archive by name. They point into `archive`.
std::map<std::string, ByteSpan> listArchive(ByteSpan archive);

}  // namespace tessaro::faces
