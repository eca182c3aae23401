/*
 * Marks the part that each chord plays in its key: dominant, resolving, nonscale or paired.
 * markChords() goes through the chords once, first judging each by itself and then, through a
 * Cadence, together with the one or two before it. A step can therefore still change the marks of
 * the two previous chords, and these are final only when the pass has moved on. The section starts
 * are used up along the way, so chords and sections both have to be in order of time.
 */
#include "engine/MusicAnalyzer/ChordMarks.h"

#include <initializer_list>

#include "music/timeline/Harmony.h"
#include "tessaro/RutoTypes.h"

namespace tessaro {
namespace {

// Counting from 1 leaves 0 outside the scale, where isNonscale() turns it away.
enum Degree : int32_t { I = 1, II, III, IV, V, VI, VII };

enum ChordType : uint8_t { kMajor = 0, kMinor = 1, kSeventh = 19, kMinor7 = 20, kMajor7 = 21 };

constexpr uint8_t kDiminishedTypes[] = {3, 24, 31, 86};
constexpr uint8_t kAugmentedOrSuspendedTypes[] = {2, 23, 6, 33, 87, 141, 196};

// The triad and the seventh chord on each degree.
using Scale = uint8_t[VII][2];
constexpr Scale kMinorScale = {{kMinor, kMinor7}, {kMinor, kMinor7}, {kMajor, kMajor7},
                               {kMinor, kMinor7}, {kMinor, kMinor7}, {kMajor, kMajor7},
                               {kMajor, kSeventh}};
constexpr Scale kMajorScale = {{kMajor, kMajor7}, {kMinor, kMinor7},  {kMinor, kMinor7},
                               {kMajor, kMajor7}, {kMajor, kSeventh}, {kMinor, kMinor7},
                               {kMinor, kMinor7}};

constexpr int32_t kTones = 12;
constexpr int32_t kFourth = 5;  // semitones
constexpr int64_t kSectionStartTolerance = 25;

bool hasType(const _CHORD_INFO& chord, std::span<const uint8_t> types) {
  return std::find(types.begin(), types.end(), chord.type) != types.end();
}

bool isMajorOrSeventh(const _CHORD_INFO& chord) {
  return chord.type == kMajor || chord.type == kSeventh;
}

bool standsOn(const _CHORD_INFO& chord, Degree degree) {
  return chord.degree == degree && chord.accidental == kRutoNatural;
}

bool isDiatonicOn(const _CHORD_INFO& chord, std::initializer_list<Degree> inMajor,
                  std::initializer_list<Degree> inMinor) {
  // isNonscale() has already ruled out altered roots and foreign chord types, so only the degree
  // is left to compare.
  const auto& degrees = chord.isMajorKey ? inMajor : inMinor;
  return !isNonscale(chord) && std::count(degrees.begin(), degrees.end(), chord.degree) > 0;
}

// Tones run from 1 to 12 and the remainder from 0 to 11, so a step onto tone 12 goes unnoticed.
// Seeded recipes depend on it.
bool risesByFourth(const _CHORD_INFO& from, const _CHORD_INFO& to) {
  // From tone 8, 13 leaves 1, which matches tone 1. From tone 7, 12 leaves 0, which matches no
  // tone.
  return (from.tone + kFourth) % kTones == to.tone;
}

void markDominant(_CHORD_INFO& chord) {
  if (hasType(chord, kDiminishedTypes)) chord.dominant.set(DominantType::Diminished);
  // A chord on an altered root can be dominant here only by being diminished.
  if (chord.accidental != kRutoNatural) return;

  // In a major key any chord on V counts, whatever its type. In a minor key V has to be a plain
  // major triad, so a seventh chord there falls through to SeventhInMinor.
  if (chord.isMajorKey && chord.degree == V) {
    chord.dominant.set(DominantType::MajorKeyDominant);
  } else if (!chord.isMajorKey && ((chord.degree == VII && isMajorOrSeventh(chord)) ||
                                   (chord.degree == V && chord.type == kMajor))) {
    chord.dominant.set(DominantType::MinorKeyDominant);
  } else if (chord.type == kSeventh) {
    chord.dominant.set(chord.isMajorKey ? DominantType::SeventhInMajor
                                        : DominantType::SeventhInMinor);
  }
}

void markNonscale(_CHORD_INFO& chord) {
  if (!music::isKnownChordType(chord.type) || chord.accidental == kRutoNoRoot) return;
  // The quality is tested before the root, so a diminished chord on a sharp root is an
  // AlteredTriad and not an AlteredRoot.
  if (hasType(chord, kDiminishedTypes) || hasType(chord, kAugmentedOrSuspendedTypes)) {
    chord.nonscale.set(NonscaleType::AlteredTriad);
  } else if (chord.accidental != kRutoNatural) {
    chord.nonscale.set(NonscaleType::AlteredRoot);
  } else if (isNonscale(chord)) {
    chord.nonscale.set(NonscaleType::ForeignQuality);
  }
}

// Takes the section that starts together with a chord, and all before it, off the list.
bool takeSectionStart(std::span<const _MELODY_INFO>& sections, int32_t time) {
  // For a chord at 1000, sections that start before 975 are dropped and one that starts from 975
  // to 1025 matches. A match is taken off as well, so that it counts for one chord only.
  while (!sections.empty() && sections.front().start < time - kSectionStartTolerance) {
    sections = sections.subspan(1);
  }
  if (sections.empty() || sections.front().start > time + kSectionStartTolerance) return false;
  sections = sections.subspan(1);
  return true;
}

// The arrival at one chord from the one before.
struct Cadence {
  _CHORD_INFO& previous;
  _CHORD_INFO& chord;
  bool opensSection;

