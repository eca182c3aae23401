#include "support/Clusterer.h"

#include <stdexcept>

namespace tessaro::test {
namespace {

void require(_nib_Result status) {
  if (status != kNibOk) throw std::runtime_error("Clustering status " + std::to_string(status));
}

template <void (*dispose)(GruvaHandle**)>
void finalizeAnd(GruvaHandle* handle) {
  GruvaFinalize(handle);
  dispose(&handle);
}

}  // namespace

Clusterer::Clusterer(GruvaHandle* handle, Disposer dispose) : handle_(handle, dispose) {
  require(GruvaInitialize(handle));
}

Clusterer Clusterer::byTime(const TimeLayers& layers, _GruvaTecClusteringMode mode,
                            _GruvaTecLocalDataMode keep) {
  Clusterer clusterer(GruvaTecCreate(), finalizeAnd<GruvaTecDispose>);
  GruvaTecParam* param = GruvaTecParamCreate();
  if (!layers.empty()) require(GruvaTecParamSetLayerParams(param, layers.size(), layers.data()));
  require(GruvaTecParamSetClusteringMode(param, mode));
  require(GruvaTecParamSetLocalDataMode(param, keep));
  require(GruvaSetParam(clusterer.handle(), param));
  GruvaTecParamDispose(&param);
  return clusterer;
}

Clusterer Clusterer::bySimilarity() { return {GruvaIdcCreate(), finalizeAnd<GruvaIdcDispose>}; }

void Clusterer::insert(const void* data) {
  const _GruvaContent content{nextId_++, data};
  require(GruvaInsertContent(handle(), &content, nullptr, nullptr));
}

void Clusterer::add(const Times& times) {
  for (const uint32_t& time : times) insert(&time);
}

void Clusterer::addPhotos(const std::vector<_GruvaIdcImageData>& photos) {
  for (const _GruvaIdcImageData& photo : photos) insert(&photo);
}

Bytes Clusterer::save() const {
  Bytes state(GruvaGetLocalDataSize(handle()));
  return GruvaSerializeLocalData(handle(), state.data(), state.size()) == kNibOk ? state : Bytes();
}

_nib_Result Clusterer::restore(ByteSpan state) const {
  return GruvaParseLocalData(handle(), state.data(), state.size());
}

std::vector<std::string> Clusterer::errors() const {
  std::vector<std::string> messages;
  for (const _GruvaError* error = GruvaGetLastError(handle()); error; error = error->previous) {
    messages.insert(messages.begin(), error->message);
  }
  return messages;
}

std::string shapeOf(const _GruvaCluster* root) {
  if (!root) return "none";
  std::string shape;
  const _GruvaCluster* last = nullptr;
  uint32_t count = 0;
  for (const _GruvaCluster* child = root->firstChild; child; child = child->nextSibling) {
    if (last) shape += ' ';
    if (child->parent != root) shape += "broken";
    shape += child->firstChild ? '(' + shapeOf(child) + ')' : std::to_string(child->contentId);
    last = child;
    ++count;
  }
  return last == root->lastChild && count == root->numChildren ? shape : shape + "broken";
}

_ZymMetaSimilarity randomFeatures(Random& random) {
  _ZymMetaSimilarity features{};
  features.width = 640;
  features.height = 480;
  features.ncol32 = kZymPaletteSize;

  uint32_t pixelsLeft = features.width * features.height;
  uint32_t colorsLeft = features.ncol32;
  for (_ZymColHist& entry : features.colHist32) {
    entry.color.l = random.below(100);
    entry.color.a = 64 + random.below(128);
    entry.color.b = 64 + random.below(128);
    entry.count = colorsLeft == 1 ? pixelsLeft : 1 + random.below(2 * pixelsLeft / colorsLeft - 1);
    pixelsLeft -= entry.count;
    --colorsLeft;
  }
  for (uint32_t& bin : features.verHist) bin = 1 + random.below(4800);
  for (uint32_t& bin : features.horHist) bin = 1 + random.below(4800);
  for (auto& level : features.edge.energy) {
    for (auto& region : level) {
      for (float& energy : region) energy = static_cast<float>(random.below(50000));
    }
  }
  return features;
}

}  // namespace tessaro::test
