/*
 * Gathers the training data from a folder and splits it into learning and held-out examples. Faces
 * are cut from sheets of tiles that an index names, and backgrounds are decoded from a tar archive
 * that a table describes. The split goes by row order alone, so reordering a table changes which
 * examples are held out.
 */
#include "faces/DataFolder.h"

#include <stdexcept>

#include "faces/Jpeg.h"

namespace tessaro::faces {
namespace {

constexpr int32_t kTilesPerRow = 32;
constexpr size_t kFacesPerHeldOut = 20;
constexpr size_t kBackgroundsPerHeldOut = 8;

void readFaces(const Path& folder, TrainingData& data) {
  std::map<std::string, GrayPicture> sheets;
  size_t count = 0;
  for (const TableRow& row : readTable(folder / "index.tsv")) {
    GrayPicture& sheet = sheets[row.at("sheet")];
    if (sheet.pixels.empty()) sheet = decodeJpeg(readBytes(folder / row.at("sheet")));
    const int32_t tile = std::stoi(row.at("tile"));
    // The crop does not check its bounds, so the tile must be proved whole here. Tile 70 is column
    // 6 of row 2, which takes a sheet at least 7 tiles wide and 3 high.
    if (tile < 0 || tile / kTilesPerRow >= sheet.height / kTileSide ||
        tile % kTilesPerRow >= sheet.width / kTileSide) {
      throw std::runtime_error(row.at("sheet") + " has no tile " + row.at("tile"));
    }
    Examples& examples = ++count % kFacesPerHeldOut == 0 ? data.heldOut : data.learning;
    examples.faces.push_back({sheet.cropped(tile % kTilesPerRow * kTileSide,
                                            tile / kTilesPerRow * kTileSide, kTileSide, kTileSide),
                              std::stoi(row.at("yaw"))});
  }
}

void readBackgrounds(const Path& folder, TrainingData& data) {
  const Bytes archive = readBytes(folder / "negatives.tar");
  const std::map<std::string, ByteSpan> members = listArchive(archive);
  size_t count = 0;
  for (const TableRow& row : readTable(folder / "negatives.tsv")) {
    // Their terms might pass on to the dictionary.
    if (row.at("licence").find("-SA") != std::string::npos) continue;
    const auto member = members.find(row.at("file"));
    if (member == members.end()) throw std::runtime_error("the archive lacks " + row.at("file"));
    // Counting comes after the licence check, so passed-over pictures do not disturb the rhythm of
    // one in 8.
    Examples& examples = ++count % kBackgroundsPerHeldOut == 0 ? data.heldOut : data.learning;
    examples.backgrounds.push_back(decodeJpeg(member->second));
  }
}

}  // namespace

TrainingData readDataFolder(const Path& folder) {
  TrainingData data;
  readFaces(folder / "positives", data);
  readBackgrounds(folder, data);
  // Fewer than 20 faces or 8 usable backgrounds leave nothing held out and end here.
  if (data.heldOut.faces.empty() || data.heldOut.backgrounds.empty()) {
    throw std::runtime_error("too few pictures in " + folder.string());
  }
  return data;
}

}  // namespace tessaro::faces
