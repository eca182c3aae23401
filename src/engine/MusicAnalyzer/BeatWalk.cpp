/*
 * Turns the tables of a song into timeline entries in one pass over its beats. walkBeats() hands
 * the beats inside the window to a single BeatWalk, whose visit() adds what begins at that beat
 * and then the beat itself. BeatWalk keeps the row it last found of each kind and looks for
 * another only when a beat falls outside it, so one object has to see the beats in order.
 * isInvalidMelodyStructure() decides up front whether sections come from the song or from a
 * synthetic grid.
 */
#include "engine/MusicAnalyzer/BeatWalk.h"

#include "base/Allocation.h"
#include "engine/MusicAnalyzer/SyntheticGrid.h"
#include "engine/common/DaxLog.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxMusicAnalyzer";

constexpr int kFewestSections = 4;

// Enough for a song that changes chord on every other beat.
constexpr size_t kEntriesPerBeat = 2;

class BeatWalk {
 public:
  BeatWalk(DaxMusicStructure& structure, const DaxMetadata& song, int32_t origin)
      : structure_(structure),
        song_(song),
        origin_(origin),
        laysOwnSections_(isInvalidMelodyStructure(song)) {
    // beatsOf() counts from this bar head for rows that the start of the window cuts in two.
    song.getBeatInfoByPos(origin, barBeforeOrigin_, {.barHeadsOnly = true, .skipAddBeats = true});
  }

  // beat_ has to be set first, because the steps below read it. The zone comes before the chords,
  // since beatsOf() needs the beats per bar of the current zone.
  void visit(const _BEAT_INFO& beat) {
    beat_ = beat;
    const int32_t pos = relative(beat.time);
    addZone(pos);
    addSection(pos);
    addChordChange(pos);
    add(beat.isAddBeat ? DaxTimeLineInfo::addBeat(pos, beat.strength, beat.isKime)
                       : DaxTimeLineInfo::beat(pos, beat.bar, beat.number, beat.isKime));
  }

 private:
  void add(const DaxTimeLineInfo& entry) { structure_.AddTimeLineInfo(entry); }

  int32_t relative(int32_t time) const {
    // The difference is taken in 64 bits and clamped, so extreme times cannot wrap around.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{time} - origin_, INT32_MIN, INT32_MAX));
  }

  // What began before the window is measured from the bar in which the window opens.
  template <typename Row>
  int32_t beatsOf(const Row& row) const {
    // Only a row that the origin cuts in two is counted anew. With four beats to the bar, a bar
    // head at bar 5 beat 1 and the current beat at bar 6 beat 3, the result is 4 * 1 + 3 - 1 = 6.
    if (origin_ == 0 || row.start >= origin_ || row.end <= origin_) return row.beatCount;
    return zone_.beatsPerBar * (beat_.bar - barBeforeOrigin_.bar) + beat_.number -
           barBeforeOrigin_.number;
  }

  void addZone(int32_t pos) {
    if (!isOver(zone_)) return;
    // The lookup overwrites zone_, so the old row is kept to compare with. A new zone of the same
    // meter, key and tempo gets no entry.
    const _ZONE_INFO last = zone_;
    if (song_.getZoneInfoByPos(beat_.time, zone_) == kNotFound) return;
    if (zone_.noteValue != last.noteValue || zone_.beatsPerBar != last.beatsPerBar ||
        zone_.keyWord != last.keyWord || zone_.bpm != last.bpm) {
      add(DaxTimeLineInfo::zone(pos, zone_.beatsPerBar, zone_.noteValue, zone_.keyWord, zone_.bpm));
    }
  }

  void addSection(int32_t pos) {
    if (laysOwnSections_) {
      const std::optional<MelodyCode> code = gridSectionAt(beat_.bar, beat_.number);
      // An add beat opens no section, even where the grid has a code for its bar and number.
      if (code && !beat_.isAddBeat) add(DaxTimeLineInfo::melodySection(pos, *code));
      return;
    }
    if (isOver(section_) && song_.getMelodyInfoByPos(beat_.time, section_) != kNotFound) {
      add(DaxTimeLineInfo::melodySection(pos, section_.code));
    }
  }

