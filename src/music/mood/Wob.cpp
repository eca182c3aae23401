// The wob functions: from a container's summary frames to its channels.
#include "tessaro/Wob.h"

#include <algorithm>
#include <bitset>
#include <span>

#include "base/Nullable.h"
#include "base/Numeric.h"
#include "music/container/Frame.h"
#include "music/mood/MoodClusters.h"
#include "music/mood/MoodRules.h"

using namespace tessaro;
using namespace tessaro::music;

namespace {

// Channel ids serve as bit positions, so kWobChannelExtreme has to be the highest id.
constexpr int kChannelCount = kWobChannelExtreme + 1;
using Channels = std::bitset<kChannelCount>;

// The slots of the STHF ids, in order of id.
constexpr std::array<size_t, 40> kSthfSlots{29, 30, 26, 15, 31, 18, 14, 27, 19, 21, 32, 24, 23, 33,
                                            20, 22, 34, 35, 36, 16, 37, 38, 39, 40, 41, 17, 42, 43,
                                            44, 45, 46, 28, 47, 48, 49, 50, 25, 51, 52, 53};

// An entry of either frame also stands for the higher ids, until a later entry says otherwise.
void takeStmo(std::span<const ZELKAFeature> entries, MoodFeatures& features) {
  for (const ZELKAFeature& entry : entries) {
    // The range check keeps the slot computed below inside the STMO block.
    if (entry.first != 0 || !kStmoIds.holds(entry.id)) continue;
    // If the lowest id brings 40, slots 4 to 13 become 40; if the id three above it then brings
    // 50, slots 7 to 13 become 50. Entries must therefore come in rising order of id, or a lower
    // id wipes out the higher ones.
    std::fill(features.begin() + kFirstStmoSlot + (entry.id - kStmoIds.low),
              features.begin() + kFirstSthfSlot, entry.second);
  }
}

void takeSthf(std::span<const ZELKAFeature> entries, MoodFeatures& features) {
  for (const ZELKAFeature& entry : entries) {
    if (!kSthfIds.holds(entry.id)) continue;
    // The ids do not follow the slots, hence the table: the lowest id sets all forty slots
    // beginning with 29, the last but one only slots 52 and 53.
    for (const size_t slot : std::span(kSthfSlots).subspan(entry.id - kSthfIds.low)) {
      features[slot] = entry.first;
    }
  }
}

// Takes the features of the last frame of a type. Returns 0 or a WobError.
int takeFrame(ByteSource source, ZELKAFrameType type, MoodFeatures& features) {
  if (!source.isValid()) return kWobInvalidArgument;
  const uint32_t count = countFrames(source, type);
  if (count == 0) return kWobNoFrame;
  // Dereferenced without a test, because the count above has shown that there is such a frame. The
  // zero check also keeps count - 1 from wrapping around.
  Frame frame = *findFrame(source, type, count - 1);
  if (!readRecord(source, frame)) return kWobNoFrame;
  if (hasError(frame)) return kWobFormatError;

  const ZELKAFrameInfo info = decodeFrame(frame);
  const auto& payload = info.payload;
  switch (type) {
    case kZelkaFrameGBPM: features[kTempoSlot] = truncateTo<int32_t>(payload.gbpm); break;
    case kZelkaFrameSTSA:
      features[kBestChorusSlot] = static_cast<int32_t>(payload.stsa.first);
      break;
    case kZelkaFrameSTBF: std::ranges::copy(payload.stbf, features.begin() + kFirstStbfSlot); break;
    case kZelkaFrameSTMO: takeStmo({payload.stmo.entries, payload.stmo.count}, features); break;
    case kZelkaFrameSTHF: takeSthf({payload.sthf.entries, payload.sthf.count}, features); break;
    default: return kWobFailed;
  }
  return 0;
}

int readFeature(const ByteSource& source, ZELKAFrameType type, size_t slot) {
  MoodFeatures features{};
  const int error = takeFrame(source, type, features);
  // The error code and the feature share one return value.
  return error != 0 ? error : features[slot];
}

Channels classify(const MoodFeatures& features, uint32_t cluster) {
  Channels channels;
  // An excluded song gets no channel at all, not even one for the time of day.
  if (chLwpGetChannelResult(MoodRule::Excluded, features) == Verdict::Yes) return channels;

  for (int channel = kWobChannelEnergetic; channel < kChannelCount; ++channel) {
    // Works because the rules follow the order of the channels: kWobChannelEnergetic + 2 becomes
    // rule 2, Mellow. The loop ends at Extreme, before the rules that have no channel.
    const auto rule = static_cast<MoodRule>(channel - kWobChannelEnergetic);
    channels[channel] = chLwpGetChannelResult(rule, features) == Verdict::Yes;
  }
  // Has to run before the time-of-day bit is set, or none() would be false and the cluster's own
  // mood would never be used.
  if (channels.none()) {
    if (const auto fallback = chLwpGetClusterChannelResult(features)) channels[*fallback] = true;
  }
  if (const auto timeOfDay = clGetTimeZoneByCluster(cluster)) channels[*timeOfDay] = true;
  return channels;
}

}  // namespace

int wobInitialize() { return 0; }

int wobFinalize() { return 0; }

const char* wobGetVersion() { return "1.1.0.20100226"; }

int wobGetMaxChannelIDCount() { return kChannelCount; }

int wobGetBpm(const uint8_t* buffer, uint32_t size) {
  return readFeature({buffer, size}, kZelkaFrameGBPM, kTempoSlot);
}

int wobGetBestSabi(const uint8_t* buffer, uint32_t size) {
  return readFeature({buffer, size}, kZelkaFrameSTSA, kBestChorusSlot);
}

int wobGetChannelIDs(const uint8_t* buffer, uint32_t size, uint32_t /*reserved*/,
                     tagWobChannelID* ids, uint32_t capacity, uint32_t* cluster) {
  MoodFeatures features{};
  // Slots that no frame entry fills must read as missing, not as 0, which the rules would take for
  // a real value. Tempo and best chorus lie below this range and have frames of their own.
  std::fill(features.begin() + kFirstStmoSlot, features.end(), kMissingFeature);
  for (const ZELKAFrameType type :
       {kZelkaFrameGBPM, kZelkaFrameSTSA, kZelkaFrameSTBF, kZelkaFrameSTMO, kZelkaFrameSTHF}) {
    // All five frames are required. The first error ends the call before ids or cluster are
    // written.
    if (const int error = takeFrame({buffer, size}, type, features); error != 0) return error;
  }

  const std::span output = spanOf(ids, capacity);
  std::fill(output.begin(), output.end(), kWobChannelNone);
  const std::optional<uint32_t> nearest = clGetClusterNumber(features);
  // Clusters count from 1, so 0 tells the caller that there was none.
  if (cluster) *cluster = nearest.value_or(0);
  if (!nearest) return 0;

  const Channels channels = classify(features, *nearest);
  auto next = output.begin();
  // Ids are written in rising order until the caller's array is full; the rest of it stays
  // kWobChannelNone.
  for (int channel = 0; channel < kChannelCount && next != output.end(); ++channel) {
    if (channels[channel]) *next++ = static_cast<tagWobChannelID>(channel);
  }
  // Counts all channels found, not those written: with five channels and room for three, three ids
  // are stored and 5 is returned, so the caller can tell that some were cut off.
  return static_cast<int>(channels.count());
}