  ResolutionType unlessSectionOpens(ResolutionType type) const {
    return opensSection ? ResolutionType::AtSectionStart : type;
  }

  void markFromPrevious() const {
    if (!risesByFourth(previous, chord)) {
      if (standsOn(previous, VII) && standsOn(chord, I)) {
        chord.resolution.set(unlessSectionOpens(ResolutionType::Plain));
      }
    } else if (isNonscale(chord)) {
      // This replaces whatever dominant type the previous chord was given in its own turn.
      previous.dominant.set(DominantType::BeforeNonscale);
      chord.resolution.set(unlessSectionOpens(ResolutionType::Nonscale));
    } else {
      // Whether the chord resolves depends on its being a tonic alone. A dominant before it only
      // decides the type.
      chord.resolution.isSet = isTonic(chord);
      if (previous.dominant.isSet) {
        chord.resolution.type = unlessSectionOpens(ResolutionType::Plain);
      }
    }
  }

  void markFromTwoBefore(_CHORD_INFO& first) const {
    const auto mark = [&](DominantType dominant, ResolutionType resolution) {
      first.dominant.set(dominant);
      previous.dominant.set(dominant);
      chord.resolution.set(unlessSectionOpens(resolution));
    };
    if (chord.isMajorKey && standsOn(first, VI) && standsOn(previous, V) && standsOn(chord, I)) {
      mark(DominantType::SixFiveOne, ResolutionType::SixFiveOne);
    }
    // Both rules below need a major or seventh chord in the middle, while the one above does not.
    if (!isMajorOrSeventh(previous)) return;
    // The key's own II-V-I is an ordinary cadence; this is one borrowed from another key.
    if (first.type == kMinor7 && !standsOn(first, II) && risesByFourth(first, previous) &&
        risesByFourth(previous, chord)) {
      // Tones 3, 8 and 1 fit, for example: 3 + 5 is 8, and 8 + 5 is 13, which leaves 1.
      mark(DominantType::TwoFiveOne, ResolutionType::TwoFiveOne);
    }
    // Catches a root that slides down by half a step, such as III followed by a sharpened II.
    if (first.accidental == kRutoNatural && (first.type == kMinor || first.type == kMinor7) &&
        previous.degree == first.degree - 1 && previous.accidental == kRutoSharp) {
      first.isPaired = previous.isPaired = true;
    }
  }

  void markDeceptive() const {
    // Called last, so its types replace those of the earlier rules, even AtSectionStart.
    if (chord.isMajorKey && standsOn(previous, V) && standsOn(chord, VI)) {
      previous.dominant.set(DominantType::Deceptive);
      chord.resolution.set(ResolutionType::Deceptive);
    }
  }
};

}  // namespace

bool isNonscale(const _CHORD_INFO& chord) {
  // The range has to be checked before the table is read: degrees 1 to 7 become rows 0 to 6.
  if (chord.accidental != kRutoNatural || chord.degree < I || chord.degree > VII) return true;
  return !hasType(chord, (chord.isMajorKey ? kMajorScale : kMinorScale)[chord.degree - I]);
}

bool isTonic(const _CHORD_INFO& chord) { return isDiatonicOn(chord, {I, III, VI}, {I, III}); }

bool isDominant(const _CHORD_INFO& chord) { return isDiatonicOn(chord, {V, VII}, {V}); }

bool isSecondaryDominant(const _CHORD_INFO& chord) { return isDiatonicOn(chord, {II, IV}, {II}); }

// A later rule overrides an earlier one.
void markChords(std::span<_CHORD_INFO> chords, std::span<const _MELODY_INFO> sections) {
  for (size_t n = 0; n < chords.size(); ++n) {
    markDominant(chords[n]);
    markNonscale(chords[n]);
    // The first chord has nothing to arrive from. A section that starts with it stays on the list
    // until a later chord passes it.
    if (n == 0) continue;

    const Cadence cadence{chords[n - 1], chords[n], takeSectionStart(sections, chords[n].start)};
    cadence.markFromPrevious();
    if (n >= 2) cadence.markFromTwoBefore(chords[n - 2]);
    cadence.markDeceptive();
  }
}

}  // namespace tessaro
