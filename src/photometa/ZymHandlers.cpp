/*
 * Converts frame headers and feature records between memory and their big-endian wire bytes, and
 * prints them as text. One field walk per layout serves both readFields and writeFields, so
 * reading and writing cannot disagree on the order. Read parses into a local copy and touches the
 * handler's record only after its checks have passed, so a failed read changes nothing. Write
 * compares the buffer size first, because writeFields itself has no bound.
 */
#include "photometa/ZymHandlers.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <type_traits>

#include "base/DecimalText.h"
#include "photometa/Reading.h"

namespace tessaro {
namespace {

// Size() reports sizeof as the wire size, so a changed field or new padding would silently change
// the format. These checks stop the build first.
static_assert(sizeof(_ZymMetaSimilarity) == 660);
static_assert(sizeof(_ZymMetaRepresentative) == 16);
static_assert(sizeof(_ZymMetaColorLabel) == 16);

// The wire layouts, for reading and writing alike. A field is a 32-bit number, which is stored big
// endian, or a run of single bytes.

template <typename Visit>
void forEachField(_ZymFrameHeader& header, Visit visit) {
  // The order of the visits is the order on the wire. metaVersion is visited whole, as a run of
  // bytes, while engineVersion is split so that each part is handled by its own type.
  visit(header.signature);
  visit(header.bodySize);
  visit(header.metaVersion);
  visit(header.engineVersion.major);
  visit(header.engineVersion.minor);
  visit(header.engineVersion.build);
}

template <typename Visit>
void forEachField(_ZymMetaSimilarity& record, Visit visit) {
  visit(record.width);
  visit(record.height);
  visit(record.mainColor);
  visit(record.ncol32);
  // An entry is split because its color is a run of bytes but its count is a number that needs the
  // byte order applied.
  for (_ZymColHist& entry : record.colHist32) {
    visit(entry.color);
    visit(entry.count);
  }
  for (uint32_t& bin : record.verHist) visit(bin);
  for (uint32_t& bin : record.horHist) visit(bin);
  // Energies are visited one float at a time. An array of floats is not a word to kIsWord, so
  // visiting it whole would copy it in the machine's own byte order.
  for (auto& level : record.edge.energy) {
    for (auto& region : level) {
      for (float& energy : region) visit(energy);
    }
  }
}

// The fallback for records made of single bytes; overload resolution prefers the two walks above
// for their types. A new record that holds a 32-bit number needs its own walk, or that number
// would be stored in host order.
template <typename Record, typename Visit>
void forEachField(Record& bytesOnly, Visit visit) {
  visit(bytesOnly);
}

// The match is exact: a field of another integer type would be copied as raw bytes.
template <typename Field>
constexpr bool kIsWord = std::is_same_v<Field, uint32_t> || std::is_same_v<Field, float>;

// Success is asked for once, after the last field, so on failure the record may be partly filled.
// Callers therefore pass a local one.
template <typename Record>
bool readFields(ByteSpan bytes, Record& record) {
  ByteReader in(bytes);
  forEachField(record, [&in]<typename Field>(Field& field) {
    if constexpr (kIsWord<Field>) {
      field = in.read<Field>(std::endian::big);
    } else {
      readBytes(in, field);
    }
  });
  return in.ok();
}

// The caller must provide room for the whole record. The record is not const only because the
// walks are shared with reading; the visitor takes each field as const.
template <typename Record>
void writeFields(Record& record, uint8_t* out) {
  forEachField(record, [&out]<typename Field>(const Field& field) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&field);
    if constexpr (kIsWord<Field>) {
      out += nib_Write32BE(out, bytes);
    } else {
      out = std::copy_n(bytes, sizeof field, out);
    }
  });
}

void printBins(FILE* stream, const char* name, std::span<const uint32_t> bins) {
  std::fprintf(stream, "%s = {", name);
  for (const uint32_t bin : bins) std::fprintf(stream, "%d, ", bin);
  std::fputs("}\n", stream);
}

void print(FILE* stream, const _ZymEdgeMeta& edge) {
  constexpr int kRegionsPerRow = 3;
  constexpr int kDecimals = 3;
  for (const auto& level : edge.energy) {
    std::fputs("{\n", stream);
    // Regions go three to a line: region 0 writes the tab, region 2 the line break, region 3 the
    // next tab.
    for (int region = 0; region < kZymEdgeRegions; ++region) {
      const auto text = [&](int i) { return DecimalText(level[region][i], kDecimals); };
      if (region % kRegionsPerRow == 0) std::fputc('\t', stream);
      // The temporary strings live until the end of this statement, so their c_str() pointers hold
      // for the call.
      std::fprintf(stream, "{%10s, %10s, %10s}, ", text(0).c_str(), text(1).c_str(),
                   text(2).c_str());
      if (region % kRegionsPerRow == kRegionsPerRow - 1) std::fputc('\n', stream);
    }
    std::fputs("},\n", stream);
  }
}