  void addChordChange(int32_t pos) {
    if (!isOver(chord_) || song_.getChordInfoByPos(beat_.time, chord_) == kNotFound) return;
    const std::pair<int32_t, int32_t> sound(chord_.tone, chord_.type);
    // A new row that sounds like the last one adds nothing, so the areas below are looked up only
    // where the sound changes.
    if (std::exchange(lastSound_, sound) == sound) return;

    addChordRuns(pos);
    const int32_t beats = beatsOf(chord_);
    // A chord that is both dominant and resolving gets just the dominant area. A nonscale area can
    // come on top of either.
    if (chord_.dominant.isSet) {
      add(DaxTimeLineInfo::area(pos, AreaKind::Dominant, beats, chord_.dominant.parameter()));
    } else if (chord_.resolution.isSet) {
      add(DaxTimeLineInfo::area(pos, AreaKind::Resolution, beats, chord_.resolution.parameter()));
    }
    if (chord_.nonscale.isSet) {
      add(DaxTimeLineInfo::area(pos, AreaKind::Nonscale, beats, chord_.nonscale.parameter()));
    }
    add(DaxTimeLineInfo::chordChange(pos, beats));
  }

  void addChordRuns(int32_t pos) {
    // A motion area is placed at its own start, which can lie before this beat and even before the
    // window, giving a negative position. A korokoro area is placed at the beat.
    if (isOver(motion_) && song_.getIndiviMotionAreaByPos(beat_.time, motion_) != kNotFound) {
      add(DaxTimeLineInfo::area(relative(motion_.start), AreaKind::Motion, beatsOf(motion_),
                                static_cast<int32_t>(motion_.parameter)));
    }
    if (isOver(korokoro_) && song_.getIndiviKorokoroByPos(beat_.time, korokoro_) != kNotFound) {
      add(DaxTimeLineInfo::area(pos, AreaKind::Korokoro, beatsOf(korokoro_),
                                static_cast<int32_t>(korokoro_.type)));
    }
  }

  // Whether the beat lies outside a row that has been announced, so that any row found is new.
  template <typename Row>
  bool isOver(const Row& row) const {
    // The end is outside the row: one from 0 to 500 is over for a beat at 500, which can then find
    // the row that starts there.
    return beat_.time < row.start || beat_.time >= row.end;
  }

  DaxMusicStructure& structure_;
  const DaxMetadata& song_;
  int32_t origin_;
  bool laysOwnSections_;
  _BEAT_INFO barBeforeOrigin_;

  _BEAT_INFO beat_;
  _ZONE_INFO zone_;  // at first without a meter, unlike any real one
  _MELODY_INFO section_;
  _CHORD_INFO chord_;
  _INDIVI_MOTION_AREA motion_;
  _INDIVI_KOROKORO_AREA korokoro_;
  std::pair<int32_t, int32_t> lastSound_{kNotFound, kNotFound};
};

void walkBeats(DaxMusicStructure& structure, const DaxMetadata& song,
               std::optional<AnalysisWindow> window) {
  const int count = song.getBeatCount();
  if (count < 1) {
    DAX_PRINT("DaxMusicAnalyzer::_setDaxMusicStructure()warning getBeatCount() <= 0 (value=%d)\n",
              count);
    return;
  }

  // With a window, the share of the beats that will be used is not known yet, so nothing is
  // reserved.
  if (!window) structure.timeline.reserve(structure.timeline.size() + kEntriesPerBeat * count);
  BeatWalk walk(structure, song, window ? window->start : 0);
  for (int index = 0; index < count; ++index) {
    _BEAT_INFO beat;
    if (song.getBeatEventData(index, beat) == kNotFound) {
      DAX_PRINT("DaxMusicAnalyzer::_setDaxMusicStructure() warning: getBeatEventData() failed. \n");
    } else if (!window || (beat.time >= window->start &&
                           beat.time <= int64_t{window->start} + window->length)) {
      // Both ends count: a window from 10000 of length 5000 still takes a beat at 15000.
      walk.visit(beat);
    }
  }
}

}  // namespace

bool isInvalidMelodyStructure(const DaxMetadata& song) {
  const int count = song.getMelodyCount();
  if (count < kFewestSections) return true;

  const int64_t duration = song.getSongDuration();
  _MELODY_INFO runOpener;  // the first of the sections of one code in a row
  for (int index = 0; index < count; ++index) {
    _MELODY_INFO section;
    if (song.getMelodyInfoByIndex(index, section) == kNotFound) return true;
    // A run is measured from the start of its first section to the end of the current one, so gaps
    // between them count as well.
    if (index == 0 || section.code != runOpener.code) runOpener = section;
    const int64_t end = section.end;
    // In a song of 180000, one section of 90000 or a run of one code over 120000 is already too
    // long.
    if (end - section.start >= duration / 2 || end - runOpener.start >= duration * 2 / 3) {
      return true;
    }
  }
  return false;
}

int _setDaxMusicStructure(DaxMusicStructure& structure, const DaxMetadata& song,
                          std::optional<AnalysisWindow> window) {
  return guarded(kStatusOutOfMemory, [&] {
    walkBeats(structure, song, window);
    // A song without beats also ends here, with the structure unchanged.
    return kStatusOk;
  });
}

}  // namespace tessaro
