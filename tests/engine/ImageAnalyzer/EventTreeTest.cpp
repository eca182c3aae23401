/*
 * Builds event trees from small albums and checks their layers, time ranges, lookups, copying,
 * removal and printed form. treeOf runs the analyser, and shapeOf turns the resulting tree into a
 * string of nested brackets, so that one comparison covers grouping, order and parent links. The
 * analyser tests vary the times and blobs of the photos, while the EventTree tests take a finished
 * tree and work on it through DaxImageUtil. Pointers to nodes belong to the tree they came from
 * and are used while that tree or a copy holds them.
 */
#include <gmock/gmock.h>

#include <utility>

#include "engine/ImageAnalyzer/DaxImageAnalyzer.h"
#include "engine/ImageAnalyzer/DaxImageUtil.h"
#include "engine/common/Status.h"
#include "support/AllocationFailure.h"
#include "support/BlobBuilder.h"
#include "support/Capture.h"
#include "support/RecipeRequest.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

using NodeType = DaxImageNode::NodeType;
using testing::ElementsAre;
using testing::HasSubstr;

// Albums give their times in milliseconds, while the tree answers in seconds: 200 * kHour comes
// back as 720000.
constexpr int64_t kSecond = 1000;
constexpr int64_t kHour = 3600 * kSecond;

Bytes plainBlob(uint8_t lightness) {
  return test::BlobBuilder().color(lightness, 128, 128).build();
}

// A failed analysis is reported with EXPECT, since ASSERT cannot be used in a function that
// returns a value; the caller then gets whatever tree is left.
DaxImageStructure treeOf(const test::Album& album, bool byTime = true, bool bySimilarity = true) {
  DaxImageStructure tree;
  EXPECT_EQ(DaxImageAnalyzer().Analyze(album.count(), album.records(), &tree, byTime, bySimilarity),
            kStatusOk);
  return tree;
}

// The photos' indices, with {events}, [sub-events], (scenes) and <similar shots> around them.
std::string shapeOf(const DaxImageNode& node) {
  if (const DaxImageMeta* photo = node.asPhoto()) return std::to_string(photo->index);
  std::string inside;
  for (const auto& child : node.asGroup()->children) {
    EXPECT_EQ(child->parent, &node);
    inside += shapeOf(*child);
  }
  // The level is the index into both strings, so their order must follow NodeType: 1 is an event,
  // 2 a sub-event, 3 a scene, 4 similar shots. The blank at index 0 only fills the place of the
  // root, which adds no bracket.
  const auto level = static_cast<size_t>(node.type);
  return level == 0 ? inside : " {[(<"[level] + inside + " }])>"[level];
}

std::pair<int32_t, int32_t> timesOf(const DaxImageGroup& group) {
  std::pair<int32_t, int32_t> times;
  group.GetBoundTimes(times.first, times.second);
  return times;
}

std::vector<const DaxImageGroup*> groupsOf(const DaxImageNode* node, NodeType level) {
  std::vector<const DaxImageGroup*> groups;
  DaxImageUtil::CollectImageGroup(node, level, groups);
  return groups;
}

TEST(ImageAnalyzer, LayersPhotosByTheGapsBetweenThem) {
  // In order of time these are photos 1, 2, 3, 4 and 0. The gap of 5 s stays within a scene, the
  // next of 1435 s opens a scene, the one of about 7.6 hours a sub-event, and the one of 192 hours
  // an event. Without grouping by time the photos keep the order of the album in a single scene.
  const test::Album album({{200 * kHour}, {0}, {5 * kSecond}, {kHour * 4 / 10}, {8 * kHour}});
  const auto tree = treeOf(album);
  EXPECT_EQ(shapeOf(*tree.GetRootNode()), "{[(<1><2>)(<3>)][(<4>)]}{[(<0>)]}");
  EXPECT_EQ(timesOf(*tree.GetRootNode()), std::pair(0, 720000));
  EXPECT_EQ(timesOf(*groupsOf(tree.GetRootNode(), NodeType::SubEvent)[0]), std::pair(0, 1440));
  EXPECT_EQ(shapeOf(*treeOf(album, false, true).GetRootNode()), "{[(<0><1><2><3><4>)]}");
}

