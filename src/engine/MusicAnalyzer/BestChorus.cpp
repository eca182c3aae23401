/*
 * Measures how much singing each melody section has, then picks the chorus for a clip.
 * Preprocess() samples the song into a VocalProfile, which ChoiceSabiPart() hands to a
 * ChorusChooser. Its checks mark sections as weeded out, GetBestChorus() chooses with those marks
 * in view, and MakeMargin() looks for a quiet moment just before. The marks stay in the profile,
 * so a second choice with the same profile starts from them.
 */
#include "engine/MusicAnalyzer/BestChorus.h"

namespace tessaro {
namespace {

constexpr int32_t kSampleInterval = 500;
constexpr double kSungSection = 0.75;

constexpr double kLongCluster = 2.0;  // sections
constexpr double kClearVocalLead = 0.15;
constexpr double kStrictChorusVocal = 0.8;
constexpr double kLenientChorusVocal = 0.65;
constexpr double kVocalTolerance = 0.05;
constexpr int32_t kFewestAppearances = 2;
constexpr int32_t kShortestMargin = 1500;
constexpr int32_t kLongestMargin = 4000;

struct Mean {
  double sum = 0;
  int64_t count = 0;

  void add(double value) {
    sum += value;
    ++count;
  }
  // Without samples the mean is 0, as for the choruses of a song that has none.
  double value() const { return count == 0 ? 0 : sum / static_cast<double>(count); }
};

void normalize(std::vector<VocalSection>& sections) {
  double lowest = 1;
  double highest = 0;
  for (const VocalSection& section : sections) {
    lowest = std::min(lowest, section.vocal);
    highest = std::max(highest, section.vocal);
  }
  // No sections, or all equally sung, would mean a division by zero or less. normalizedVocal then
  // keeps its 0.
  if (highest <= lowest) return;
  const double factor = 1 / (highest - lowest);
  for (VocalSection& section : sections) {
    section.normalizedVocal = (section.vocal - lowest) * factor;
  }
}

class ChorusChooser {
 public:
  ChorusChooser(const DaxMetadata& song, VocalProfile& profile)
      : song_(song), profile_(profile), sections_(profile.sections) {}

  // A position names the section that plays a moment later.
  int sectionAfter(int64_t position) const {
    return indexAt(sections_, position + DaxMetadata::kSabiLead);
  }

  // In a song whose choruses come in long runs, a lone one is a lesser version.
  void CheckCluster() {
    // Counts runs of choruses, each closed by the next section of another kind, so a run that ends
    // the song is not counted. Runs of 1, 3 and 3 give one single against two clusters of mean
    // length 3, and the single goes. Runs of 1, 1 and 3 leave both singles in.
    std::vector<int32_t> singles;
    Mean clusterLength;
    int run = 0;
    for (const VocalSection& section : sections_) {
      if (section.isChorus()) {
        ++run;
        continue;
      }
      if (run == 1) singles.push_back(sections_[section.index - 1].start);
      if (run > 1) clusterLength.add(run);
      run = 0;
    }
    if (rowCount(singles) < clusterLength.count && clusterLength.value() > kLongCluster) {
      for (const int32_t start : singles) WeedOutCandidate(start);
    }
  }

  // Choruses after a late change of key are not the song's own. False when no zone is there to ask.
  bool CheckTranspose() {
    const auto late = static_cast<int32_t>(2 * duration() / 3) + DaxMetadata::kSabiLead;
    _ZONE_INFO zone;
    _ZONE_INFO before;
    // ChoiceSabiPart() gives up the whole choice on this result.
    if (song_.getZoneInfoByPos(late, zone) == kNotFound) return false;
    if (song_.getZoneInfoByIndex(zone.index - 1, before) == 0 && before.keyWord != zone.keyWord) {
      WeedOutCandidate(zone.end, Reach::ChorusRun);
    }
    return true;
  }

