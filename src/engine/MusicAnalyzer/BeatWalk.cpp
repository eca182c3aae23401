#include "engine/MusicAnalyzer/BeatWalk.h"

#include "engine/MusicAnalyzer/SyntheticGrid.h"
#include "engine/common/DaxLog.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxMusicAnalyzer";

constexpr int kFewestSections = 4;

class BeatWalk {
 public:
  BeatWalk(DaxMusicStructure& structure, const DaxMetadata& song, int32_t origin)
      : structure_(structure),
        song_(song),
        origin_(origin),
        laysOwnSections_(isInvalidMelodyStructure(song)) {
    song.getBeatInfoByPos(origin, barBeforeOrigin_, {.barHeadsOnly = true, .skipAddBeats = true});
  }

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
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{time} - origin_, INT32_MIN, INT32_MAX));
  }

  // What began before the window is measured from the bar in which the window opens.
  template <typename Row>
  int32_t beatsOf(const Row& row) const {
    if (origin_ == 0 || row.start >= origin_ || row.end <= origin_) return row.beatCount;
    return zone_.beatsPerBar * (beat_.bar - barBeforeOrigin_.bar) + beat_.number -
           barBeforeOrigin_.number;
  }

  void addZone(int32_t pos) {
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
      if (code && !beat_.isAddBeat) add(DaxTimeLineInfo::melodySection(pos, *code));
      return;
    }
    _MELODY_INFO section;
    if (isNew(song_.getMelodyInfoByPos(beat_.time, section), lastSection_)) {
      add(DaxTimeLineInfo::melodySection(pos, section.code));
    }
  }

  void addChordChange(int32_t pos) {
    _CHORD_INFO chord;
    if (song_.getChordInfoByPos(beat_.time, chord) == kNotFound) return;
    const std::pair<int32_t, int32_t> sound(chord.tone, chord.type);
    if (std::exchange(lastSound_, sound) == sound) return;

    addChordRuns(pos);
    const int32_t beats = beatsOf(chord);
    if (chord.dominant.isSet) {
      add(DaxTimeLineInfo::area(pos, AreaKind::Dominant, beats, chord.dominant.parameter()));
    } else if (chord.resolution.isSet) {
      add(DaxTimeLineInfo::area(pos, AreaKind::Resolution, beats, chord.resolution.parameter()));
    }
    if (chord.nonscale.isSet) {
      add(DaxTimeLineInfo::area(pos, AreaKind::Nonscale, beats, chord.nonscale.parameter()));
    }
    add(DaxTimeLineInfo::chordChange(pos, beats));
  }

  void addChordRuns(int32_t pos) {
    _INDIVI_MOTION_AREA motion;
    if (isNew(song_.getIndiviMotionAreaByPos(beat_.time, motion), lastMotion_)) {
      add(DaxTimeLineInfo::area(relative(motion.start), AreaKind::Motion, beatsOf(motion),
                                static_cast<int32_t>(motion.parameter)));
    }
    _INDIVI_KOROKORO_AREA korokoro;
    if (isNew(song_.getIndiviKorokoroByPos(beat_.time, korokoro), lastKorokoro_)) {
      add(DaxTimeLineInfo::area(pos, AreaKind::Korokoro, beatsOf(korokoro),
                                static_cast<int32_t>(korokoro.type)));
    }
  }

  // Remembers a row that was found, and tells whether it is another than the last.
  static bool isNew(int index, int& last) {
    return index != kNotFound && std::exchange(last, index) != index;
  }

  DaxMusicStructure& structure_;
  const DaxMetadata& song_;
  int32_t origin_;
  bool laysOwnSections_;
  _BEAT_INFO barBeforeOrigin_;

  _BEAT_INFO beat_;
  _ZONE_INFO zone_;  // at first without a meter, unlike any real one
  int lastSection_ = kNotFound;
  int lastMotion_ = kNotFound;
  int lastKorokoro_ = kNotFound;
  std::pair<int32_t, int32_t> lastSound_{kNotFound, kNotFound};
};

}  // namespace

bool isInvalidMelodyStructure(const DaxMetadata& song) {
  const int count = song.getMelodyCount();
  if (count < kFewestSections) return true;

  const int64_t duration = song.getSongDuration();
  _MELODY_INFO runOpener;  // the first of the sections of one code in a row
  for (int index = 0; index < count; ++index) {
    _MELODY_INFO section;
    if (song.getMelodyInfoByIndex(index, section) == kNotFound) return true;
    if (index == 0 || section.code != runOpener.code) runOpener = section;
    const int64_t end = section.end;
    if (end - section.start >= duration / 2 || end - runOpener.start >= duration * 2 / 3) {
      return true;
    }
  }
  return false;
}

void _setDaxMusicStructure(DaxMusicStructure& structure, const DaxMetadata& song,
                           std::optional<AnalysisWindow> window) {
  const int count = song.getBeatCount();
  if (count < 1) {
    DAX_PRINT("DaxMusicAnalyzer::_setDaxMusicStructure()warning getBeatCount() <= 0 (value=%d)\n",
              count);
    return;
  }

  BeatWalk walk(structure, song, window ? window->start : 0);
  for (int index = 0; index < count; ++index) {
    _BEAT_INFO beat;
    if (song.getBeatEventData(index, beat) == kNotFound) {
      DAX_PRINT("DaxMusicAnalyzer::_setDaxMusicStructure() warning: getBeatEventData() failed. \n");
    } else if (!window || (beat.time >= window->start &&
                           beat.time <= int64_t{window->start} + window->length)) {
      walk.visit(beat);
    }
  }
}

}  // namespace tessaro
