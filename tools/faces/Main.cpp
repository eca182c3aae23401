// Trains the face detector's dictionary and tries it on photos. See docs/face-dictionary.md.

#include <cstdio>
#include <ctime>
#include <exception>
#include <span>
#include <string>

#include "faces/DataFolder.h"
#include "faces/FaceFinder.h"
#include "faces/Jpeg.h"
#include "faces/Measurement.h"
#include "faces/Training.h"

namespace tessaro::faces {
namespace {

using Arguments = std::span<const std::string>;
using kvintcore_VA::KD07_R2T_Z5;

constexpr int kUsageError = 2;
constexpr char kUsage[] =
    "Usage: face_dictionary train DATA-FOLDER DICTIONARY SEED THREADS\n"
    "       face_dictionary detect FILE...\n"
    "       face_dictionary measure PHOTO-FOLDER [DICTIONARY]\n";

// Both numbers are parsed first, so a malformed one throws before the data folder is read. The
// dictionary is written only after training has returned.
int trainCommand(Arguments arguments) {
  const uint64_t seed = std::stoull(arguments[2]);
  // Zero or a negative count becomes one thread.
  const size_t threads = std::max(std::stoi(arguments[3]), 1);
  const TrainingData data = readDataFolder(arguments[0]);
  writeBytes(arguments[1], dictionaryFileOf(train(data, Effort{}, seed, threads)));
  return EXIT_SUCCESS;
}

// A file that cannot be read does not stop the others.
int detectCommand(Arguments files) {
  FaceFinder finder(KD07_R2T_Z5);
  int status = EXIT_SUCCESS;
  for (const std::string& file : files) {
    try {
      for (const auto& face : finder.find(decodeJpeg(readBytes(file)))) {
        // A score equal to scoreScale prints as 1.000.
        std::printf("%s\t%.0f\t%.0f\t%.0f\t%.0f\t%.3f\n", file.c_str(), face.x, face.y, face.width,
                    face.height, static_cast<double>(face.score) / KD07_R2T_Z5.scoreScale);
      }
    } catch (const std::exception& error) {
      std::fprintf(stderr, "face_dictionary: %s: %s\n", file.c_str(), error.what());
      status = EXIT_FAILURE;
    }
  }
  return status;
}

// Groups the rows by photo: a file named in three rows gives one entry with three faces. A photo
// without a row does not appear here and so is not measured.
std::map<std::string, std::vector<MarkedFace>> readMarkedFaces(const Path& table) {
  std::map<std::string, std::vector<MarkedFace>> photos;
  for (const TableRow& row : readTable(table)) {
    // A coordinate that is not a number makes std::stof throw, which ends the command. Only the
    // exact text "1" marks a face as ignored.
    photos[row.at("file")].push_back({std::stof(row.at("x")), std::stof(row.at("y")),
                                      std::stof(row.at("w")), std::stof(row.at("h")),
                                      row.at("ignore") == "1"});
  }
  return photos;
}

int measureCommand(Arguments arguments) {
  const Path folder = arguments[0];
  FaceFinder finder(KD07_R2T_Z5);
  // Without a second argument the finder keeps KD07_R2T_Z5. With one, that file has to load before
  // any photo is read.
  if (arguments.size() > 1 && !finder.detector().LoadData(arguments[1].c_str())) {
    return EXIT_FAILURE;
  }
  const auto photos = readMarkedFaces(folder / "boxes.tsv");
  Tally tally;
  std::clock_t ticks = 0;
  for (const auto& [file, marked] : photos) {
    const GrayPicture photo = decodeJpeg(readBytes(folder / file));
    // By the C standard this counts processor time, not elapsed time. Reading and decoding come
    // before it, so the figure covers the search alone.
    const std::clock_t start = std::clock();
    const FaceFinder::Faces found = finder.find(photo);
    ticks += std::clock() - start;
    tally.add(found, marked);
  }
  const auto count = static_cast<double>(photos.size());
  // Recall divides sums over all photos, so a photo with many faces weighs more. At a million
  // ticks a second, 500,000 ticks over ten photos print as 50.0 ms.
  std::printf("recall %.3f (%zu of %zu), %.2f false positives and %.1f ms a photo\n",
              static_cast<double>(tally.hits) / static_cast<double>(tally.faces), tally.hits,
              tally.faces, static_cast<double>(tally.falsePositives) / count,
              1000 * static_cast<double>(ticks) / CLOCKS_PER_SEC / count);
  return EXIT_SUCCESS;
}

// A known command with a wrong number of arguments ends at the usage text, as an unknown one does.
// The commands index their arguments without checking, so they rely on the counts tested here.
int run(const std::string& command, Arguments arguments) {
  const size_t count = arguments.size();
  if (command == "train" && count == 4) return trainCommand(arguments);
  if (command == "detect" && count >= 1) return detectCommand(arguments);
  if (command == "measure" && (count == 1 || count == 2)) return measureCommand(arguments);
  std::fputs(kUsage, stderr);
  return kUsageError;
}

}  // namespace
}  // namespace tessaro::faces

int main(int argc, char** argv) {
  try {
    // Leaves out the program's name and the command. With an argc of 1 both ends are argv + 1,
    // which gives an empty list.
    const std::vector<std::string> arguments(argv + std::min(argc, 2), argv + argc);
    return tessaro::faces::run(argc > 1 ? argv[1] : "", arguments);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "face_dictionary: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
