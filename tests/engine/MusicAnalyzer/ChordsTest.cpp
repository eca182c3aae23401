/*
 * Checks how chords are marked from their neighbours and how marked chords are gathered into
 * areas. marked() turns a short list of degrees and types into full chord rows, one per second,
 * and runs markChords over them. The mark tests render the outcome as text, and the area tests
 * hand the same rows to findKorokoroAreas or findMotionAreas, which therefore see chords whose
 * marks are already set.
 */
#include <gmock/gmock.h>

#include "engine/MusicAnalyzer/ChordAreas.h"
#include "engine/MusicAnalyzer/ChordMarks.h"
#include "tessaro/Jyx.h"

namespace tessaro {
namespace {

constexpr uint8_t kMaj = 0, kMin = 1, kAug = 2, kDim = 3, k7 = 19, kMin7 = 20;

struct Chord {
  int32_t degree;
  uint8_t type;
  int32_t accidental = kRutoNatural;
  int32_t beats = 4;
};

// In C, one chord a second.
std::vector<_CHORD_INFO> marked(const std::vector<Chord>& progression, bool isMajor = true,
                                int32_t sectionStart = -1000) {
  std::vector<_CHORD_INFO> chords;
  for (const Chord& c : progression) {
    uint8_t tone = 0;
    jyxGetAbsoluteToneNumber(1, isMajor, c.degree, c.accidental, &tone);
    const int32_t n = rowCount(chords);
    chords.push_back({n,
                      n * 1000,
                      n * 1000 + 1000,
                      c.beats,
                      tone,
                      c.degree,
                      c.accidental,
                      c.type,
                      1,
                      isMajor,
                      {},
                      {},
                      {},
                      false});
  }
  // By default the section starts a full second before the first chord, too far from any chord
  // start to influence a mark.
  const _MELODY_INFO section[] = {{.start = sectionStart}};
  markChords(chords, section);
  return chords;
}

// For each chord its marks with their types: Dominant, Resolution, Nonscale and Pair.
std::string marksOf(const std::vector<_CHORD_INFO>& chords) {
  std::string text;
  const auto add = [&](char letter, const auto& mark) {
    if (mark.isSet) text += letter + std::to_string(mark.parameter());
  };
  for (const _CHORD_INFO& chord : chords) {
    // The bar stands between chords, so a chord without marks still keeps its place: "|R0" is an
    // unmarked chord followed by a resolution.
    if (chord.index > 0) text += '|';
    add('D', chord.dominant);
    add('R', chord.resolution);
    add('N', chord.nonscale);
    if (chord.isPaired) text += 'P';
  }
  return text;
}

TEST(ChordMarks, FollowTheProgression) {
  // In "D1|R0" the first chord is a dominant of type 1 and the second a resolution of type 0. One
  // chord can carry several marks: in "D8|D8R5N1|R3" the middle chord resolves the first, leads to
  // the third and lies outside the scale.
  const struct {
    bool isMajor;
    std::vector<Chord> chords;
    std::string marks;
  } cases[] = {
      {true, {{5, k7}, {1, kMaj}}, "D1|R0"},
      {true, {{1, kMaj}, {4, kMaj}}, "|"},
      {true, {{3, kMin}, {6, kMin}}, "|R0"},
      {true, {{1, kMaj}, {4, kMin}}, "D9|R5N1"},
      {true, {{7, kDim}, {1, kMaj}}, "D5N3|R0"},
      {true, {{5, kMaj}, {6, kMin}}, "D6|R1"},
      {true, {{6, kMin}, {5, kMaj}, {1, kMaj}}, "D7|D7|R2"},
      {true, {{2, kMin7}, {5, k7}, {1, kMaj}}, "|D1|R0"},
      {true, {{3, kMin7}, {6, k7}, {2, kMin}}, "D8|D8R5N1|R3"},
      {true, {{2, kMin}, {1, k7, kRutoSharp}, {1, kMaj}}, "P|N2P|"},
      {true, {{2, k7}, {1, kAug}}, "D3N1|N3"},
      {false, {{7, k7}, {2, kMin}, {5, kMaj}}, "D2|D9|D2R5N1"},
      {false, {{4, k7}, {1, kMin}}, "D4N1|"},
      {true, {{0, 255}, {0, kMaj}, {7, kMaj, kRutoNoRoot}}, "|N1|"},
  };
  for (const auto& c : cases) EXPECT_EQ(marksOf(marked(c.chords, c.isMajor)), c.marks);
}

TEST(ChordMarks, NoticeASectionThatStartsWithin25Milliseconds) {
  // The second chord starts at 1000 ms. Sections at 975 and 1025 are exactly 25 ms away and still
  // count, which turns its resolution from type 0 into type 4; one millisecond further out they do
  // not.
  const auto withSectionAt = [](int32_t start) {
    return marksOf(marked({{5, k7}, {1, kMaj}}, true, start));
  };
  EXPECT_EQ(withSectionAt(974), "D1|R0");
  EXPECT_EQ(withSectionAt(975), "D1|R4");
  EXPECT_EQ(withSectionAt(1025), "D1|R4");
  EXPECT_EQ(withSectionAt(1026), "D1|R0");
}

TEST(ChordMarks, GiveEachDiatonicTriadItsFunction) {
  const auto functions = [](bool isMajor, std::array<uint8_t, 7> types) {
    std::string text;
    for (int degree = 1; degree <= 7; ++degree) {
      // Each chord is marked on its own, so the letter depends on degree, type and mode and not on
      // a neighbour.
      const _CHORD_INFO chord = marked({{degree, types[degree - 1]}}, isMajor)[0];
      text += isTonic(chord)               ? 'T'
              : isDominant(chord)          ? 'D'
              : isSecondaryDominant(chord) ? 'S'
                                           : '-';
    }
    return text;
  };
  EXPECT_EQ(functions(true, {0, 1, 1, 0, 0, 1, 1}), "TSTSDTD");
  EXPECT_EQ(functions(false, {1, 1, 0, 1, 1, 0, 0}), "TST-D--");
  // Here every major triad of the first row is minor and every minor one major, and no degree
  // keeps a function.
  EXPECT_EQ(functions(true, {1, 0, 0, 1, 1, 0, 0}), "-------");
}

// First chord, last chord, beats and parameter of each area.
using Areas = std::vector<std::array<int32_t, 4>>;

TEST(ChordAreas, KorokoroIsARunOfShortChords) {
  // The first two rows differ only in the degree, which changes the type from 1 to 2. In {1, 2, 4,
  // 2, 2, 0} the chord of four beats splits the run into chords 0 to 1 with 1 + 2 = 3 beats and
  // chords 3 to 5 with 2 + 2 + 0 = 4; a chord of no beats still belongs to its run.
  const struct {
    std::vector<int32_t> beats;
    int32_t degree;
    Areas areas;
  } cases[] = {
      {{2, 2, 2, 4}, 1, {{0, 2, 6, 1}}},
      {{2, 2, 2, 4}, 5, {{0, 2, 6, 2}}},
      {{2, 2, 3, 1, 4}, 1, {}},
      {{1, 2, 4, 2, 2, 0}, 5, {{0, 1, 3, 3}, {3, 5, 4, 2}}},
      {{4, 1, 2, 2, 2, 2, 2}, 1, {{1, 6, 11, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<Chord> chords;
    for (const int32_t beats : c.beats) chords.push_back({c.degree, kMaj, kRutoNatural, beats});
    Areas found;
    for (const auto& a : findKorokoroAreas(marked(chords))) {
      found.push_back({a.firstChord, a.lastChord, a.beatCount, static_cast<int32_t>(a.type)});
    }
    EXPECT_EQ(found, c.areas);
  }
}

TEST(ChordAreas, MotionIsDominantsOfOneTypeAndTheirResolution) {
  // The beats of an area include those of the resolution: two chords of four beats give 8, and two
  // dominants with their resolution 12. In the last row the area starts at chord 1, because the
  // diminished chord before it is a dominant of another type. A dominant that does not resolve
  // yields no area.
  const struct {
    std::vector<Chord> chords;
    Areas areas;
  } cases[] = {
      {{{5, k7}, {1, kMaj}, {5, kMaj}, {6, kMin}}, {{0, 1, 8, 0}, {2, 3, 8, 1}}},
      {{{5, k7}, {4, kMaj}, {3, kMin}, {6, kMin}}, {}},
      {{{5, kMaj}, {5, k7}, {1, kMaj}}, {{0, 2, 12, 0}}},
      {{{7, kDim}, {5, k7}, {1, kMaj}}, {{1, 2, 8, 0}}},
  };
  for (const auto& c : cases) {
    Areas found;
    for (const auto& a : findMotionAreas(marked(c.chords))) {
      found.push_back({a.firstChord, a.lastChord, a.beatCount, static_cast<int32_t>(a.parameter)});
    }
    EXPECT_EQ(found, c.areas);
  }
}

}  // namespace
}  // namespace tessaro
