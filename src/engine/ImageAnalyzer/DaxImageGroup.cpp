// The inner nodes of the event tree.
#include <algorithm>

#include "base/CheckedShims.h"
#include "engine/ImageAnalyzer/DaxImageNode.h"

namespace tessaro {
namespace {

// Both ends belong to the range, so a single photo has a range with equal start and end.
struct TimeRange {
  int32_t start;
  int32_t end;

  bool empty() const { return end < start; }
};

constexpr TimeRange kEmptyRange{1, 0};

// For a group this reads the stored times, which must have been resolved before.
TimeRange rangeOf(const DaxImageNode& node) {
  if (const DaxImageMeta* photo = node.asPhoto()) return {photo->time, photo->time};
  const auto& group = static_cast<const DaxImageGroup&>(node);
  return {group.startTime, group.endTime};
}

// An empty range must not take part in min and max: {1, 0} joined with {500, 600} would otherwise
// start at 1.
TimeRange unite(TimeRange first, TimeRange second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return {std::min(first.start, second.start), std::max(first.end, second.end)};
}

}  // namespace

void DaxImageGroup::AddChild(std::unique_ptr<DaxImageNode> child) {
  child->parent = this;
  children.push_back(std::move(child));
}

std::unique_ptr<DaxImageNode> DaxImageGroup::RemoveChild(const DaxImageNode* child) {
  const auto place = std::find_if(children.begin(), children.end(),
                                  [child](const auto& held) { return held.get() == child; });
  if (place == children.end()) return nullptr;

  // Moved out first, since erasing the place would otherwise destroy the node.
  std::unique_ptr<DaxImageNode> removed = std::move(*place);
  children.erase(place);
  const TimeRange range = rangeOf(*removed);
  // Only a child at an edge can narrow the range. In a group from 100 to 200, removing a photo at
  // 150 changes nothing, while removing one at 200 calls for a new calculation.
  if (range.start == startTime || range.end == endTime) ResolveBoundTimesRecursive();
  return removed;
}

void DaxImageGroup::GetBoundTimes(int32_t& start, int32_t& end) const {
  start = startTime;
  end = endTime;
}

void DaxImageGroup::ResolveBoundTimesRecursive() {
  TimeRange range = kEmptyRange;
  for (const auto& child : children) {
    // Groups below go first, because rangeOf() reads their stored result.
    if (DaxImageGroup* group = child->asGroup()) group->ResolveBoundTimesRecursive();
    range = unite(range, rangeOf(*child));
  }
  startTime = range.start;
  endTime = range.end;
}

void DaxImageGroup::Dump(FILE* stream, int indent) const {
  const std::string tabs(std::max(indent, 0), '\t');
  fprintf_s(stream, "%s{ time: %d - %d\n", tabs.c_str(), startTime, endTime);
  for (const auto& child : children) child->Dump(stream, indent + 1);
  fprintf_s(stream, "%s}\n", tabs.c_str());
}

}  // namespace tessaro
