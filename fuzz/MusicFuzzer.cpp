// Any bytes are a music-structure container: each layer of the reader and the music analysis answer
// with a status, and a read callback gets the same answers as memory does.

#include <cstring>

#include "FuzzTarget.h"
#include "engine/MusicAnalyzer/BeatWalk.h"
#include "engine/MusicAnalyzer/DaxMetadataV2Int.h"
#include "engine/MusicAnalyzer/DaxMusicAnalyzer.h"
#include "music/sync/SyncService.h"
#include "music/timeline/TimelineDecoder.h"
#include "support/SongBuilder.h"

namespace tessaro::fuzz {
namespace {

using test::readFromBytes;

// Each question goes first to the function that takes memory, then to its twin ending in 2, which
// reads through readFromBytes with &bytes as its context. A mismatch aborts through require.
void readContainer(Bytes& bytes) {
  const auto size = static_cast<uint32_t>(bytes.size());
  uint32_t count = 0;
  uint32_t sameCount = 0;
  // The statuses are dropped. Both counts start at 0, so two calls that fail without writing still
  // compare equal.
  ZELKAReadGetTotalFrameCount(bytes.data(), size, &count);
  ZELKAReadGetTotalFrameCount2(readFromBytes, &bytes, &sameCount);
  require(count == sameCount);

  ZELKAFrameInfo info, sameInfo;
  // The count is unsigned, so the minimum is taken in 64 bits: 3,000,000,000 gives 8 here, where a
  // 32-bit signed value would turn negative and skip the loop.
  for (int32_t index = 0; index < std::min<int64_t>(count, 8); ++index) {
    // memset also zeroes the padding, which the memcmp below compares along with the fields.
    std::memset(&info, 0, sizeof info);
    std::memset(&sameInfo, 0, sizeof sameInfo);
    require(ZELKAReadGetFrameInfo(bytes.data(), size, index, &info) ==
            ZELKAReadGetFrameInfo2(readFromBytes, &bytes, index, &sameInfo));
    require(std::memcmp(&info, &sameInfo, sizeof info) == 0);
  }

  uint32_t offset = 0;
  ZELKAReadGetZelkaFromGeobFrame(bytes.data(), size, &offset);
  require(offset <= size);
  if (size == 0) return;  // which the memory forms refuse

  // Only the memory form reports bytes after the last frame, and it does so last.
  ZELKAFormatError findings[4] = {}, sameFindings[4] = {};
  ZELKAReadCheckFormat(bytes.data(), size, findings, 4, &count, kZelkaCheckErrorsAndWarnings);
  ZELKAReadCheckFormat2(readFromBytes, &bytes, sameFindings, 4, &sameCount,
                        kZelkaCheckErrorsAndWarnings);
  // The subtraction is unsigned, so this also catches a callback form that reports more: 2 - 3
  // wraps to 4294967295 and fails, while 3 - 2 passes.
  require(count - sameCount <= 1);
  // The count may exceed the four records there is room for, hence the minimum. With counts 3 and
  // 2, the two shared records are compared and the extra one is left out.
  require(std::memcmp(findings, sameFindings, std::min(sameCount, 4u) * sizeof *findings) == 0);

  // Zeroed first, because both are unset below whatever status the calls gave.
  RUTOHandle handle{}, sameHandle{};
  require(RUTOSetZelka(bytes.data(), size, 0, &handle) ==
          RUTOSetZelka2(readFromBytes, &bytes, 0, &sameHandle));
  RUTOUnsetZelka(&handle);
  RUTOUnsetZelka(&sameHandle);
}

// Without the validator in front, so that the readers meet damaged timelines too.
void readTimeline(Bytes& bytes) {
  uint32_t offset = 0, length = 0, count = 0;
  music::OwnedHandle owned;
  RUTOHandle* handle = owned.get();
  if (RUTOGetFrameOffset2(readFromBytes, &bytes, 0, &offset, &length) != kRutoOk) return;
  if (music::rutoSetBuffer2(readFromBytes, &bytes, offset, *handle) != kRutoOk) return;

  // Nothing is required of the answers from here on; the calls just have to come back. The small
  // buffers make longer answers meet their size limits.
  ZELKAFormatError findings[4];
  RUTOEvent event;
  uint8_t text[4], root = 0, type = 0, bass = 0;
  float bpm = 0;
  RUTOGetFormatError(handle, findings, 4, &count, 1);
  RUTOGetZoneBPMByPos(handle, 100000, &bpm);
  RUTOGetChordInfoInATN(handle, 1, &root, &type, &bass, &event);
  RUTOGetChordEventInBitAssignFormat(handle, 0, &event);
  RUTOGetEventDataByCategory(handle, kRutoPrivate, 0, &event);
  RUTOGetLyricsChunkInUtf8(handle, 0, text, sizeof text, &length, &event);
}

void analyze(ByteSpan input) {
  const _jov_music_info_t music = test::musicWith(input);
  DaxMusicStructure structure;
  const int status = DaxMusicAnalyzer().Analyze(&music, &structure);
  require(status == kStatusOk || (status == kStatusFailed && structure.timeline.empty()));

  // The lowest value lets a first beat at any position pass. Beat and AddBeat share one order, in
  // which equal positions are allowed.
  int32_t lastBeat = INT32_MIN;
  for (const DaxTimeLineInfo& entry : structure.timeline) {
    if (entry.type != TimeLineType::Beat && entry.type != TimeLineType::AddBeat) continue;
    require(entry.pos >= lastBeat);
    lastBeat = entry.pos;
  }
  if (structure.musicInfo.version != kMetadataVersion2) return;

  DaxMetadataV2Int song;
  // The analysis has reported version 2 for these same bytes, so reading them directly as version
  // 2 has to succeed.
  require(song.setMetadata(input.data(), input.size(), kMetadataVersion2) == kStatusOk);
  require(song.getBestSabi(5000) <= song.getSongDuration());
  _setDaxMusicStructure(structure, song, AnalysisWindow{2500, 30000});
}

}  // namespace

std::vector<Bytes> seeds() {
  using namespace test::word;
  test::SongBuilder song;
  song.zone(2).zone(2, {.bpm = 90, .beatsPerBar = 3, .tonic = 10, .isMajor = false});
  song.section(0, 1).section(4, 8).section(8, 2).section(11, 8).vocal(0, 3).vocal(4, 30);
  song.chord(0, 2, 20).chord(1, 5, 19).chord(3, 1, 0).event(8, maskChord(4, 0x24));
  // 0xF0 and 0x9F begin a four-byte UTF-8 character that no later event completes.
  song.event(1, ascii('l', 'a')).event(2, utf8(0xF0)).event(2, utf8(0x9F)).event(2.5, addBeat(110));
  song.event(5, of(kRutoCategory32, 9)).event(6, of(kRutoCategory49, 9)).event(7, of(200));

  // Taken before the version changes below, so the first seed keeps the song's earlier version and
  // alone gets the three extra frames.
  std::vector<test::FrameBuilder> frames = song.frames();
  frames.push_back({"ELYR", ByteWriter().u32be(1).u8('a').u32be(0).u32be(0).take()});
  frames.push_back({"GVNM", Bytes(8)});
  frames.push_back({"STNM", Bytes(6)});
  return {test::containerOf(frames), song.version(kMetadataVersion1).build(),
          test::plausibleSong(1), ByteWriter().u8(0).text("Application/ZELKA").zeros(3).take()};
}

void run(ByteSpan input) {
  Bytes bytes(input.begin(), input.end());
  readContainer(bytes);
  readTimeline(bytes);
  analyze(input);
  // libFuzzer runs many inputs in one process, so a user or entry left behind would leak into the
  // next run.
  require(music::SyncService::userCount() == 0 && music::SyncService().find(1) == nullptr);
}

}  // namespace tessaro::fuzz
