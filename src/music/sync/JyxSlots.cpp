// The jyx functions that make, read and remove slots.

#include <algorithm>

#include "base/Allocation.h"
#include "music/sync/SyncService.h"
#include "music/timeline/TimelineDecoder.h"

using namespace tessaro;
using namespace tessaro::music;

namespace {

using Outputs = std::initializer_list<const void*>;

// A timeline that is absent and one that cannot be decoded look the same to the caller.
JYXStatus fromTimeline(int status) {
  switch (status) {
    case kRutoOk: return kJyxOk;
    case kRutoNoTimeline:
    case kRutoFormatError: return kJyxNoTimeline;
    case kRutoOutOfMemory: return kJyxOutOfMemory;
    case kRutoInvalidArgument: return kJyxInvalidArgument;
    case kRutoNoData: return kJyxNoSlot;
    default: return kJyxFailed;
  }
}

// The slot is built outside the lock: other songs play on meanwhile.
template <typename Load>
int openSlot(Load load, uint32_t listMask, JYXSyncCallback callback, void* user, JYXSyncID* id) {
  // Tested before the costly load, since without an id the slot could never be reached or removed.
  if (!id) return kJyxInvalidArgument;
  // Has to live until the slot has been built, because the constructor reads the timeline through
  // it.
  OwnedHandle handle;
  if (const int status = load(handle.get()); status != kRutoOk) return fromTimeline(status);
  return guarded(kJyxOutOfMemory, [&] {
    auto slot = std::make_shared<SyncSlot>(*Timeline::of(handle.get()), listMask);
    // Set before the slot enters the table, so no other thread can find it half made. The lock is
    // then held only for the statement that adds it.
    slot->callback = callback;
    slot->user = user;
    *id = SyncService().add(std::move(slot));
    return kJyxOk;
  });
}

// Looks up the slot and runs body on it while the service object holds the lock. An unknown id is
// reported before a null output. The slot reference must not be kept beyond body, as the slot may
// be removed once the lock is gone.
template <typename Body>
int withSlot(JYXSyncID id, Outputs outputs, Body body) {
  const SyncService service;
  SyncSlot* slot = service.find(id);
  if (!slot) return kJyxNoSlot;
  // Lets the bodies write without tests of their own, so every pointer they write through must be
  // listed in outputs.
  if (std::count(outputs.begin(), outputs.end(), nullptr) > 0) return kJyxInvalidArgument;
  return body(*slot);
}

// The field is a pointer to member, which lets one template serve all plain values of a slot. The
// output must point to exactly the field's type.
template <typename Value>
int readField(JYXSyncID id, Value SyncSlot::*field, Value* output) {
  return withSlot(id, {output}, [&](const SyncSlot& slot) {
    *output = slot.*field;
    return kJyxOk;
  });
}

template <typename Copy>
int readZone(JYXSyncID id, uint16_t index, Outputs outputs, Copy copy) {
  return withSlot(id, outputs, [&](const SyncSlot& slot) {
    if (index >= slot.zones.size()) return kJyxInvalidArgument;
    copy(slot.zones[index]);
    return kJyxOk;
  });
}

// Turns the time into a zone index and passes that to the getter that works by index. If no zone
// is found, the status of the first step is returned and the outputs stay untouched.
template <typename Getter, typename... Values>
int byTime(Getter get, JYXSyncID id, int32_t time, Values*... outputs) {
  // Both calls below lock again, which the recursive mutex allows. Without this outer lock another
  // thread could remove the slot between them, and its id could pass to a different song.
  const SyncService bothStepsUnderOneLock;
  uint16_t zone = 0;
  const int status = jyxGetZoneIndex(id, time, &zone);
  return status == kJyxOk ? get(id, zone, outputs...) : status;
}

}  // namespace

int jyxInitialize() {
  // The lock is taken only while there are users, so this has to come before any use from several
  // threads.
  SyncService::addUser();
  return kJyxOk;
}

int jyxFinalize() {
  // Takes back one jyxInitialize. Slots are not touched and stay in the table until they are
  // unset.
  SyncService::removeUser();
  return kJyxOk;
}

int jyxSetSync(const uint8_t* buffer, uint32_t size, uint32_t index, uint32_t listMask,
               JYXSyncCallback callback, void* user, JYXSyncID* id) {
  // Capturing by reference is fine here, as openSlot calls load before it returns and does not
  // keep it.
  const auto load = [&](RUTOHandle* handle) { return RUTOSetZelka(buffer, size, index, handle); };
  return openSlot(load, listMask, callback, user, id);
}

int jyxSetSync2(ZELKAReadCallback read, void* readUser, uint32_t index, uint32_t listMask,
                JYXSyncCallback callback, void* user, JYXSyncID* id) {
  const auto load = [&](RUTOHandle* handle) {
    return RUTOSetZelka2(read, readUser, index, handle);
  };
  return openSlot(load, listMask, callback, user, id);
}

// Drops only the table's share of the slot. A running advance() holds its own, so a callback may
// unset the slot it is called for.
int jyxUnsetSync(JYXSyncID id) { return SyncService().remove(id) ? kJyxOk : kJyxNoSlot; }

int jyxGetDuration(JYXSyncID id, uint32_t* milliseconds) {
  return readField(id, &SyncSlot::duration, milliseconds);
}

int jyxGetSamplingRate(JYXSyncID id, uint32_t* rate) {
  return readField(id, &SyncSlot::samplingRate, rate);
}

