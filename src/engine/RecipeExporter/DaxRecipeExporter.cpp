/*
 * Gathers the records of a recipe and writes them as one XML document. The Add and Set methods
 * only take ownership; checks and output happen in Serialize, which first makes sure that the
 * required parts are there and then writes theme, music and lists in a fixed order. The first
 * failure stops the output, and its status is returned.
 */
#include "engine/RecipeExporter/DaxRecipeExporter.h"

#include <utility>

#include "engine/RecipeExporter/XmlText.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxRecipeExporter";
constexpr int kSectionLevel = 1;

// `member` is what the log calls the record.
template <typename Record>
int serializeOne(std::string& out, const Record& record, const char* member) {
  // Logs the failure here, so callers only need to pass the status on.
  const int status = record.Serialize(out, kSectionLevel);
  if (status != kStatusOk) DAX_ERROR_AT("%s->Serialize(): failed\n", member);
  return status;
}

// An empty list is left out.
template <typename Records>
int serializeList(std::string& out, const char* element, const Records& records,
                  const char* member) {
  if (records.empty()) return kStatusOk;
  xml::line(out, kSectionLevel, "<", element, ">");
  for (size_t i = 0; i < records.size(); ++i) {
    // A failing record ends the list at once, without its closing tag.
    if (const int status = records[i]->Serialize(out, kSectionLevel + 1); status != kStatusOk) {
      DAX_ERROR_AT("%s[%zu]->Serialize(): failed\n", member, i);
      return status;
    }
  }
  xml::line(out, kSectionLevel, "</", element, ">");
  return kStatusOk;
}

}  // namespace

// A second call replaces the earlier theme and destroys it.
void DaxRecipeExporter::SetTheme(std::unique_ptr<const DaxRecipeTheme> theme) {
  m_pTheme = std::move(theme);
}

// The record must not be null, since Serialize dereferences it without a check; this goes for the
// lists below too.
void DaxRecipeExporter::AddMusic(std::unique_ptr<const DaxRecipeMusic> music) {
  musics_.push_back(std::move(music));
}

void DaxRecipeExporter::AddTexture(std::unique_ptr<const DaxRecipeTexture> texture) {
  // The vector holds pointers, so when it grows only these move and the texture keeps its address.
  m_texturePtrVec.push_back(std::move(texture));
}

void DaxRecipeExporter::AddAmbientColor(std::unique_ptr<const DaxRecipeAmbientColor> color) {
  m_ambientColorPtrVec.push_back(std::move(color));
}

void DaxRecipeExporter::AddPattern(std::unique_ptr<const DaxRecipePattern> pattern) {
  m_patternPtrVec.push_back(std::move(pattern));
}

void DaxRecipeExporter::AddLastImageIndexBlock(
    std::unique_ptr<const DaxRecipeLastImageIndexBlock> block) {
  m_lastImageIndexBlockPtrVec.push_back(std::move(block));
}

// Names the first gap found. Ambient colours and last-image blocks are not asked for, as a recipe
// may do without them.
const char* DaxRecipeExporter::missingPart() const {
  if (!m_pTheme) return "theme is not set";
  if (musics_.empty()) return "no musics set";
  if (m_texturePtrVec.empty()) return "no textures set";
  if (m_patternPtrVec.empty()) return "no patterns set";
  return nullptr;
}

int DaxRecipeExporter::Serialize(std::string& out) const {
  // Comes before the first line is written, so an incomplete recipe leaves `out` untouched.
  if (const char* complaint = missingPart()) {
    DAX_ERROR_AT("Serialize(): %s\n", complaint);
    return kStatusFailed;
  }
  xml::line(out, 0, "<?xml version='1.0' encoding='UTF-8'?>");
  xml::line(out, 0, "<tyv_recipe version='1.0'>");

  int status = serializeOne(out, *m_pTheme, "m_pTheme");
  if (status == kStatusOk) status = serializeOne(out, *musics_.front(), "m_pMusic");
  // Once a part has failed, the remaining lists are skipped and the first failing status is kept.
  const auto thenList = [&](const char* element, const auto& records, const char* member) {
    if (status == kStatusOk) status = serializeList(out, element, records, member);
  };
  thenList("textures", m_texturePtrVec, "m_texturePtrVec");
  thenList("patterns", m_patternPtrVec, "m_patternPtrVec");
  thenList("ambient_colors", m_ambientColorPtrVec, "m_ambientColorPtrVec");
  thenList("last_image_index_blocks", m_lastImageIndexBlockPtrVec, "m_lastImageIndexBlockPtrVec");

  // The root element is closed only when every part was written.
  if (status == kStatusOk) xml::line(out, 0, "</tyv_recipe>");
  return status;
}

}  // namespace tessaro