  // Nor is the finale.
  void CheckFinalChorus() {
    bool found = false;
    // Walks back from the end, past whatever follows the last chorus, and stops before the run of
    // choruses that it has begun to weed. In a song of 200000 only choruses that start after
    // 150000 are taken, so an earlier part of the same run survives.
    for (int i = rowCount(sections_) - 1; i >= 0; --i) {
      const VocalSection& section = sections_[i];
      if (found && !section.isChorus()) break;
      if (section.isChorus() && section.start > 3 * duration() / 4) {
        WeedOutCandidate(section.start);
        found = true;
      }
    }
  }

  // In a song with a singer, the chorus has to be sung.
  void CheckVocal() {
    if (!profile_.hasVocal) return;
    // When the other parts are clearly more sung than the choruses, a chorus must reach the
    // stricter level. Means of 0.8 against 0.6 ask for 0.8, while 0.7 against 0.6 ask for 0.65.
    const bool othersLead = profile_.otherVocal - profile_.chorusVocal >= kClearVocalLead;
    const double least = othersLead ? kStrictChorusVocal : kLenientChorusVocal;
    for (const VocalSection& section : sections_) {
      if (section.isChorus() && section.vocal < least) WeedOutCandidate(section.start);
    }
  }

  // `stored` names a section.
  int32_t GetBestChorus(int32_t stored) const {
    // The index is not checked here. ChoiceSabiPart() has to make sure first that a section plays
    // there.
    const VocalSection& named = sections_[sectionAfter(stored)];
    // Only choruses get weeded out, so a stored position in any other section is kept too, or
    // moved to the chorus right before it.
    if (!named.isWeededOut) return startOfLeadIn(named).value_or(stored);

    // With no singer there is nothing to rank by, so the first chorus left is taken.
    if (!profile_.hasVocal) {
      const auto first = std::find_if(sections_.begin(), sections_.end(), isCandidateChorus);
      return first != sections_.end() ? first->start : stored;
    }
    if (const VocalSection* chorus = mostSung(isCandidateChorus)) {
      return startOfLeadIn(*chorus).value_or(chorus->start);
    }
    const VocalSection* other = mostSung([&](const VocalSection& s) { return canStandIn(s); });
    // The last resort is a chorus that was weeded out. The named section is one at this point, so
    // there is something to find.
    if (!other) other = mostSung([](const VocalSection& s) { return s.isWeededOut; });
    return other ? other->start : stored;
  }

  // The moment shortly before `chorus` with the least singing.
  int32_t MakeMargin(int32_t chorus) const {
    int32_t quietest = chorus;
    std::optional<double> least;
    // Tries margins of 1500, 2000 and so on up to 4000, but none that reaches before the song. A
    // chorus at 2600 gets three tries, and one at 1200 gets none and is returned itself. Of equal
    // moments the one nearest to the chorus wins.
    for (int32_t margin = kShortestMargin; margin <= std::min(kLongestMargin, chorus);
         margin += kSampleInterval) {
      const double vocal = song_.getInstrumentProbabilityByPos(chorus - margin);
      if (!least || vocal < *least) {
        least = vocal;
        quietest = chorus - margin;
      }
    }
    return quietest;
  }

 private:
  enum class Reach { OneSection, ChorusRun };

  int64_t duration() const { return song_.getSongDuration(); }

  // Only choruses are weeded out, and never one that opens the song.
  void WeedOutCandidate(int32_t position, Reach reach = Reach::OneSection) {
    const int first = sectionAfter(position);
    if (first == kNotFound || first == 0) return;
    const int end = reach == Reach::ChorusRun ? rowCount(sections_) : first + 1;
    // Stops at the first section that is no chorus, so a position inside another part weeds out
    // nothing.
    for (int i = first; i < end && sections_[i].isChorus(); ++i) sections_[i].isWeededOut = true;
  }

  static bool isCandidateChorus(const VocalSection& section) {
    return section.isChorus() && !section.isWeededOut;
  }

