#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/RecipeExporter/DaxRecipeAmbientColor.h"
#include "engine/RecipeExporter/DaxRecipePattern.h"
#include "engine/RecipeExporter/RecipeRecords.h"

namespace tessaro {

// Collects what a recipe says and writes it as the XML document of docs/recipe-xml.md. A record
// that was handed over stays where it is for as long as the exporter lives.
class DaxRecipeExporter {
 public:
  void SetTheme(std::unique_ptr<const DaxRecipeTheme> theme);
  // Only the first music is written.
  void AddMusic(std::unique_ptr<const DaxRecipeMusic> music);
  void AddTexture(std::unique_ptr<const DaxRecipeTexture> texture);
  void AddAmbientColor(std::unique_ptr<const DaxRecipeAmbientColor> color);
  void AddPattern(std::unique_ptr<const DaxRecipePattern> pattern);
  void AddLastImageIndexBlock(std::unique_ptr<const DaxRecipeLastImageIndexBlock> block);

  // Appends the document. kStatusFailed without a theme, music, texture or pattern; a record that
  // fails ends it with its own status and leaves an unfinished text.
  int Serialize(std::string& out) const;

 private:
  template <typename Record>
  using Records = std::vector<std::unique_ptr<const Record>>;

  const char* missingPart() const;

  std::unique_ptr<const DaxRecipeTheme> m_pTheme;
  Records<DaxRecipeMusic> musics_;
  Records<DaxRecipeTexture> m_texturePtrVec;
  Records<DaxRecipeAmbientColor> m_ambientColorPtrVec;
  Records<DaxRecipePattern> m_patternPtrVec;
  Records<DaxRecipeLastImageIndexBlock> m_lastImageIndexBlockPtrVec;
};

}  // namespace tessaro
