/*
 * Reads and writes whole files, and takes apart the two container formats of the data. Tables
 * become one map per row, keyed by the header line. An archive is walked header by header without
 * copying, so its bytes must outlive the list of members.
 */
#include "faces/DataFiles.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "base/File.h"

namespace tessaro::faces {
namespace {

constexpr size_t kTarBlock = 512;
constexpr size_t kTarNameLength = 100;
constexpr size_t kTarSizeOffset = 124;
constexpr size_t kTarSizeLength = 12;
constexpr int kOctal = 8;

std::ifstream openForReading(const Path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return file;
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// Stops at the first zero byte or at the end of the field, so a name that fills all its 100 bytes
// needs no terminator.
std::string textOf(ByteSpan field) { return {field.begin(), std::ranges::find(field, 0)}; }

}  // namespace

Bytes readBytes(const Path& path) {
  std::ifstream file = openForReading(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

void writeBytes(const Path& path, ByteSpan bytes) {
  File file = openFile(path.c_str(), "wb");
  if (file) std::fwrite(bytes.data(), 1, bytes.size(), file.get());
  // Buffered bytes can fail as late as the close, so its result decides too.
  if (!file || !closeWrittenFile(std::move(file))) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

std::vector<TableRow> readTable(const Path& path) {
  std::ifstream file = openForReading(path);
  std::string line;
  std::getline(file, line);
  const std::vector<std::string> columns = fieldsOf(line);
  std::vector<TableRow> rows;
  while (std::getline(file, line)) {
    std::vector<std::string> fields = fieldsOf(line);
    // Splitting yields no field after a trailing tab, so a row may come out short. Missing fields
    // become empty strings, and those beyond the header are dropped.
    fields.resize(columns.size());
    TableRow& row = rows.emplace_back();
    for (size_t column = 0; column < columns.size(); ++column) {
      row[columns[column]] = fields[column];
    }
  }
  return rows;
}

std::map<std::string, ByteSpan> listArchive(ByteSpan archive) {
  std::map<std::string, ByteSpan> members;
  ByteReader in(archive);
  while (in.holds(kTarBlock)) {
    const ByteSpan header = in.bytes(kTarBlock);
    const std::string name = textOf(header.first(kTarNameLength));
    if (name.empty()) return members;
    const uint64_t size =
        std::stoull(textOf(header.subspan(kTarSizeOffset, kTarSizeLength)), nullptr, kOctal);
    members[name] = in.bytes(size);
    // Contents are padded to whole blocks. A member of 700 bytes leaves 188 in its second block,
    // so 324 are skipped; the outer remainder makes that 0 for a size of 1024.
    in.skip((kTarBlock - size % kTarBlock) % kTarBlock);
  }
  throw std::runtime_error("the archive ends early");
}

}  // namespace tessaro::faces
