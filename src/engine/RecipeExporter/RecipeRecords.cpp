/*
 * Turns the small parts of a recipe into XML text. Each Serialize appends whole lines to the
 * caller's string through xml::line and returns a status. The failure checks come before the first
 * append, so a part that fails leaves the string as it was. Texts that callers supply go through
 * Escaped, while numbers and the fixed theme names are written as they are.
 */
#include "engine/RecipeExporter/RecipeRecords.h"

#include <utility>

#include "engine/RecipeExporter/XmlText.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

using xml::Escaped;

// Indexed by the value of DaxRecipeThemeId, so the order must follow the enumerators. None is 10,
// one past the last row.
constexpr std::array kThemeNames{"basic",    "fade",   "simple", "monochrome", "lightbox",
                                 "active3d", "people", "neon",   "grid",       "kenburns"};

// The result only refers to `url`, so the string must outlive it.
Escaped photoUrl(const std::string& url) { return {.text = url, .backslashToSlash = true}; }

}  // namespace

int DaxRecipeTheme::Serialize(std::string& out, int level) const {
  const auto row = static_cast<size_t>(id);
  // The unsigned cast turns a negative id into a huge row, so this one test rejects it along with
  // None.
  if (row >= kThemeNames.size()) return kStatusFailed;
  xml::line(out, level, "<theme id='", kThemeNames[row], "'/>");
  return kStatusOk;
}

int DaxRecipeTexture::Serialize(std::string& out, int level) const {
  if (!meta) return kStatusFailed;
  xml::line(out, level, "<photo id='", id, "'");
  xml::line(out, level, "  url_s='", photoUrl(meta->urlS), "'");
  xml::line(out, level, "  url_m='", photoUrl(meta->urlM), "'");
  xml::line(out, level, "  url_l='", photoUrl(meta->urlL), "'/>");
  return kStatusOk;
}

int DaxRecipeLastImageIndexBlock::Serialize(std::string& out, int level) const {
  xml::line(out, level, "<last_image_index_block time='", time, "' index='", index, "'/>");
  return kStatusOk;
}

DaxRecipeMusic::DaxRecipeMusic(float duration) : kind_(Kind::Dummy), dummyDuration_(duration) {}

DaxRecipeMusic::DaxRecipeMusic(std::string id, Info info)
    : kind_(Kind::ById), id_(std::move(id)), info_(std::move(info)) {}

DaxRecipeMusic::DaxRecipeMusic(std::string url, std::string jacket, Info info)
    : kind_(Kind::ByUrl),
      url_(std::move(url)),
      jacket_(std::move(jacket)),
      info_(std::move(info)) {}

int DaxRecipeMusic::Serialize(std::string& out, int level) const {
  if (kind_ == Kind::Dummy) {
    xml::line(out, level, "<dummy_music duration='", dummyDuration_, "'/>");
    return kStatusOk;
  }
  // Both remaining kinds open the same element, so the info line and the closing tag below serve
  // either.
  if (kind_ == Kind::ById) {
    xml::line(out, level, "<music id='", Escaped{id_}, "'>");
  } else {
    xml::line(out, level, "<music url='", Escaped{url_}, "' jacket='", Escaped{jacket_}, "'>");
  }
  xml::line(out, level + 1, "<music_info title='", Escaped{info_.title}, "' artist='",
            Escaped{info_.artist}, "' album='", Escaped{info_.album}, "'/>");
  xml::line(out, level, "</music>");
  return kStatusOk;
}

}  // namespace tessaro
