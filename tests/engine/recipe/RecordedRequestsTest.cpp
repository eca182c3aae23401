// Runs the case folders that cases/README.md describes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "support/Files.h"
#include "support/RecipeRequest.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Gives one piece more than there are separators: "a\n" splits into "a" and an empty piece, and an
// empty text into one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

// Skips empty lines, so a final line feed adds no row, but keeps empty cells, which hold the later
// columns in place.
std::vector<std::vector<std::string>> readRows(const fs::path& path) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : split(test::readFile(path), '\n')) {
    if (!line.empty()) rows.push_back(split(line, '\t'));
  }
  return rows;
}

std::map<std::string, std::string> readKeys(const fs::path& path) {
  std::map<std::string, std::string> values;
  // A repeated key keeps its last value, and a row without a second cell makes at() throw.
  for (const auto& row : readRows(path)) values[row.at(0)] = row.at(1);
  return values;
}

// A dash stands for no bytes at all; any other name is a file in the case folder.
Bytes readBytes(const fs::path& folder, const std::string& name) {
  return name == "-" ? Bytes() : test::bytesOf(test::readFile(folder / name));
}

test::Recipe answerTo(const fs::path& folder) {
  std::vector<test::Photo> photos;
  for (const auto& row : readRows(folder / "photos.tsv")) {
    // The row of column titles is known by its first cell.
    if (row.at(0) == "url_s") continue;
    // Braces evaluate from left to right, so row.at(6) throws on a short row before the unchecked
    // row[0] to row[3] are read.
    photos.push_back({std::stoll(row.at(4)), std::stod(row.at(5)), readBytes(folder, row.at(6)),
                      row[0], row[1], row[2], std::stoi(row[3])});
  }
  const auto request = readKeys(folder / "request.tsv");
  const test::Music music{std::stoll(request.at("duration")),
                          readBytes(folder, request.at("container")),
                          request.at("music_path"),
                          request.at("album_art"),
                          request.at("title"),
                          request.at("artist"),
                          request.at("genre"),
                          request.at("album")};

  // Not an ASSERT, which would need a function that returns nothing.
  EXPECT_EQ(JovInitializeTessaro((folder / "engine.conf").c_str()), kJovStatusOk);
  test::Recipe recipe = createRecipe(
      test::Album(photos), music, static_cast<_jov_theme_id_t>(std::stoi(request.at("theme"))),
      static_cast<_jov_slideshow_type_t>(std::stoi(request.at("slideshow_type"))));
  JovFinalizeTessaro();
  return recipe;
}

// Cuts the attributes of a rectangle out of `line`, if it has them.
std::optional<std::array<double, 4>> takeRect(std::string& line) {
  const size_t start = line.find(" x='");
  std::array<double, 4> rect{};
  int length = 0;
  if (start == std::string::npos) return std::nullopt;
  // %n is reached only when everything before it matched, the last quote included, so a length of
  // 0 means no complete rectangle. For " x='0' y='0' w='1' h='0.5'" it is 26, and just that is
  // erased.
  std::sscanf(&line[start], " x='%lf' y='%lf' w='%lf' h='%lf'%n", &rect[0], &rect[1], &rect[2],
              &rect[3], &length);
  if (length == 0) return std::nullopt;
  line.erase(start, length);
  return rect;
}

// Shared by all cases, because the limit on moved rectangles applies to their total.
struct RectTally {
  size_t compared = 0;
  std::vector<std::string> moved;
};

void expectSameXml(const std::string& xml, const fs::path& expectedPath, RectTally& tally) {
  const auto lines = split(xml, '\n');
  const auto expectedLines = split(test::readFile(expectedPath), '\n');
  EXPECT_EQ(lines.size(), expectedLines.size());
  for (size_t i = 0; i < std::min(lines.size(), expectedLines.size()); ++i) {
    const std::string place = expectedPath.string() + ':' + std::to_string(i + 1);
    std::string line = lines[i];
    std::string expectedLine = expectedLines[i];
    const auto rect = takeRect(line);
    const auto expectedRect = takeRect(expectedLine);
    // With the rectangle cut out, the rest must match exactly. The first difference ends the
    // comparison of this case only.
    ASSERT_EQ(line, expectedLine) << place;
    ASSERT_EQ(rect.has_value(), expectedRect.has_value()) << place;
    if (!rect || !expectedRect) continue;
    ++tally.compared;
    // Each of the four numbers may differ by 1e-4; beyond that the rectangle is tallied as moved,
    // which does not yet fail the test.
    if (!std::equal(rect->begin(), rect->end(), expectedRect->begin(),
                    [](double a, double b) { return std::abs(a - b) <= 1e-4; })) {
      tally.moved.push_back(place + lines[i]);
    }
  }
}

TEST(RecordedRequests, GetTheirExpectedAnswers) {
  // The environment variable, if set, replaces the folder that was compiled in.
  const char* otherCases = std::getenv("TESSARO_RECIPE_CASES");
  // Sorted, since a directory is iterated in no particular order.
  std::set<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(otherCases ? otherCases : TESSARO_RECIPE_CASES)) {
    if (entry.is_directory()) folders.insert(entry.path());
  }
  ASSERT_FALSE(folders.empty());

  RectTally rects;
  for (const fs::path& folder : folders) {
    SCOPED_TRACE(folder);
    const test::Recipe recipe = answerTo(folder);
    const auto expected = readKeys(folder / "expected.tsv");
    std::istringstream indices(expected.at("used_indices"));
    EXPECT_EQ(recipe.status, std::stoi(expected.at("status")));
    EXPECT_EQ(recipe.usedIndices,
              std::vector<int32_t>(std::istream_iterator<int32_t>(indices), {}));
    EXPECT_EQ(recipe.lastIndex, std::stoi(expected.at("last_index")));
    expectSameXml(recipe.xml, folder / "expected.xml", rects);
  }
  std::printf("%zu cases, %zu of %zu rectangles moved\n", folders.size(), rects.moved.size(),
              rects.compared);
  for (const std::string& moved : rects.moved) std::puts(moved.c_str());
  // Fewer than one in a hundred may move: of 300 at most 2. With nothing compared this fails, as 0
  // is not below 0.
  EXPECT_LT(rects.moved.size() * 100, rects.compared);
}

}  // namespace
}  // namespace tessaro
