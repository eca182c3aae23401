// Any request ends in a status, with a complete recipe or a zeroed one.

#include <algorithm>
#include <string_view>

#include "FuzzTarget.h"
#include "support/AlbumBuilder.h"
#include "support/RunningEngine.h"

namespace tessaro::fuzz {
namespace {

// The work grows with the length of the music, which costs the input nothing.
constexpr int32_t kLongestMusic = 200'000;
constexpr size_t kMostPhotos = 40;
// A pattern byte of 255 adds no override, so pattern 255 itself cannot be asked for.
constexpr uint8_t kNoOverride = 0xFF;

// Three bytes become 00 03 and then the bytes. Two bytes of length limit a block to 65535 bytes.
// readBlock is the counterpart.
ByteWriter& writeBlock(ByteWriter& out, ByteSpan block) {
  return out.u16be(block.size()).bytes(block);
}

Bytes readBlock(ByteReader& in) {
  const ByteSpan block = in.bytes(in.u16be());
  return {block.begin(), block.end()};
}

std::string readText(ByteReader& in) {
  const Bytes block = readBlock(in);
  return {block.begin(), block.end()};
}

// Writes the layout that run reads, so the two must change together. The second theme byte becomes
// the number that seeds the configuration.
Bytes request(_jov_theme_id_t theme, _jov_slideshow_type_t type, const test::Music& music) {
  ByteWriter out;
  out.u8(theme).u8(type).u8(theme).u8(kNoOverride).i32be(static_cast<int32_t>(music.duration));
  writeBlock(out, music.container);
  writeBlock(out, test::bytesOf(music.path));
  // No photo count is written: run goes on reading photos until the input ends.
  for (const test::Photo& photo : test::randomPhotos(theme, 4)) {
    out.write(photo.time, std::endian::big).write(photo.aspectRatio, std::endian::big);
    writeBlock(out, photo.blob);
    writeBlock(out, test::bytesOf(photo.urlS));
  }
  return out.take();
}

// The byte is unsigned so that UTF-8 text passes: 0xC3 as a signed char would be -61, below a
// space.
bool hasOnlyXmlCharacters(std::string_view xml) {
  return std::none_of(xml.begin(), xml.end(), [](unsigned char byte) {
    return byte < ' ' && byte != '\t' && byte != '\n' && byte != '\r';
  });
}

// A failure must equal a recipe that is empty but for its status. A success needs at least one
// used index, so with no photos it is a finding.
void check(const test::Recipe& recipe, int photoCount) {
  if (recipe.status != kJovStatusOk) {
    require(recipe == test::Recipe{recipe.status, "", {}, 0});
    return;
  }
  const auto isPhoto = [photoCount](int32_t index) { return index >= 0 && index < photoCount; };
  require(recipe.xml.ends_with("</tyv_recipe>\n") && hasOnlyXmlCharacters(recipe.xml));
  require(!recipe.usedIndices.empty() && isPhoto(recipe.lastIndex));
  require(std::all_of(recipe.usedIndices.begin(), recipe.usedIndices.end(), isPhoto));
  // No text of the caller comes after this tag.
  const std::string_view patterns =
      std::string_view(recipe.xml).substr(recipe.xml.find("<patterns>"));
  // The closing quote limits the match to values that end in nan or inf, which is how printf
  // writes a number that is not finite.
  require(patterns.find("nan'") == patterns.npos && patterns.find("inf'") == patterns.npos);
}

}  // namespace

std::vector<Bytes> seeds() {
  std::vector<Bytes> requests;
  for (const _jov_theme_id_t theme : test::kThemesWithRecipes) {
    requests.push_back(request(theme, kJovSlideshowInOrder, test::randomSong(theme, 30)));
    // This second seed has a length but an empty container and path, so each theme also starts
    // from music without metadata.
    requests.push_back(request(theme, kJovSlideshowDigest, {.duration = 25'000}));
  }
  return requests;
}

// Theme and type are signed bytes and may be values that no enumerator has. The remainder keeps
// its sign, so the music's duration runs from -199999 to 199999.
void run(ByteSpan input) {
  ByteReader in(input);
  const auto theme = static_cast<_jov_theme_id_t>(in.i8());
  const auto type = static_cast<_jov_slideshow_type_t>(in.i8());
  std::string configuration = test::seeded(in.u8());
  if (const uint8_t pattern = in.u8(); pattern != kNoOverride) {
    configuration += "[DaxRecipeCreator]\nEffectPattern=\"99," + std::to_string(pattern) + "\"\n";
  }

  // The elements of a braced list are evaluated in order.
  const test::Music music{in.i32be() % kLongestMusic, readBlock(in), readText(in)};
  std::vector<test::Photo> photos;
  while (in.remaining() > 0 && photos.size() < kMostPhotos) {
    photos.push_back({in.read<int64_t>(std::endian::big), in.read<double>(std::endian::big),
                      readBlock(in), readText(in)});
  }

  // Declared before the album, so it is destroyed after it.
  const test::RunningEngine engine(configuration);
  const test::Album album(std::move(photos));
  // The count comes from the album because the vector has been moved from.
  check(createRecipe(album, music, theme, type), album.count());
}

}  // namespace tessaro::fuzz
