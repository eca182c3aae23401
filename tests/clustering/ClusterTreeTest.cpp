/*
 * Checks the linked tree of clusters and leaves: adding, removing, merging, sorting, searching,
 * printing and disposing. Most tests build a tree from a short text with treeOf, run one operation
 * and compare the text that shapeOf gives back, so that sibling order and nesting are checked
 * together. A ClusterTree owns the node it holds, and nodes that a test unlinks get an owner of
 * their own. Several tests also check that a parent forgets its typical child once that child is
 * gone.
 */
#include <gmock/gmock.h>

#include "clustering/ClusterTree.h"
#include "support/Capture.h"
#include "support/Clusterer.h"

namespace tessaro::clustering {
namespace {

using namespace test;
using testing::ElementsAre;

// The inverse of shapeOf, for ids of one digit.
ClusterTree treeOf(std::string_view shape) {
  // One cursor walks the tree: an opening parenthesis adds a group and enters it, a closing one
  // returns to its parent, and a digit adds a leaf. Groups may stay open at the end, since the
  // cursor is simply dropped, but closing more than were opened would lead it out of the tree.
  ClusterTree root = makeClusterTree();
  _GruvaCluster* group = root.get();
  for (const char symbol : shape) {
    if (symbol == '(') {
      group = &appendCluster(*group);
    } else if (symbol == ')') {
      group = group->parent;
    } else if (symbol != ' ') {
      appendLeaf(*group, symbol - '0', nullptr);
    }
  }
  return root;
}

// Positions count from 0 and must lie within the list, because the walk follows nextSibling
// without checking for its end.
_GruvaCluster* childAt(const ClusterTree& root, int position) {
  _GruvaCluster* child = root->firstChild;
  while (position-- > 0) child = child->nextSibling;
  return child;
}

TEST(ClusterTree, LinksChildrenBetweenAndAfterOthers) {
  const ClusterTree root = treeOf("1 3");
  // A pair holds the new id and the position of the child it goes behind. First 2 goes behind
  // position 0, between 1 and 3; then 4 goes behind position 2, where no next sibling exists.
  for (const auto& [id, after] : {std::pair(2, 0), std::pair(4, 2)}) {
    _GruvaCluster* child = GruvaClusterUtilCreateCluster();
    EXPECT_EQ(child->contentId, 0xFFFFFFFF);
    EXPECT_EQ(GruvaClusterUtilSetContentId(child, id), kNibOk);
    _GruvaCluster* previous = childAt(root, after);
    // A null previous node is refused, even in the first round where the next node is the first
    // child. The refusal must leave the new child unlinked, as the following call adds the same
    // one.
    EXPECT_EQ(GruvaClusterUtilAddChildAt(root.get(), nullptr, previous, child),
              kNibInvalidArgument);
    EXPECT_EQ(GruvaClusterUtilAddChildAt(root.get(), previous, previous->nextSibling, child),
              kNibOk);
  }
  EXPECT_EQ(shapeOf(root.get()), "1 2 3 4");
}

TEST(ClusterTree, RemovesAChildAndForgetsItAsTheTypicalOne) {
  const struct {
    const char* before;
    int position;
    const char* after;
  } cases[] = {{"1", 0, ""}, {"1 2 3", 0, "2 3"}, {"1 (2) 3", 1, "1 3"}, {"1 2 3", 2, "1 2"}};
  for (const auto& c : cases) {
    const ClusterTree root = treeOf(c.before);
    // The child gets its second owner before it is unlinked. The removal below is what keeps the
    // root from disposing of it too, so it has to succeed.
    const ClusterTree child(childAt(root, c.position));
    GruvaClusterUtilSetTypicalChild(root.get(), child.get());
    EXPECT_EQ(GruvaClusterUtilRemoveChild(root.get(), child.get()), kNibOk);
    EXPECT_EQ(shapeOf(root.get()), c.after);
    EXPECT_EQ(root->typicalChild, nullptr);
    EXPECT_EQ(root->contentId, GRUVA_NO_CONTENT_ID);
    EXPECT_TRUE(!child->parent && !child->nextSibling);
    // After the first removal the child has no parent, and a repeated one must say so and not
    // touch the list.
    EXPECT_EQ(GruvaClusterUtilRemoveChild(root.get(), child.get()), kNibUnsupported);
  }
  EXPECT_EQ(GruvaClusterUtilRemoveChild(treeOf("1").get(), treeOf("").get()), kNibInvalidArgument);
}

TEST(ClusterTree, HandsOverAllChildrenAsAList) {
  const ClusterTree root = treeOf("1 2");
  // Both children need owners of their own, since the root no longer leads to them after the
  // removal.
  const ClusterTree first(childAt(root, 0));
  const ClusterTree second(childAt(root, 1));
  GruvaClusterUtilSetTypicalChild(root.get(), second.get());
  EXPECT_EQ(GruvaClusterUtilRemoveAllChildren(root.get()), kNibOk);
  EXPECT_EQ(shapeOf(root.get()), "");
  EXPECT_EQ(root->contentId, GRUVA_NO_CONTENT_ID);
  // The sibling link survives while the parent is cut, so a caller can still walk the detached
  // children from the first one.
  EXPECT_EQ(first->nextSibling, second.get());
  EXPECT_EQ(second->parent, nullptr);
}

TEST(ClusterTree, BindsOnlyNeighbours) {
  const ClusterTree root = treeOf("(0) (1 2) (3 4 5)");
  EXPECT_EQ(GruvaClusterBindCluster(childAt(root, 0), nullptr), kNibBindFailed);
  EXPECT_EQ(GruvaClusterBindCluster(childAt(root, 0), childAt(root, 2)), kNibUnsupported);
  // The typical child is the group about to be merged into its left neighbour. That node
  // disappears, so the root must not keep pointing to it.
  GruvaClusterUtilSetTypicalChild(root.get(), childAt(root, 2));
  EXPECT_EQ(GruvaClusterBindCluster(childAt(root, 1), childAt(root, 2)), kNibOk);
  EXPECT_EQ(shapeOf(root.get()), "(0) (1 2 3 4 5)");
  EXPECT_EQ(root->typicalChild, nullptr);
}

TEST(ClusterTree, FindsLeavesAndTheNodesOfALevel) {
  const ClusterTree root = treeOf("(1 2) (3) 4 (5)");
  _GruvaCluster* leaf = childAt(root, 2);
  EXPECT_EQ(GruvaClusterUtilGetFirstLeaf(root.get())->contentId, 1u);
  EXPECT_EQ(GruvaClusterUtilGetLastLeaf(root.get())->contentId, 5u);
  // First and last leaf are searched below a node, so a leaf has none, whereas
  // GruvaClusterGetTailLeaf accepts the leaf itself as the answer.
  EXPECT_EQ(GruvaClusterUtilGetFirstLeaf(leaf), nullptr);
  EXPECT_EQ(GruvaClusterGetTailLeaf(leaf), leaf);
  EXPECT_EQ(GruvaClusterGetNumberOfLeaf(root.get()), 5u);
  EXPECT_EQ(GruvaClusterGetNumberOfLeaf(leaf), 1u);
  EXPECT_EQ(GruvaClusterGetNumberOfLeaf(nullptr), 0u);

  std::vector<_GruvaCluster*> level;
  // The second level holds 1, 2, 3 and 5; leaf 4 sits one level higher. The step from 2 to 3
  // crosses into the next group, but the step from 3 ends in null: its parent's neighbour is the
  // childless 4, and the search does not go on to 5.
  ASSERT_EQ(getNodeInBottomLayer(root.get(), 2, level), kNibOk);
  std::vector<_GruvaCluster*> next;
  next.reserve(level.size());
  for (_GruvaCluster* node : level) next.push_back(GruvaClusterUtilGetNextOverTree(node));
  ASSERT_EQ(level.size(), 4u);
  EXPECT_THAT(next, ElementsAre(level[1], level[2], nullptr, nullptr));
}

TEST(ClusterTree, SortsChildrenBeforeTheirParents) {
  // A comparison in the style of qsort: the arguments point to elements that are themselves node
  // pointers. The unsigned difference becomes a signed one through the cast, so 3 - 5 gives -2.
  const auto byHeadLeaf = [](const void* a, const void* b) {
    const auto id = [](const void* element) {
      return GruvaClusterGetHeadLeaf(*static_cast<_GruvaCluster* const*>(element))->contentId;
    };
    return static_cast<int>(id(a) - id(b));
  };
  // Inner groups have to be sorted first, because their head leaf is the key one level up. (2 1)
  // becomes (1 2) and moves before 9, which gives its parent the key 1; sorted from the top, that
  // parent would have counted as 9 and come last. The group (3 5) and the leaf 3 tie and keep
  // their order.
  const ClusterTree root = treeOf("(5 3) 4 (9 (2 1)) 3");
  EXPECT_EQ(GruvaClusterUtilSortCluster(root.get(), byHeadLeaf), kNibOk);
  EXPECT_EQ(shapeOf(root.get()), "((1 2) 9) (3 5) 3 4");
}

TEST(ClusterTree, PrintsGroupsWithTheIdOfTheirTypicalLeaf) {
  const ClusterTree root = treeOf("((5 7)) 8");
  _GruvaCluster* inner = root->firstChild->firstChild;
  GruvaClusterUtilSetTypicalChild(inner, inner->lastChild);
  // This changes the id of the inner group after its typical leaf 7 was chosen. The outer group
  // must still print 7, the leaf at the end of the chain of typical children, and not the 6 in
  // between.
  GruvaClusterUtilSetContentId(inner, 6);
  GruvaClusterUtilSetTypicalChild(inner->parent, inner);

  Capture printed(stdout);
  GruvaClusterUtilDebugPrint(root.get(), stdout);
  EXPECT_EQ(printed.take(),
            "(\n"
            "\t( [ id = 7 ]\n"
            "\t\t( [ id = 6 ]\n"
            "\t\t\t[ id = 5 ]\n"
            "\t\t\t[ id = 7 ]\n"
            "\t\t)\n"
            "\t)\n"
            "\t[ id = 8 ]\n"
            ")\n");
}

TEST(ClusterTree, MayBeDeeperThanTheStack) {
  // Half a million nested groups would exhaust the stack if counting or disposing used one call
  // per level. The innermost group is empty and counts as the single leaf. The tree is released
  // from its owner because the dispose function is tested directly.
  _GruvaCluster* root = treeOf(std::string(500'000, '(')).release();
  EXPECT_EQ(GruvaClusterGetNumberOfLeaf(root), 1u);
  EXPECT_EQ(GruvaClusterUtilDisposeClusterRecursive(&root), kNibOk);
  EXPECT_EQ(root, nullptr);
  // The first call has set the pointer to null, and disposing of a null cluster is fine; only a
  // null address of the pointer is an error.
  EXPECT_EQ(GruvaClusterUtilDisposeClusterRecursive(&root), kNibOk);
  EXPECT_EQ(GruvaClusterUtilDisposeClusterRecursive(nullptr), kNibInvalidArgument);
}

}  // namespace
}  // namespace tessaro::clustering
