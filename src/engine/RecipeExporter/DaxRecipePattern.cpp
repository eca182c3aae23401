/*
 * Turns one effect pattern into its XML element. Serialize first compares the collected textures
 * and key times with the pattern's table row, then writes timing, resources, key times and options
 * in that order. All slots are framed before the first resource is written, so a subclass can
 * repeat or reorder slots through serializeSlots without changing any crop. AddTexture and
 * AddKeyTimes must have supplied the row's counts beforehand. Text is appended as the work goes
 * on, so a failure after the count checks leaves a partial element in the string.
 */
#include "engine/RecipeExporter/DaxRecipePattern.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "base/Numeric.h"
#include "engine/common/DaxConfig.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"
#include "tessaro/Vemo.h"

namespace tessaro {
namespace {

// The default is text too, so it passes through the same parsing as a configured value. Each
// pattern reads its limits once, when it is constructed.
float configuredLimit(const char* key, const char* defaultText) {
  const std::string text =
      DaxConfig::GetValueString(kModuleName, "DaxRecipeExporter", key, defaultText);
  return static_cast<float>(leadingNumber(text.c_str()));
}

// Edges may touch, so a rectangle equal to `outer` counts as inside. Both must use the same units.
bool contains(const DaxRecipeFloatRect& outer, const DaxRecipeFloatRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

std::optional<DaxRecipeFloatRect> firstFaceInside(const DaxRecipeFloatRect& crop,
                                                  const _FaceMeta& meta) {
  // Both sizes are divisors below, so a zero has to be turned away here.
  if (!meta.faces || meta.imageWidth == 0 || meta.imageHeight == 0) return std::nullopt;
  const float width = meta.imageWidth;
  const float height = meta.imageHeight;
  for (const _FaceRegion& face : std::span(meta.faces, meta.faceNum)) {
    // The crop is in fractions of the photo, so the face is converted before they are compared: x
    // = 200 in an image 800 wide becomes 0.25.
    const DaxRecipeFloatRect rect{
        static_cast<float>(face.x) / width, static_cast<float>(face.y) / height,
        static_cast<float>(face.width) / width, static_cast<float>(face.height) / height};
    // A face that the crop cuts through is passed over. List order decides between several that
    // fit, not their size.
    if (contains(crop, rect)) return rect;
  }
  return std::nullopt;
}

// Twice as wide and high around the same centre, as far as the photo reaches.
DaxRecipeFloatRect withSurroundings(const DaxRecipeFloatRect& face) {
  // Half a face is added on each side and then clipped. A face at x = 0.1 with w = 0.4 would span
  // -0.1 to 0.7; it gets 0 to 0.7, so near an edge the result is narrower and off centre.
  const float left = std::max(0.0f, face.x - face.w * 0.5f);
  const float top = std::max(0.0f, face.y - face.h * 0.5f);
  const float right = std::min(1.0f, face.x + face.w + face.w * 0.5f);
  const float bottom = std::min(1.0f, face.y + face.h + face.h * 0.5f);
  return {left, top, right - left, bottom - top};
}

}  // namespace

DaxRecipePattern::DaxRecipePattern(Pattern id, PatternTiming timing)
    : m_patternId(id),
      timing_(timing),
      faceMagnificationLimit(configuredLimit("FaceMagnificationLimit", "2.5")),
      noFaceMagnificationLimit(configuredLimit("NoFaceMagnificationLimit", "1.5")) {}

int DaxRecipePattern::AddTexture(const DaxRecipeTexture* texture, int subjectIndex) {
  // Index i of both vectors describes slot i, so they have to grow together.
  subjectIndices.push_back(subjectIndex);
  m_texturePtrVec.push_back(texture);
  return kStatusOk;
}

void DaxRecipePattern::AddKeyTimes(const std::vector<float>& keyTimes) { m_keyTimeVec = keyTimes; }

int DaxRecipePattern::Serialize(std::string& out, int level) const {
  const DaxRecipePatternInfo& info = patternInfo(m_patternId);
  // The framing below indexes the row's aspects by slot without a bound check, so the counts must
  // agree before it starts.
  if (info.numTextures != m_texturePtrVec.size()) {
    DAX_ERROR_AT("patternInfo.numTextures != m_texturePtrVec.size()\n");
    return kStatusFailed;
  }
  if (info.numKeyTimes != m_keyTimeVec.size()) {
    DAX_ERROR_AT("patternInfo.numKeyTimes != m_keyTimeVec.size()\n");
    return kStatusFailed;
  }

  xml::line(out, level, "<pattern type='", info.name, "'>");
  xml::line(out, level + 1, "<timing show='", timing_.show, "' start='", timing_.start, "' end='",
            timing_.end, "' hide='", timing_.hide, "'/>");
  // Resources get `level` itself because serializeSlots adds the one step of indentation; options
  // get the children's level directly.
  if (const int status = serializeResources(out, level); status != kStatusOk) {
    DAX_ERROR_AT("serializeResources() failed\n");
    return status;
  }
  if (!m_keyTimeVec.empty()) {
    xml::line(out, level + 1, "<keytimes>");
    for (const float time : m_keyTimeVec) xml::line(out, level + 2, "<keytime time='", time, "'/>");
    xml::line(out, level + 1, "</keytimes>");
  }
  if (const int status = serializeOptions(out, level + 1); status != kStatusOk) {
    DAX_ERROR_AT("serializeOptions() failed\n");
    return status;
  }
  xml::line(out, level, "</pattern>");
  return kStatusOk;
}

int DaxRecipePattern::serializeResources(std::string& out, int level) const {
  // The identity order 0, 1, 2 and so on writes each texture once, as it was added.
  std::vector<size_t> slots(m_texturePtrVec.size());
  std::iota(slots.begin(), slots.end(), 0);
  return serializeSlots(out, level, slots);
}

int DaxRecipePattern::serializeSlots(std::string& out, int level,
                                     std::span<const size_t> slots) const {
  Rects rects;
  Rects secondRects;
  // This frames all slots once, even those not listed, and a slot listed twice reuses its crop.
  // Each listed number must be below the texture count, since it indexes the crops directly.
  if (const int status = calcFrameRect(rects, secondRects); status != kStatusOk) {
    DAX_ERROR_AT("calcFrameRect(): failed\n");
    return status;
  }
  for (const size_t slot : slots) {
    int status = serializeResource(out, level + 1, slot, rects[slot]);
    // With second crops, a slot yields two resource elements in a row that refer to the same
    // texture, the first crop before the second.
    if (status == kStatusOk && !secondRects.empty()) {
      status = serializeResource(out, level + 1, slot, secondRects[slot]);
    }
    if (status != kStatusOk) return status;
  }
  return kStatusOk;
}

int DaxRecipePattern::serializeResource(std::string& out, int level, size_t slot,
                                        const DaxRecipeFloatRect& crop) const {
  const DaxRecipeTexture& texture = *m_texturePtrVec[slot];
  xml::line(out, level, "<resource refId='", texture.id, "' ", crop, ">");
  // The options become children of the resource, so they must be written between its opening and
  // closing tags.
  if (const int status = serializeResourceOptions(out, level + 1, texture, crop);
      status != kStatusOk) {
    DAX_ERROR_AT("serializeResourceOptions(): failed\n");
    return status;
  }
  xml::line(out, level, "</resource>");
  return kStatusOk;
}

int DaxRecipePattern::serializeResourceOptions(std::string& out, int level,
                                               const DaxRecipeTexture& texture,
                                               const DaxRecipeFloatRect& crop) const {
  // An override replaces the face rectangle as well, because faceRect is read only here.
  const int status = faceRect ? serializeFaceRect(out, level, texture, crop) : kStatusOk;
  if (status != kStatusOk) DAX_ERROR_AT("serializeFaceRect(): failed\n");
  return status;
}

int DaxRecipePattern::serializeOptions(std::string& /*out*/, int /*level*/) const {
  return kStatusOk;
}

int DaxRecipePattern::calcFrameRect(Rects& rects, Rects& secondRects) const {
  const DaxRecipePatternInfo& info = patternInfo(m_patternId);
  // The two passes differ in how they number the first of several equal slots: kNoDuplicate here,
  // 0 for the second crops.
  const int status = frameSlots(info.aspects, kNoDuplicate, rects);
  // Without second shapes, secondRects stays empty, which tells serializeSlots to write one crop
  // per slot.
  if (status != kStatusOk || !info.hasSecondRect()) return status;
  return frameSlots(*info.aspects2, 0, secondRects);
}

// Slots that show one photo in one shape are numbered, so that each gets a crop of its own. The
// first of them has `firstDuplicateIndex` and the others count from 1.
int DaxRecipePattern::frameSlots(const SlotAspects& aspects, int firstDuplicateIndex,
                                 Rects& rects) const {
  const size_t slotCount = m_texturePtrVec.size();
  for (size_t slot = 0; slot < slotCount; ++slot) {
    int earlier = 0;
    int later = 0;
    for (size_t other = 0; other < slotCount; ++other) {
      // The texture pointers are compared, so two texture objects for one photo do not count as
      // duplicates. The same photo in another shape does not either.
      if (m_texturePtrVec[other] != m_texturePtrVec[slot] || aspects[other] != aspects[slot]) {
        continue;
      }
      earlier += other < slot;
      later += other > slot;
    }
    // Three equal slots get kNoDuplicate, 1, 2 in the first pass and 0, 1, 2 in the second. A slot
    // without an equal gets kNoDuplicate in both.
    const int asFirst = later > 0 ? firstDuplicateIndex : kNoDuplicate;
    const FramingRequest request{.aspect = aspects[slot],
                                 .duplicate = earlier > 0 ? earlier : asFirst,
                                 .subject = subjectIndices[slot],
                                 .people = peopleFraming,
                                 .singleSubject = singleSubject,
                                 .faceMagnificationLimit = faceMagnificationLimit,
                                 .noFaceMagnificationLimit = noFaceMagnificationLimit};
    const DaxImageMeta* photo = m_texturePtrVec[slot]->meta;
    // One entry is appended per slot, in slot order, so rects[slot] belongs to that slot. A
    // texture without metadata fails the whole pattern.
    const int status = photo ? searchFraming(*photo, request, rects.emplace_back()) : kStatusFailed;
    if (status != kStatusOk) {
      DAX_ERROR_AT("searchFraming(): failed\n");
      return status;
    }
  }
  return kStatusOk;
}

int DaxRecipePattern::serializeFaceRect(std::string& out, int level,
                                        const DaxRecipeTexture& texture,
                                        const DaxRecipeFloatRect& crop) const {
  if (!texture.meta) {
    DAX_ERROR_AT("No ImageMeta\n");
    return kStatusFailed;
  }
  const _VemoMeta* meta = texture.meta->GetVemoMeta();
  if (!meta) {
    DAX_ERROR_AT("pFaceMeta == NULL\n");
    return kStatusFailed;
  }
  // A crop without a complete face is no error: the element is left out and the status stays OK,
  // whereas absent metadata fails above.
  if (const auto face = firstFaceInside(crop, meta->faceMeta)) {
    xml::line(out, level, "<face_rect ", withSurroundings(*face), "/>");
  }
  return kStatusOk;
}

}  // namespace tessaro
