/*
 * Cuts a song into typed effect blocks by writing three marks into each beat: its type, its
 * variant and whether a block starts there. Special spans go through `seed`, which changes a span
 * only if all of its beats have the expected type, so a claim that overlaps an earlier one fails
 * as a whole. `fillRemaining` types what is still unseeded by melody section and bar, and the
 * tidying steps then work on the block starts. The marks are the sole state that passes from one
 * step to the next, so the order of the calls decides the result.
 */
#include "engine/RecipeCreator/BeatMarker.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/common/RandomDraw.h"

namespace tessaro {
namespace {

using enum EffectType;

constexpr MelodyCode kPostludeMelody{31};

// The resolutions that take their beats back from a motion area.
constexpr ResolutionType kCancelsMotion = ResolutionType::AtSectionStart;

void mark(BeatBlock& beat, EffectType type, int32_t variant, bool blockStart) {
  beat.effectType = type;
  beat.variant = variant;
  beat.blockStart = blockStart;
}

void makePartial(BeatBlock& beat) { mark(beat, Partial, 0, true); }

void joinTo(const BeatBlock& block, BeatBlock& beat) {
  mark(beat, block.effectType, block.variant, false);
}

// Variants count as well as types: two neighbouring regular bars with the variants 0 and 2 belong
// to different blocks.
bool sameMarks(const BeatBlock& a, const BeatBlock& b) {
  return a.effectType == b.effectType && a.variant == b.variant;
}

bool sameMeter(const BeatBlock& a, const BeatBlock& b) {
  return a.beatsPerBar == b.beatsPerBar && a.zoneValue2 == b.zoneValue2;
}

// The occurrence tells apart two sections in a row with the same melody code, such as a first
// verse that runs straight into a second.
bool changesSection(const BeatBlock& before, const BeatBlock& after) {
  return before.melody != after.melody || before.occurrence != after.occurrence;
}

bool entersChorus(const BeatBlock& before, const BeatBlock& after) {
  return before.melody != MelodyCode::Chorus && after.melody == MelodyCode::Chorus;
}

// Whether the beats `first` to `last` are as many as `bars` bars in the meter of the first.
bool fillsBars(std::span<const BeatBlock> beats, size_t first, size_t last, int32_t bars) {
  return static_cast<int64_t>(last - first + 1) == beats[first].beatsIn(bars);
}

// Types without a table of their own, such as Prelude and Postlude, fall back to pairs of bars.
const VariantTable& variantsOf(const SectionPlan& plan, EffectType type) {
  switch (type) {
    case Regular: return plan.regular;
    case Verse: return plan.verse;
    case Chorus: return plan.chorus;
    default: return kBarPairs;
  }
}

}  // namespace

EffectType alwaysRegular(MelodyCode) { return Regular; }

// Every code from Verse up to, but not including, Chorus counts as a verse, so this depends on the
// numeric order of the codes.
EffectType verseOrChorus(MelodyCode melody) {
  if (melody == MelodyCode::Chorus) return Chorus;
  return melody >= MelodyCode::Verse && melody < MelodyCode::Chorus ? Verse : Regular;
}

EffectType preludeChorusOrPostlude(MelodyCode melody) {
  if (melody == MelodyCode::Intro) return Prelude;
  if (melody == MelodyCode::Chorus) return Chorus;
  return melody == kPostludeMelody ? Postlude : Regular;
}

void BeatMarker::seed(size_t first, size_t last, EffectType expected, EffectType type,
                      int32_t variant) {
  // The second test also catches an empty list, where `lastBeat()` wraps around to the largest
  // size_t. Callers may pass `first` > `last` for a span that turned out empty.
  if (first > last || last >= beats_.size()) return;
  const auto span = beats_.subspan(first, last - first + 1);
  const auto isExpected = [&](const BeatBlock& beat) { return beat.effectType == expected; };
  if (!std::ranges::all_of(span, isExpected)) return;

  for (BeatBlock& beat : span) mark(beat, type, variant, type == Partial);
  span.front().blockStart = true;
}

// Expecting Unseeded is what makes the earlier claim win: one beat that is already marked is
// enough to refuse the span.
void BeatMarker::claim(size_t first, size_t last, EffectType type) {
  seed(first, last, Unseeded, type);
}

// Claims need unseeded beats, so marks left from an earlier attempt would block them.
void BeatMarker::reset() {
  for (BeatBlock& beat : beats_) mark(beat, Unseeded, 0, false);
}

void BeatMarker::dropLeadingPartialBar() {
  // Without any downbeat the search ends at the end of the list, and every beat is claimed as
  // Partial.
  const auto downbeat = std::ranges::find(beats_, 1, &BeatBlock::beat);
  const auto pickUps = static_cast<size_t>(downbeat - beats_.begin());
  if (pickUps > 0) claim(0, pickUps - 1, Partial);
}

void BeatMarker::dropPartialBars() {
  dropLeadingPartialBar();
  // Walks back to the last beat that completes its bar. With ten beats in 4/4 from a downbeat on,
  // `barEnd` stops at 7 and beats 8 and 9 become Partial; with eight beats the span is empty and
  // `seed` ignores it.
  size_t barEnd = lastBeat();
  while (barEnd > 0 && !beats_[barEnd].endsBar()) --barEnd;
  claim(barEnd + 1, lastBeat(), Partial);
}

void BeatMarker::markTwoBarIntro() {
  markIntroThroughBarOf(std::ranges::find_if(
      beats_, [&](const BeatBlock& beat) { return beat.bar != beats_.front().bar; }));
}

// A distance of more than 2 from the first bar number is first reached in the fourth bar: from bar
// 5 on, that is bar 8.
void BeatMarker::markFourBarIntro() {
  markIntroThroughBarOf(std::ranges::find_if(
      beats_, [&](const BeatBlock& beat) { return beat.bar - beats_.front().bar > 2; }));
}

// Claims everything from the first beat to the end of the bar that `beat` lies in. The end
// iterator means that the music is too short, and then there is no intro. `nextBar` lies behind
// `beat`, so subtracting 1 cannot wrap.
void BeatMarker::markIntroThroughBarOf(std::span<BeatBlock>::iterator beat) {
  if (beat == beats_.end()) return;
  const auto nextBar =
      std::find_if(beat, beats_.end(), [&](const BeatBlock& b) { return b.bar != beat->bar; });
  claim(0, static_cast<size_t>(nextBar - beats_.begin()) - 1, Intro);
}

// Goes by bar numbers, not by a count of beats: if the last beat is in bar 40, the block covers
// the beats of bars 39 and 40. It is refused if an earlier claim reaches into them.
void BeatMarker::markTwoBarEnd() {
  size_t first = lastBeat();
  while (first > 0 && beats_.back().bar - beats_[first - 1].bar <= 1) --first;
  claim(first, lastBeat(), End);
}

void BeatMarker::markAreas(Areas areas, AreaKind kind, EffectType expected, EffectType type) {
  for (const IndiviArea& area : areas) {
    if (area.kind == kind && area.param >= 1) {
      seed(area.firstBeat, area.lastBeat, expected, type, area.param);
    }
  }
}

void BeatMarker::markMotionAreas(Areas areas) {
  markAreas(areas, AreaKind::Motion, Unseeded, Motion);
}

void BeatMarker::markResolutions(Areas areas, EffectType expected) {
  markAreas(areas, AreaKind::Resolution, expected, Resolution);
}

// Needs the marks of `markMotionAreas`. A resolution counts here only if motion covers all of its
// beats, which then become unseeded and open to later claims or to `fillRemaining`.
void BeatMarker::clearMotionUnderResolutions(Areas areas) {
  for (const IndiviArea& area : areas) {
    if (area.kind == AreaKind::Resolution && ResolutionType{area.param} == kCancelsMotion) {
      seed(area.firstBeat, area.lastBeat, Motion, Unseeded, area.param);
    }
  }
}

void BeatMarker::markOneChordPerSection(Areas areas, ChordBlocks blocks) {
  // Sorted by first beat, so that the chords of one section follow each other. A multimap keeps
  // chords that begin on the same beat as separate candidates.
  std::multimap<size_t, const IndiviArea*> chordsByBeat;
  for (const IndiviArea& area : areas) {
    if (area.kind == AreaKind::Nonscale) chordsByBeat.emplace(area.firstBeat, &area);
  }

  for (auto chords = chordsByBeat.begin(); chords != chordsByBeat.end();) {
    // Finds the last beat of the section in which the next chord begins. With chords at beats 4, 9
    // and 40 and a section that ends at 31, the draw is between the first two, and 40 waits for
    // the next round.
    size_t last = chords->first;
    while (last < lastBeat() && !changesSection(beats_[last], beats_[last + 1])) ++last;
    const auto laterChords = chordsByBeat.upper_bound(last);

    const size_t drawn = drawBelow(static_cast<size_t>(std::distance(chords, laterChords)));
    const IndiviArea& chord = *std::next(chords, static_cast<ptrdiff_t>(drawn))->second;
    // If an earlier claim refuses this chord, no other is drawn for the section.
    seed(chord.firstBeat, chord.lastBeat, Unseeded, ChordMark, chord.param);
    if (blocks == ChordBlocks::PerBeat) {
      for (size_t i = chord.firstBeat; i <= chord.lastBeat; ++i) {
        // The type is checked because `seed` may have refused the span, and beats claimed by
        // others must keep their starts.
        if (beats_[i].effectType == ChordMark) beats_[i].blockStart = true;
      }
    }
    chords = laterChords;
  }
}

void BeatMarker::markChorusLeadIns() { markLeadIns(2, Unseeded, entersChorus); }

void BeatMarker::markSectionLeadIns() { markLeadIns(4, Regular, changesSection); }

// Walks backwards, so `beforeChange` is the last beat before the nearest change ahead. In 4/4 with
// a change after beat 31 and two bars wanted, beat 24 completes the eight beats and 24 to 31 are
// seeded. A nearer change restarts the count. The value 0 stands for no change found yet; a single
// beat could not fill the bars anyway.
void BeatMarker::markLeadIns(int32_t bars, EffectType expected,
                             bool (*isChange)(const BeatBlock&, const BeatBlock&)) {
  size_t beforeChange = 0;
  for (size_t i = lastBeat(); i-- > 0;) {
    if (isChange(beats_[i], beats_[i + 1])) beforeChange = i;
    if (beforeChange != 0 && fillsBars(beats_, i, beforeChange, bars)) {
      seed(i, beforeChange, expected, LeadIn);
    }
  }
}

// Runs forwards because each beat is compared with the finished marks of the one before it. With
// the table of bar pairs, bars 0 and 1 of a section share variant 0 and bar 2 opens a block with
// variant 2; bar 8 wraps round to entry 0 and opens another.
void BeatMarker::fillRemaining(const SectionPlan& plan) {
  const auto continues = [&](const BeatBlock& before, const BeatBlock& beat) {
    return sameMeter(before, beat) && sameMarks(before, beat) &&
           (plan.joinsSections || !changesSection(before, beat));
  };
  for (size_t i = 0; i < beats_.size(); ++i) {
    BeatBlock& beat = beats_[i];
    if (beat.effectType != Unseeded) continue;
    beat.effectType = plan.typeOf(beat.melody);
    const VariantTable& variants = variantsOf(plan, beat.effectType);
    beat.variant = variants[static_cast<size_t>(beat.barInSection) % variants.size()];
    beat.blockStart = i == 0 || !continues(beats_[i - 1], beat);
  }
}

void BeatMarker::splitClosingChorus() {
  if (beats_.back().effectType != Chorus) return;
  // The closing block is found by its marks. In 4/4 it must have exactly 16 beats, and then the
  // ninth gets a start as well.
  size_t first = lastBeat();
  while (first > 0 && sameMarks(beats_[first - 1], beats_.back())) --first;
  if (fillsBars(beats_, first, lastBeat(), 4)) {
    beats_[first + static_cast<size_t>(beats_[first].beatsIn(2))].blockStart = true;
  }
}

bool BeatMarker::isSingleBeatBlock(size_t i) const {
  return beats_[i].blockStart && (i == lastBeat() || beats_[i + 1].blockStart);
}

// Works from left to right, so the block before has already been settled when a beat joins it. The
// first beat has none before it and becomes Partial. The default spares nothing once
// `fillRemaining` has left no beat unseeded.
void BeatMarker::mergeSingleBeats(EffectType spared) {
  for (size_t i = 0; i < beats_.size(); ++i) {
    if (!isSingleBeatBlock(i) || beats_[i].effectType == spared) continue;
    if (i == 0) {
      makePartial(beats_[i]);
    } else {
      joinTo(beats_[i - 1], beats_[i]);
    }
  }
}

// A dropped beat keeps its start, so its neighbours are judged as before.
void BeatMarker::dropSingleBeats() {
  for (size_t i = 0; i < beats_.size(); ++i) {
    if (isSingleBeatBlock(i)) makePartial(beats_[i]);
  }
}

// A block is measured when the next start is reached, against the meter of that next beat. In 4/4,
// three beats behind a block of eight make it eleven. At the beginning or behind a Partial beat
// there is no block to join, so the short one becomes Partial too.
void BeatMarker::mergeShortBlocks() {
  size_t first = 0;
  for (size_t next = 1; next < beats_.size(); ++next) {
    if (!beats_[next].blockStart) continue;
    const auto block = beats_.subspan(first, next - first);
    if (std::ssize(block) < beats_[next].beatsPerBar) {
      if (first == 0 || beats_[first - 1].effectType == Partial) {
        std::ranges::for_each(block, makePartial);
      } else {
        for (BeatBlock& beat : block) joinTo(beats_[first - 1], beat);
      }
    }
    first = next;
  }
}

// Counts bar lines from the first beat on. With starts in bars 0, 1 and 2, the one in bar 1 goes
// after a single line and the one in bar 2 stays after two. A beat that loses its start keeps its
// type and variant.
void BeatMarker::enforceTwoBarMinimum() {
  int32_t barLines = 0;  // since the last start that was kept
  for (size_t i = 1; i < beats_.size(); ++i) {
    if (beats_[i].bar != beats_[i - 1].bar) ++barLines;
    if (!beats_[i].blockStart) continue;
    if (barLines < 2) {
      beats_[i].blockStart = false;
    } else {
      barLines = 0;
    }
  }
}

}  // namespace tessaro
