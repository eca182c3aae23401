/*
 * Runs the whole music analysis, from a container in memory or a stored song to the finished
 * timeline, and checks each entry, the fallbacks and the failures. Songs come from SongBuilder and
 * reach the analyser through analyze(), or as files in the temporary folder of the DummyMusic
 * fixture, where a configuration and a CSV list lead to them. The analysis uses a sync service
 * that the process shares, so tests of failing runs also check that its users and slots are as
 * they were. A RunningEngine has to exist before a stored song is asked for, since the folder is
 * named in its configuration.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "Timelines.h"
#include "engine/MusicAnalyzer/DaxMusicAccessor.h"
#include "engine/MusicAnalyzer/DaxMusicAnalyzer.h"
#include "engine/common/DaxConfig.h"
#include "music/sync/SyncService.h"
#include "support/AllocationFailure.h"
#include "support/RunningEngine.h"
#include "support/SongBuilder.h"

namespace tessaro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Entry = DaxTimeLineInfo;

int analyze(const Bytes& container, DaxMusicStructure& structure) {
  const _jov_music_info_t music = musicWith(container);
  return DaxMusicAnalyzer().Analyze(&music, &structure);
}

DaxMusicStructure analyzed(const SongBuilder& song) {
  DaxMusicStructure structure;
  EXPECT_EQ(analyze(song.build(), structure), kStatusOk);
  return structure;
}

// The service has the users that it had, and no slot is left.
void expectServiceAsBefore(uint32_t users) {
  // Asking to release slots 1 and 2 is the probe: kJyxNoSlot means that the analysis gave back
  // what it had taken.
  EXPECT_EQ(music::SyncService::userCount(), users);
  EXPECT_EQ(jyxUnsetSync(1), kJyxNoSlot);
  EXPECT_EQ(jyxUnsetSync(2), kJyxNoSlot);
}

// Four bars of two beats, each a section: V7 and I in the first, a major VI twice in the third.
SongBuilder cadenceSong() {
  SongBuilder song;
  song.zone(4, {.beatsPerBar = 2}).section(0, 1).section(2, 2).section(4, 8).section(6, 16);
  song.chord(0, 5, 19).chord(1, 1, 0).chord(4, 6, 0).chord(5, 6, 0).event(6.5, word::addBeat(100));
  return song;
}

TEST(MusicAnalysis, LaysOutEveryBeatWithWhatChangesOnIt) {
  const DaxMusicStructure structure = analyzed(cadenceSong());
  const std::vector<Entry> expected{
      Entry::zone(0, 2, 4, 0x100, 120),
      Entry::melodySection(0, MelodyCode::Intro),
      Entry::area(0, AreaKind::Motion, 4, 0),
      Entry::area(0, AreaKind::Dominant, 1, 1),
      Entry::chordChange(0, 1),
      Entry::beat(0, 1, 1, true),
      Entry::area(500, AreaKind::Resolution, 3, 0),
      Entry::chordChange(500, 3),
      Entry::beat(500, 1, 2, false),
      Entry::melodySection(1000, MelodyCode::Verse),
      Entry::beat(1000, 2, 1, true),
      Entry::beat(1500, 2, 2, false),
      Entry::melodySection(2000, MelodyCode::Chorus),
      Entry::area(2000, AreaKind::Korokoro, 1, 3),
      Entry::area(2000, AreaKind::Nonscale, 1, 1),
      Entry::chordChange(2000, 1),
      Entry::beat(2000, 3, 1, true),
      Entry::beat(2500, 3, 2, false),
      Entry::melodySection(3000, MelodyCode::Ending),
      Entry::beat(3000, 4, 1, true),
      Entry::addBeat(3250, 100, false),
      Entry::beat(3500, 4, 2, false),
  };
  EXPECT_EQ(structure.timeline, expected);
  EXPECT_EQ(structure.musicInfo.version, 0x200);
  // Eight beats of 500 ms; the added beat does not lengthen the song.
  EXPECT_EQ(structure.musicInfo.duration, 4000);
  EXPECT_EQ(structure.musicInfo.bpm, 120);
  EXPECT_FALSE(structure.musicInfo.channelIds.empty());
}

TEST(MusicAnalysis, FallsBackOnTheFirstVersionWhichHasNoChords) {
  const DaxMusicStructure structure = analyzed(cadenceSong().version(0x100));
  EXPECT_EQ(structure.musicInfo.version, 0x100);
  EXPECT_THAT(sectionCodesOf(structure), ElementsAre(1, 2, 8, 16));
  // The chords of the song are still built into the container, but a timeline of this version
  // yields neither chord changes nor the areas derived from them.
  EXPECT_THAT(entriesOf(structure, TimeLineType::ChordChange), IsEmpty());
  EXPECT_THAT(entriesOf(structure, TimeLineType::IndividualArea), IsEmpty());
}

TEST(MusicAnalysis, AnnouncesAZoneOnlyWhenSomethingChanges) {
  // The zone at 4000 ms differs from the first only in its tonic and gets no entry. The one at
  // 5000 changes the tempo and the beats per bar and is announced.
  const SongBuilder song =
      cadenceSong().zone(1, {.beatsPerBar = 2, .tonic = 5}).zone(1, {.bpm = 90});
  EXPECT_THAT(entriesOf(analyzed(song), TimeLineType::Zone),
              ElementsAre(Entry::zone(0, 2, 4, 0x100, 120), Entry::zone(5000, 4, 4, 0x100, 90)));
}

TEST(MusicAnalysis, LaysItsOwnSectionsWhenTheSongsAreFewOrUneven) {
  const std::vector<int32_t> grid{1, 2, 3};
  // The song has 96 beats. Three sections are too few and give way to the grid. With four, a
  // section of 48 beats is too long and one of 47 is kept; neighbours with the same code count
  // together, where 64 beats are too long and 63 are kept.
  const struct {
    std::vector<std::pair<int, int32_t>> sections;  // first beat of 96, and code
    std::vector<int32_t> codes;
  } cases[] = {
      {{{0, 9}, {32, 8}, {64, 9}}, grid},
      {{{0, 9}, {48, 8}, {64, 9}, {80, 8}}, grid},
      {{{0, 9}, {47, 8}, {64, 9}, {80, 8}}, {9, 8, 9, 8}},
      {{{0, 9}, {32, 9}, {64, 8}, {80, 9}}, grid},
      {{{0, 9}, {32, 9}, {63, 8}, {80, 9}}, {9, 9, 8, 9}},
  };
  for (const auto& c : cases) {
    // The added beat lies within the long stretches, so counting it as a beat would push 47 to 48
    // and 63 to 64 and change those results.
    SongBuilder song = SongBuilder().zone(24).chord(0, 1, 0).event(32.5, word::addBeat(9));
    for (const auto& [beat, code] : c.sections) song.section(beat, code);
    EXPECT_EQ(sectionCodesOf(analyzed(song)), c.codes);
  }
}

TEST(MusicAnalysis, AnswersEveryCutAndEveryChangedByteWithAStatus) {
  const Bytes song = cadenceSong().build();
  for (size_t at = 0; at < song.size(); ++at) {
    DaxMusicStructure structure;
    // Every true prefix of the container, the empty one included, has to leave the timeline empty.
    analyze(Bytes(song.begin(), song.begin() + at), structure);
    ASSERT_THAT(structure.timeline, IsEmpty()) << at;

    Bytes changed = song;
    // This flips the highest and the lowest bit of the byte, so the value always changes. Some
    // changes still leave a readable song, which is why success is allowed, but a failure must not
    // come with half a timeline.
    changed[at] ^= 0x81;
    const int status = analyze(changed, structure);
    ASSERT_TRUE(status == kStatusOk || (status == kStatusFailed && structure.timeline.empty()))
        << at;
  }
  expectServiceAsBefore(0);
}

TEST(MusicAnalysis, ReportsAWantOfMemoryAndLeavesTheServiceToItsOtherUsers) {
  // With both versions in the container there is something to fall back on, yet a want of memory
  // has to be reported as such and not hidden by the other timeline.
  std::vector<FrameBuilder> frames = cadenceSong().frames();
  for (const FrameBuilder& frame : cadenceSong().version(0x100).frames()) frames.push_back(frame);
  const Bytes bothVersions = containerOf(frames);

  // This call stands for another user of the service. Its count of 1 must survive every failed
  // analysis, and jyxFinalize gives it back at the end.
  jyxInitialize();
  failEachAllocation(
      [&] {
        DaxMusicStructure structure;
        return analyze(bothVersions, structure);
      },
      [](int status, bool failed) {
        EXPECT_EQ(status, failed ? kStatusOutOfMemory : kStatusOk);
        expectServiceAsBefore(1);
      });
  jyxFinalize();
}

// Prepares a folder of stored songs and their list anew for every test. The 32 bars last 64 s,
// with a section every 16 s and a dominant chord from 4000 to 8000 ms between two tonic ones. The
// engine is not started here, so each test chooses its configuration and may change the files
// first.
class DummyMusic : public testing::Test {
 protected:
  DummyMusic() {
    SongBuilder song = SongBuilder().zone(32).chord(0, 1, 0).chord(8, 5, 0).chord(16, 1, 0);
    for (int section = 0; section < 4; ++section) song.section(32 * section, section + 1);
    // Each of these has a sound container, so a refusal of "id", "short" or "last" can only come
    // from the list.
    for (const char* id : {"song", "id", "short", "last"}) {
      folder.write(id + std::string(".zelka"), song.build());
    }
    folder.write("empty.zelka", "");
    // The rows differ on purpose: "short" has no start, "song" has an empty artist, a surplus
    // field and a carriage return, "empty" names a file without content, and "last" has no line
    // feed at its end.
    folder.write("list.csv",
                 "id,title,artist,album,0\n"
                 "short,Title,Artist,Album,\n"
                 "song,Title,,Album,5000,more\r\n"
                 "empty,Title,Artist,Album,0\n"
                 "last,Title,Artist,Album,0");
  }

  std::string configuration(int use = 1) const {
    return "[DaxMusicAccessor]\nUseDummyMusic=" + std::to_string(use) + "\nDummyMusicDir=\"" +
           folder.path() + "\"\n";
  }

  TempDir folder;
  DaxMusicStructure structure;
};

TEST_F(DummyMusic, IsAnalysedForThirtySecondsFromItsListedStart) {
  const RunningEngine engine(configuration());
  ASSERT_EQ(DaxMusicAnalyzer().Analyze("song", &structure), kStatusOk);
  const DaxMusicInfo& info = structure.musicInfo;
  EXPECT_THAT((std::array{info.id, info.title, info.artist, info.album}),
              ElementsAre("song", "Title", "", "Album"));
  EXPECT_THAT((std::array{info.start, info.duration}), ElementsAre(5000, 30000));

  // The window opens on the third beat of a dominant chord.
  structure.timeline.erase(structure.timeline.begin() + 6, structure.timeline.end() - 1);
  // Times count from the start of the window at 5000 ms, so the motion area that began with the
  // chord at 4000 is at -1000, while the dominant and the chord change are moved to 0. The last
  // beat, at 35000 in the song, is the 71st, the third of bar 18, and lies exactly on the end of
  // the window, which still includes it.
  EXPECT_THAT(
      structure.timeline,
      ElementsAre(Entry::zone(0, 4, 4, 0x100, 120), Entry::melodySection(0, MelodyCode::Intro),
                  Entry::area(-1000, AreaKind::Motion, 2, 0),
                  Entry::area(0, AreaKind::Dominant, 2, 1), Entry::chordChange(0, 2),
                  Entry::beat(0, 3, 3, false), Entry::beat(30000, 18, 3, false)));
}

TEST_F(DummyMusic, IsRefusedUnlessItIsSwitchedOnStoredAndListed) {
  {
    // The block ends this engine before the next one starts with another configuration. Only the
    // value 1 switches the stored songs on; 2 does not.
    const RunningEngine engine(configuration(2));
    EXPECT_EQ(DaxMusicAnalyzer().Analyze("song", &structure), kStatusFailed);
  }
  const RunningEngine engine(configuration());
  // Each id fails for its own reason: no file and no row, an empty file, the heading of the list,
  // a row without a start, and a row without a line feed.
  for (const char* id : {"absent", "empty", "id", "short", "last"}) {
    EXPECT_EQ(DaxMusicAnalyzer().Analyze(id, &structure), kStatusFailed) << id;
  }
  Bytes container;
  // As a path this would reach the same file as the id below, but an id that contains a path is
  // refused.
  EXPECT_EQ(DaxMusicAccessor::GetZelka("./song", &container), kStatusFailed);
  EXPECT_EQ(DaxMusicAccessor::GetZelka("song", &container), kStatusOk);
}

// The bounds of a configuration file are not the list's.
TEST_F(DummyMusic, TakesListLinesOfAnyLength) {
  const std::string title(DaxConfig::kMaxLineLength + 1, 't');
  // The rows before the song are as long as its own, so the reader must also get past long lines
  // that it does not want.
  folder.write("list.csv", "id," + title + ",artist,album,0\nother," + title + ",,,0\nsong," +
                               title + ",Artist,Album,5000\n");
  const RunningEngine engine(configuration());
  ASSERT_EQ(DaxMusicAnalyzer().Analyze("song", &structure), kStatusOk);
  EXPECT_EQ(structure.musicInfo.title, title);
}

TEST_F(DummyMusic, RefusesAFileBeyondItsBoundAsUnreadable) {
  const RunningEngine engine(configuration());
  // The first round lies exactly on the bound and succeeds, the second is one byte beyond it.
  for (const size_t extra : {0, 1}) {
    SCOPED_TRACE(extra);
    const int status = extra == 0 ? kStatusOk : kStatusFailed;

    const size_t containerSize = DaxMusicAccessor::kMaxZelkaSize + extra;
    folder.writePadded("large.zelka", "", containerSize);
    // The single byte shows whether a refused read touched the caller's container; its size must
    // then still be 1.
    Bytes container = {1};
    EXPECT_EQ(DaxMusicAccessor::GetZelka("large", &container), status);
    EXPECT_EQ(container.size(), extra == 0 ? containerSize : 1);

    // The list is read as far as its bound, so the song on its last line is found while the line
    // feed that ends it lies within the bound.
    const std::string heading = "id,title,artist,album,0\n";
    const std::string song = "song,Title,Artist,Album,5000\n";
    // The filler line, its line feed included, brings the list to kMaxListSize + extra bytes. With
    // extra 1 the bound therefore falls just before the line feed of the song's row.
    const size_t filler = DaxMusicAccessor::kMaxListSize + extra - heading.size() - song.size();
    folder.write("list.csv", heading + std::string(filler - 1, 'x') + '\n' + song);
    DaxMusicAccessor::_track_info_t track;
    track.title = "before";
    EXPECT_EQ(DaxMusicAccessor::GetTrackInfo("song", &track), status);
    EXPECT_EQ(track.title, extra == 0 ? "Title" : "before");

    // A song before the bound is found however long the list goes on.
    folder.writePadded("list.csv", heading + song, DaxMusicAccessor::kMaxListSize + extra);
    EXPECT_EQ(DaxMusicAccessor::GetTrackInfo("song", &track), kStatusOk);
    EXPECT_EQ(track.start, 5000);
  }
}

TEST_F(DummyMusic, RefusesAContainerFileWithoutALength) {
  // A device and a file of /proc report no length; a pipe has none.
  for (const auto& [id, target] :
       {std::pair("zero", "/dev/zero"), std::pair("status", "/proc/self/status")}) {
    std::filesystem::create_symlink(target, folder.pathOf(id + std::string(".zelka")));
  }
  const std::string pipe = folder.pathOf("pipe.zelka");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The writer stays open and writes nothing, so a reader that waits for the end never returns.
  const int writer = open(pipe.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);

  const RunningEngine engine(configuration());
  for (const char* id : {"zero", "status"}) {
    Bytes container = {1};
    EXPECT_EQ(DaxMusicAccessor::GetZelka(id, &container), kStatusFailed) << id;
    EXPECT_EQ(container, Bytes{1}) << id;
  }
  // The watchdog only keeps a reader that never returns from stalling the run.
  constexpr unsigned kWatchdogSeconds = 30;
  // The read happens in a child process, so the alarm ends only that child. A death by the signal
  // is not an exit with kStatusFailed and fails the test. _exit passes the status on as the exit
  // code without running the cleanup inherited from the parent.
  EXPECT_EXIT(
      {
        alarm(kWatchdogSeconds);
        Bytes container;
        _exit(DaxMusicAccessor::GetZelka("pipe", &container));
      },
      testing::ExitedWithCode(kStatusFailed), "");
  close(writer);
}

TEST_F(DummyMusic, ReportsAWantOfMemory) {
  const RunningEngine engine(configuration());
  failEachAllocation(
      [] {
        DaxMusicStructure fresh;
        const int status = DaxMusicAnalyzer().Analyze("song", &fresh);
        // The start is returned as well, so that a run that reports success also has to show the
        // listed 5000 and not a default left by a swallowed failure.
        return std::pair(status, fresh.musicInfo.start);
      },
      [](std::pair<int, int32_t> result, bool) {
        // The logger does without a message that it has no memory for.
        if (result.first != kStatusOutOfMemory) {
          EXPECT_EQ(result, std::pair(kStatusOk, 5000));
        }
        expectServiceAsBefore(0);
      });
}

}  // namespace
}  // namespace tessaro::test