TEST(ImageAnalyzer, ClustersTimesBefore1970AsZeroButKeepsThemInTheLeaf) {
  // Both negative times count as 0 for the clustering, so photo 2 does not end up in an event of
  // its own, and photos 1 and 2 keep their order ahead of photo 0. The argument of GetImageMeta
  // below is a position in the tree: position 0 is photo 1, whose -1500 ms became -1 s.
  const auto tree = treeOf(test::Album({{1999}, {-1500}, {-999 * kHour}}));
  EXPECT_EQ(shapeOf(*tree.GetRootNode()), "{[(<1><2><0>)]}");
  EXPECT_EQ(DaxImageUtil::GetImageMeta(tree.GetRootNode(), 0)->time, -1);
  EXPECT_EQ(DaxImageUtil::GetImageMeta(tree.GetRootNode(), 2)->time, 1);
  EXPECT_EQ(DaxImageUtil::GetImageMeta(tree.GetRootNode(), 3), nullptr);
}

TEST(ImageAnalyzer, GroupsSimilarNeighboursButNotAcrossAPhotoWithoutABlob) {
  std::vector<test::Photo> photos;
  for (const int lightness : {10, 10, 90, 10, 90, 10, 90, 10, 90}) {
    photos.push_back({.blob = plainBlob(lightness)});
  }
  // Photo 9 has no blob, and photo 10 repeats photo 8. Those two would match as neighbours, so
  // their separate groups show that the comparison does not reach over the gap.
  photos.push_back({});
  photos.push_back(photos[8]);
  const test::Album album(photos);
  EXPECT_EQ(shapeOf(*treeOf(album).GetRootNode()), "{[(<01><2><3><4><5><6><7><8><9><10>)]}");
  EXPECT_THAT(shapeOf(*treeOf(album, true, false).GetRootNode()), HasSubstr("(<0><1><2>"));
}

TEST(ImageAnalyzer, AnUnreadableBlobLeavesNoTree) {
  const test::RunningEngine engine(
      "[Log]\nLevel.DaxImageAnalyzer=\"ERROR\"\nLevel.DaxImageMeta=\"ERROR\"\n");
  const test::Album album({{.blob = plainBlob(50)}, {.blob = Bytes(100, 'x')}});
  // The tree is filled beforehand, so the null root below proves that a failed analysis also drops
  // an earlier result.
  auto tree = treeOf(test::Album({test::Photo{}}));
  test::Capture printed(stdout);
  EXPECT_EQ(DaxImageAnalyzer().Analyze(album.count(), album.records(), &tree, true, true),
            kStatusFailed);
  EXPECT_THAT(printed.take(), testing::AllOf(HasSubstr("): [VemoParseMeta] "),
                                             HasSubstr("pImageMeta->ParseMeta(): failed\n"),
                                             HasSubstr("): createEventTree(): failed\n")));
  EXPECT_EQ(tree.GetRootNode(), nullptr);
  EXPECT_EQ(DaxImageAnalyzer().Analyze(0, album.records(), &tree, true, true), kStatusFailed);
}

TEST(EventTree, FindsTheGroupsInsideAndAroundANode) {
  const auto tree = treeOf(test::Album({{0}, {kSecond}, {8 * kHour}}));
  const DaxImageGroup* root = tree.GetRootNode();
  const auto scenes = groupsOf(root, NodeType::Scene);
  ASSERT_EQ(scenes.size(), 2u);
  // A search for the node's own level finds the node itself, one for a higher level goes up
  // through the parents, and one for photos finds nothing, as a photo is no group.
  EXPECT_THAT(groupsOf(scenes[1], NodeType::Scene), ElementsAre(scenes[1]));
  EXPECT_THAT(groupsOf(scenes[1], NodeType::Event), ElementsAre(root->children[0].get()));
  EXPECT_THAT(groupsOf(root, NodeType::Photo), ElementsAre());

  std::vector<const DaxImageMeta*> photos;
  DaxImageUtil::CollectImageMeta(root, photos);
  std::vector<const DaxImageGroup*> found;
  // The null entry is skipped, and photos 1 and 0 lead to the same scene, which is listed once.
  // The two calls that follow append to the same vector and must not add a scene that is already
  // there.
  DaxImageUtil::CollectImageGroup({photos[1], nullptr, photos[2], photos[0]}, NodeType::Scene,
                                  found);
  DaxImageUtil::CollectImageGroup(photos, NodeType::Scene, found);
  DaxImageUtil::CollectImageGroup(photos[0], NodeType::Scene, found);
  EXPECT_EQ(found, scenes);
}