  // A recurring part of the song that can do for a chorus.
  bool canStandIn(const VocalSection& section) const {
    // appearances counts arrivals from another code, so a part that opens the song must come back
    // twice to qualify.
    return !section.isChorus() && section.code != MelodyCode::Intro &&
           section.code != MelodyCode::Interlude && section.code != MelodyCode::Ending &&
           profile_.appearances[static_cast<size_t>(section.code)] >= kFewestAppearances;
  }

  // The start of the chorus right before `section`, when that is sung about as much.
  std::optional<int32_t> startOfLeadIn(const VocalSection& section) const {
    if (section.index == 0) return std::nullopt;
    const VocalSection& before = sections_[section.index - 1];
    // A section at 0.80 accepts a chorus before it at 0.76, but not one at 0.70.
    if (!isCandidateChorus(before) || before.vocal < section.vocal - kVocalTolerance) {
      return std::nullopt;
    }
    return before.start;
  }

  // The first of equals; null when none qualifies.
  template <typename Qualifies>
  const VocalSection* mostSung(Qualifies qualifies) const {
    const VocalSection* best = nullptr;
    for (const VocalSection& section : sections_) {
      if (qualifies(section) && (!best || section.vocal > best->vocal)) best = &section;
    }
    return best;
  }

  const DaxMetadata& song_;
  const VocalProfile& profile_;
  std::vector<VocalSection>& sections_;
};

}  // namespace

VocalProfile Preprocess(const DaxMetadata& song) {
  VocalProfile profile;
  Mean all, choruses, others;
  // The number of rows so far is the next index to ask for, and the first one without a row ends
  // the loop. Section index and place in the vector thus agree, which the chooser relies on when
  // it looks up neighbours.
  for (VocalSection section; song.getMelodyInfoByIndex(rowCount(profile.sections), section) == 0;) {
    // Verse, verse, chorus, verse counts one verse and one chorus: neither the opening section nor
    // a repeat adds to it.
    if (!profile.sections.empty() && profile.sections.back().code != section.code) {
      ++profile.appearances[static_cast<size_t>(section.code)];
    }
    Mean own;
    // The 64-bit position cannot overflow in the last step near the end of the range.
    for (int64_t pos = section.start; pos < section.end; pos += kSampleInterval) {
      const double vocal = song.getInstrumentProbabilityByPos(static_cast<int32_t>(pos));
      own.add(vocal);
      all.add(vocal);
      (section.isChorus() ? choruses : others).add(vocal);
    }
    section.vocal = own.value();
    profile.hasVocal |= section.vocal >= kSungSection;
    profile.sections.push_back(section);
  }
  // These means run over samples rather than sections, so a long section weighs more than a short
  // one.
  profile.averageVocal = all.value();
  profile.chorusVocal = choruses.value();
  profile.otherVocal = others.value();
  normalize(profile.sections);
  return profile;
}

std::optional<SabiChoice> ChoiceSabiPart(const DaxMetadata& song, VocalProfile& profile,
                                         int32_t storedSabi, int32_t length) {
  ChorusChooser chooser(song, profile);
  if (chooser.sectionAfter(storedSabi) == kNotFound) return std::nullopt;
  chooser.CheckCluster();
  if (!chooser.CheckTranspose()) return std::nullopt;
  chooser.CheckFinalChorus();
  chooser.CheckVocal();

  // The checks only add marks, and all of them have to be done before this choice.
  const int32_t chorus = chooser.GetBestChorus(storedSabi);
  const int64_t latestStart = int64_t{song.getSongDuration()} - length;
  // Moves the clip forward in time no further than it fits: in a song of 200000, a chorus at
  // 180000 with a length of 30000 becomes 170000. A clip longer than the song starts at 0.
  const int64_t position = std::max<int64_t>(std::min<int64_t>(chorus, latestStart), 0);
  // The offset is zero or negative, such as -2000 when the quietest moment lies 2000 before the
  // chorus.
  return SabiChoice{static_cast<int32_t>(position), chooser.MakeMargin(chorus) - chorus};
}

}  // namespace tessaro