void print(FILE* stream, const _ZymMetaSimilarity& record) {
  const _ZymLab& main = record.mainColor;
  std::fprintf(stream, "width x height        = %" PRIu32 " x %" PRIu32 "\n", record.width,
               record.height);
  std::fprintf(stream, "mainColor (l, a, b)   = (%d, %d, %d)\n", main.l, main.a, main.b);
  std::fprintf(stream, "ncol32                = %" PRIu32 "\n", record.ncol32);
  // Prints every slot, including those at and past ncol32.
  for (int i = 0; i < kZymPaletteSize; ++i) {
    const auto& [color, count] = record.colHist32[i];
    std::fprintf(stream, "\t colHist32[%d] = (%d, %d, %d), %d\n", i, color.l, color.a, color.b,
                 count);
  }
  printBins(stream, "verHist", record.verHist);
  printBins(stream, "horHist", record.horHist);
  print(stream, record.edge);
}

void print(FILE* stream, const _ZymMetaRepresentative& record) {
  std::fprintf(stream, "color variation score = %d\n", record.colorVariationScore);
  std::fprintf(stream, "blur score            = %d\n", record.blurScore);
  std::fprintf(stream, "face score            = %d\n", record.faceScore);
  for (size_t i = 0; i < sizeof record.reserved; ++i) {
    std::fprintf(stream, "reserved[%zu]           = %d\n", i, record.reserved[i]);
  }
}

void print(FILE* stream, const _ZymMetaColorLabel& record) {
  std::fprintf(stream,
               "white  = %d\nblack  = %d\nred    = %d\nyellow = %d\ngreen  = %d\nblue   = %d\n",
               record.white, record.black, record.red, record.yellow, record.green, record.blue);
}

}  // namespace

uint32_t ZymFrameHeaderHandler::Write(uint8_t* buf, uint32_t size) const {
  if (size < kSize) return 0;
  writeFields(*header_, buf);
  return kSize;
}

uint32_t ZymFrameHeaderHandler::Read(const uint8_t* buf, uint32_t size) {
  _ZymFrameHeader found{};
  if (!readFields({buf, size}, found) ||
      std::memcmp(found.signature, header_->signature, sizeof found.signature) != 0 ||
      found.bodySize != header_->bodySize ||
      found.metaVersion.major != header_->metaVersion.major) {
    return 0;
  }
  // A header that holds meta version 2.1 thus accepts bytes marked 2.3 and still says 2.1
  // afterwards, while bytes marked 3.0 return 0.
  header_->engineVersion = found.engineVersion;
  return kSize;
}

void ZymFrameHeaderHandler::Dump(FILE* stream) const {
  const auto& [signature, bodySize, meta, engine] = *header_;
  // The precision stops the output after four characters, so the signature needs no terminating
  // zero.
  std::fprintf(stream, "MetaSignature = %.4s\n", signature);
  std::fprintf(stream, "MetaBytes = %d\n", bodySize);
  std::fprintf(stream, "MetaVersion  = %d.%d\n", meta.major, meta.minor);
  std::fprintf(stream, "EngineVersion  = %d.%d.%08x\n", engine.major, engine.minor, engine.build);
}

template <typename RecordType>
uint32_t ZymRecordHandler<RecordType>::Write(uint8_t* buf, uint32_t size) const {
  if (size < Size()) return 0;
  writeFields(*record_, buf);
  return Size();
}

template <typename RecordType>
uint32_t ZymRecordHandler<RecordType>::Read(const uint8_t* buf, uint32_t size) {
  RecordType found{};
  if (!readFields({buf, size}, found)) return 0;
  // Decided at compile time, since the other record types have no ncol32 to name.
  if constexpr (std::is_same_v<RecordType, _ZymMetaSimilarity>) {
    // Everything that uses the record indexes the palette up to this count.
    if (found.ncol32 > kZymPaletteSize) return 0;
  }
  *record_ = found;
  return Size();
}

template <typename RecordType>
void ZymRecordHandler<RecordType>::Dump(FILE* stream) const {
  print(stream, *record_);
}

// The member templates are defined in this source file, so other files can link only to the types
// instantiated here. A new record type needs a line here and a print overload.
template class ZymRecordHandler<_ZymMetaSimilarity>;
template class ZymRecordHandler<_ZymMetaRepresentative>;
template class ZymRecordHandler<_ZymMetaColorLabel>;

}  // namespace tessaro