int jyxGetChannelCount(JYXSyncID id, uint8_t* count) {
  return readField(id, &SyncSlot::channelCount, count);
}

int jyxGetBitCount(JYXSyncID id, uint8_t* count) {
  return readField(id, &SyncSlot::bitCount, count);
}

int jyxGetMasterTune(JYXSyncID id, uint32_t* hertz) {
  return readField(id, &SyncSlot::masterTune, hertz);
}

int jyxGetAverageBPM(JYXSyncID id, float* bpm) { return readField(id, &SyncSlot::averageBpm, bpm); }

int jyxGetTotalBarCount(JYXSyncID id, uint16_t* count) {
  return readField(id, &SyncSlot::totalBarCount, count);
}

int jyxGetEventCount(JYXSyncID id, uint32_t list, uint32_t* count) {
  return withSlot(id, {count}, [&](const SyncSlot& slot) {
    // A list that the mask left out is still a valid index: it is empty and gives a count of 0.
    if (list >= slot.lists.size()) return kJyxInvalidArgument;
    *count = static_cast<uint32_t>(slot.lists[list].size());
    return kJyxOk;
  });
}

// The event is copied out, but the text pointer of a lyrics event still leads into the slot's own
// string and is good only as long as the slot exists.
int jyxGetEventData(JYXSyncID id, uint32_t list, uint32_t index, JYXSyncEvent* event) {
  return withSlot(id, {event}, [&](const SyncSlot& slot) {
    // The list has to be checked first, as its size is read in the second test.
    if (list >= slot.lists.size() || index >= slot.lists[list].size()) return kJyxInvalidArgument;
    *event = slot.lists[list][index];
    return kJyxOk;
  });
}

int jyxGetZoneCount(JYXSyncID id, uint16_t* count) {
  return withSlot(id, {count}, [&](const SyncSlot& slot) {
    *count = static_cast<uint16_t>(slot.zones.size());
    return kJyxOk;
  });
}

int jyxGetZoneRange(JYXSyncID id, uint16_t zone, int32_t* start, int32_t* end) {
  return readZone(id, zone, {start, end}, [&](const SlotZone& found) {
    *start = found.start;
    *end = found.end;
  });
}

int jyxGetZoneBPM(JYXSyncID id, uint16_t zone, float* bpm) {
  return readZone(id, zone, {bpm}, [&](const SlotZone& found) { *bpm = found.bpm; });
}

int jyxGetZoneMeter(JYXSyncID id, uint16_t zone, uint8_t* noteValue, uint8_t* beatsPerBar) {
  return readZone(id, zone, {noteValue, beatsPerBar}, [&](const SlotZone& found) {
    *noteValue = found.noteValue;
    *beatsPerBar = found.beatsPerBar;
  });
}

int jyxGetZoneBarCount(JYXSyncID id, uint16_t zone, uint16_t* count) {
  return readZone(id, zone, {count}, [&](const SlotZone& found) { *count = found.barCount; });
}

int jyxGetZoneKey(JYXSyncID id, uint16_t zone, uint8_t* tonic, uint8_t* mode, uint8_t* further) {
  return readZone(id, zone, {tonic, mode, further}, [&](const SlotZone& found) {
    *tonic = found.tonic;
    *mode = found.mode;
    *further = found.further;
  });
}

int jyxGetZoneIndex(JYXSyncID id, int32_t time, uint16_t* zone) {
  return withSlot(id, {zone}, [&](const SyncSlot& slot) {
    // Both ends belong to a zone, so the earlier one wins where two meet: with zones 0 to 1000 and
    // 1000 to 2000, time 1000 gives index 0. A time in a gap or past the last zone is an invalid
    // argument.
    const auto found = std::find_if(slot.zones.begin(), slot.zones.end(), [&](const SlotZone& z) {
      return z.start <= time && time <= z.end;
    });
    if (found == slot.zones.end()) return kJyxInvalidArgument;
    *zone = static_cast<uint16_t>(found - slot.zones.begin());
    return kJyxOk;
  });
}

int jyxGetZoneBPMByPos(JYXSyncID id, int32_t time, float* bpm) {
  return byTime(jyxGetZoneBPM, id, time, bpm);
}

int jyxGetZoneMeterByPos(JYXSyncID id, int32_t time, uint8_t* noteValue, uint8_t* beatsPerBar) {
  return byTime(jyxGetZoneMeter, id, time, noteValue, beatsPerBar);
}

int jyxGetZoneBarCountByPos(JYXSyncID id, int32_t time, uint16_t* count) {
  return byTime(jyxGetZoneBarCount, id, time, count);
}

int jyxGetZoneKeyByPos(JYXSyncID id, int32_t time, uint8_t* tonic, uint8_t* mode,
                       uint8_t* further) {
  return byTime(jyxGetZoneKey, id, time, tonic, mode, further);
}

int jyxGetCurrentPosition(JYXSyncID id, int32_t* time) {
  return readField(id, &SyncSlot::position, time);
}

int jyxSetCurrentPosition(JYXSyncID id, int32_t time) {
  return withSlot(id, {}, [&](SyncSlot& slot) {
    // Equal values mark a fresh jump, which makes the next update report events at exactly this
    // time too. The jump itself reports nothing, and unlike an update it may go backwards.
    slot.position = slot.lastJump = time;
    return kJyxOk;
  });
}

// The temporary service keeps its lock while the callbacks run. They may call jyx functions on the
// same thread, whereas other threads wait until the update is over.
int jyxUpdateCurrentPosition(JYXSyncID id, int32_t time) { return SyncService().advance(id, time); }