TEST(EventTree, ACopySharesTheParsedBlobAndOutlivesTheOriginal) {
  auto tree = treeOf(test::Album({{.blob = plainBlob(42)}, {kSecond}}));
  const DaxImageNode* event = tree.GetRootNode()->children[0].get();
  const _VemoMeta* record = DaxImageUtil::GetImageMeta(event, 0)->GetVemoMeta();

  // An event fits under a root but not under another event, and the refusal leaves the target
  // without children.
  DaxImageGroup wrongLevel(NodeType::Event);
  EXPECT_EQ(DaxImageUtil::AddImageNode(&wrongLevel, event), kStatusFailed);
  EXPECT_TRUE(wrongLevel.children.empty());

  DaxImageGroup root(NodeType::Root);
  test::failEachAllocation(
      [&] {
        // The action runs again for each failed allocation, so children of an earlier round have
        // to go first.
        root.children.clear();
        return DaxImageUtil::AddImageNode(&root, event);
      },
      [](int status, bool failed) { EXPECT_EQ(status, failed ? kStatusOutOfMemory : kStatusOk); });
  // Dropping the original root leaves the copy as the holder of the parsed record. The pointer
  // comparison comes before the read through record, which would otherwise touch freed memory if
  // the blob had been duplicated.
  tree.SetRootNode(nullptr);
  EXPECT_EQ(shapeOf(root), "{[(<0><1>)]}");
  ASSERT_EQ(DaxImageUtil::GetImageMeta(&root, 0)->GetVemoMeta(), record);
  EXPECT_EQ(record->similarity.mainColor.l, 42);
}

TEST(EventTree, TimeRangesFollowRemovalsAndIgnoreEmptyGroups) {
  const auto tree = treeOf(test::Album({{100 * kSecond}, {50 * kSecond}, {70 * kSecond}}), false);
  DaxImageGroup* event = tree.GetRootNode()->children[0]->asGroup();
  DaxImageGroup* scene = event->children[0]->asGroup()->children[0]->asGroup();
  EXPECT_EQ(timesOf(*scene), std::pair(50, 100));
  // Only a direct child can be removed, and a sub-event stands between this event and the scene.
  EXPECT_EQ(DaxImageUtil::RemoveImageNode(event, scene), kStatusFailed);
  // Taking out the photo at 50 s moves the start of the scene to 70 without a separate call to
  // recompute it.
  EXPECT_EQ(DaxImageUtil::RemoveImageNode(scene, scene->children[1].get()), kStatusOk);
  EXPECT_EQ(timesOf(*scene), std::pair(70, 100));

  DaxImageGroup* last = scene->children[1]->asGroup();
  EXPECT_EQ(DaxImageUtil::RemoveImageNode(last, scene->children[0]->asGroup()->children[0].get()),
            kStatusFailed);
  EXPECT_EQ(DaxImageUtil::RemoveImageNode(last, last->children[0].get()), kStatusOk);
  event->ResolveBoundTimesRecursive();
  // An empty group has a start after its end, (1, 0). Its parents pass over it, so the event is
  // left with the one photo at 100 s.
  EXPECT_EQ(timesOf(*last), std::pair(1, 0));
  EXPECT_EQ(timesOf(*event), std::pair(100, 100));
}

TEST(EventTree, DumpsEachLevelOneTabDeeper) {
  const auto tree = treeOf(test::Album({test::Photo{7 * kSecond}}));
  test::Capture printed(stdout);
  // The second argument is the depth of the group itself; its photo is printed one tab deeper and
  // the fields of the photo two.
  groupsOf(tree.GetRootNode(), NodeType::SimilarShots)[0]->Dump(stdout, 1);
  EXPECT_EQ(printed.take(),
            "\t{ time: 7 - 7\n"
            "\t\t[\n"
            "\t\t\turlS/M/L      : s.jpg, m.jpg, l.jpg\n"
            "\t\t\tpriority/time : 0, 7\n"
            "\t\t\thasPhotoMeta  : false\n"
            "\t\t]\n"
            "\t}\n");
}

}  // namespace
}  // namespace tessaro
