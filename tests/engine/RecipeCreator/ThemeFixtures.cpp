/*
 * Builds the inputs of the theme tests and puts results into forms that are easy to compare. A
 * sketch string becomes an event tree that owns its photos and face arrays, while chained score
 * calls append entries to one timeline and advance a shared duration and bar position. Random
 * draws are pinned by overwriting the generator's state, which is global to the process, so two
 * pinnings cannot overlap.
 */
#include "ThemeFixtures.h"

#include <cstdlib>
#include <memory>

namespace tessaro::test {

using NodeType = DaxImageNode::NodeType;

Tree::Tree(std::string_view sketch) {
  structure.SetRootNode(std::make_unique<DaxImageGroup>(NodeType::Root));
  DaxImageGroup* group = structure.GetRootNode();
  for (const char symbol : sketch) {
    // The position of the separator is its level, from 0 for a bar to 3 for a blank, and climbing
    // stops at the first group whose type number is no higher. Groups are made only when a photo
    // arrives, so doubled or trailing separators leave no empty ones.
    if (const size_t level = std::string_view("|;, ").find(symbol); level != std::string::npos) {
      while (static_cast<size_t>(group->type) > level) group = group->parent;
      continue;
    }
    while (group->type != NodeType::SimilarShots) {
      group->AddChild(std::make_unique<DaxImageGroup>(NodeType{static_cast<int>(group->type) + 1}));
      group = group->children.back()->asGroup();
    }
    addPhoto(*group, symbol);
  }
}

void Tree::addPhoto(DaxImageGroup& group, char symbol) {
  char url[] = "photo.jpg";
  const _jov_photo_info_t info{url, url, url, 0, 0, JOV_NO_LOCATION, JOV_NO_LOCATION, nullptr, 1.5};
  auto photo = std::make_unique<DaxImageMeta>(&info, static_cast<int32_t>(photos.size()));
  if (symbol != '.') {
    // The photo keeps a bare pointer to these faces, so the tree has to hold them. A 3 gives faces
    // of 10, 20 and 30 in an image of 100.
    auto& faces = faces_.emplace_back(symbol - '0');
    for (uint32_t i = 0; i < faces.size(); ++i) faces[i].width = faces[i].height = 10 * (i + 1);
    auto meta = std::make_shared<_VemoMeta>();
    meta->faceMeta.imageWidth = meta->faceMeta.imageHeight = 100;
    meta->faceMeta.faceNum = static_cast<uint32_t>(faces.size());
    meta->faceMeta.faces = faces.data();
    photo->vemoMeta = meta;
  }
  photos.push_back(photo.get());
  group.AddChild(std::move(photo));
}

PhotoList Tree::pick(const Indices& indices) const {
  PhotoList picked;
  for (const int index : indices) picked.push_back(photos.at(index));
  return picked;
}

Indices indicesOf(const PhotoList& photos) {
  Indices indices;
  for (const DaxImageMeta* photo : photos) indices.push_back(photo->index);
  return indices;
}

Score& Score::meter(int32_t beatsPerBar) {
  beatsPerBar_ = beatsPerBar;
  music.AddTimeLineInfo(DaxTimeLineInfo::zone(music.musicInfo.duration, beatsPerBar, 4, 0, 120));
  return *this;
}

Score& Score::section(int32_t melody, int32_t bars) {
  music.AddTimeLineInfo(
      DaxTimeLineInfo::melodySection(music.musicInfo.duration, MelodyCode{melody}));
  return beats(bars * beatsPerBar_);
}

Score& Score::beats(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    music.AddTimeLineInfo(DaxTimeLineInfo::beat(music.musicInfo.duration, bar_, beat_, false));
    music.musicInfo.duration += kBeatMs;
    skip(1);
  }
  return *this;
}

Score& Score::skip(int32_t count) {
  // The bar comes first because it needs the old beat. One step from beat 4 in 4/4 adds 4 / 4 = 1
  // bar and lands on beat 4 % 4 + 1 = 1.
  bar_ += (beat_ - 1 + count) / beatsPerBar_;
  beat_ = (beat_ - 1 + count) % beatsPerBar_ + 1;
  return *this;
}

Score& Score::area(AreaKind kind, int32_t firstBeat, int32_t beats, int32_t param) {
  music.AddTimeLineInfo(DaxTimeLineInfo::area(firstBeat * kBeatMs, kind, beats, param));
  return *this;
}

// With a multiplier and an addend of 1 the generator counts in its 17 low bits, which it hides.
FixedDraws::FixedDraws(uint16_t value) {
  // lrand48 drops the 17 low bits of the state, so value * 2 in the middle word comes out as
  // value. The doubling must fit 16 bits, which keeps value below 32768.
  unsigned short stateMultiplierAddend[] = {0, static_cast<uint16_t>(value * 2), 0, 1, 0, 0, 1};
  lcong48(stateMultiplierAddend);
}

FixedDraws::~FixedDraws() { srand48(0); }

int FixedDraws::count() {
  // seed48 hands back the old state, whose lowest word has gone up by one per draw, and puts the
  // default multiplier and addend back.
  unsigned short state[3] = {};
  return seed48(state)[0];
}

std::string cutsOf(const std::vector<EffectBlock>& blocks) {
  std::string text;
  for (const EffectBlock& block : blocks) {
    const BeatBlock& beat = block.firstBeat();
    if (!text.empty()) text += ' ';
    text += std::to_string(static_cast<int>(beat.effectType)) + '.' + std::to_string(beat.variant) +
            ':' + std::to_string(beat.start / kBeatMs) + '+' + std::to_string(block.beatCount());
  }
  return text;
}

}  // namespace tessaro::test
