// Photo clustering: events by capture time (GruvaTec) and shots by similarity (GruvaIdc).
//
// Both algorithms are driven through one interface over a handle:
//
//   GruvaHandle* handle = GruvaTecCreate();
//   GruvaInitialize(handle);
//   GruvaSetParam(handle, param);
//   GruvaInsertContent(handle, &content, NULL, NULL);  // for each photo
//   GruvaDoClustering(handle, NULL, NULL);
//   const _GruvaCluster* root = GruvaGetClusterData(handle);
//   GruvaFinalize(handle);
//   GruvaTecDispose(&handle);
//
// Threads may share an initialised handle: each operation holds the handle's mutex, and one that
// cannot get it within five seconds fails with kNibLockFailed. GruvaInitialize, GruvaFinalize,
// GruvaGetLibInfo and GruvaGetLastError must not overlap with any other call on their handle.
// Parameter objects and trees have no lock. A pointer to a parameter object must be valid.
#pragma once

#include <stdio.h>

#include "tessaro/Nib.h"
#include "tessaro/Zym.h"

TESSARO_BEGIN_C

// --- The result tree

// The contentId of an inner node that has no typical child.
#define GRUVA_NO_CONTENT_ID 0xFFFFFFFFu

// A node of a result tree. It owns its children, but not its data.
typedef struct _GruvaCluster {
  uint32_t contentId;  // of a leaf; an inner node has that of the leaf that represents it
  struct _GruvaCluster* parent;
  struct _GruvaCluster* firstChild;  // null for a leaf
  struct _GruvaCluster* lastChild;
  uint32_t numChildren;
  struct _GruvaCluster* typicalChild;  // the child that represents this node, or null
  struct _GruvaCluster* nextSibling;
  void* data;  // of a leaf: its uint32_t time (GruvaTec) or the data inserted (GruvaIdc)
} _GruvaCluster;

// Orders two nodes as a qsort comparator does. Each argument points at a _GruvaCluster*.
typedef int (*GruvaClusterComparator)(const void* a, const void* b);

// The functions with a status return kNibInvalidArgument for a null node or address.

// A node without links, made with malloc, or null when memory runs out.
TESSARO_API _GruvaCluster* GruvaClusterUtilCreateCluster(void);
// Free the node alone or with its subtree, and set *node to null, which it may be already.
TESSARO_API _nib_Result GruvaClusterUtilDisposeCluster(_GruvaCluster** node);
TESSARO_API _nib_Result GruvaClusterUtilDisposeClusterRecursive(_GruvaCluster** node);

TESSARO_API _nib_Result GruvaClusterUtilSetContentId(_GruvaCluster* node, uint32_t contentId);
// Also gives the node the contentId at the end of the chain of typical children. Null clears both.
TESSARO_API _nib_Result GruvaClusterUtilSetTypicalChild(_GruvaCluster* node, _GruvaCluster* child);

TESSARO_API _nib_Result GruvaClusterUtilAddChild(_GruvaCluster* parent, _GruvaCluster* child);
// Links `child` between the child `previous` and its next sibling `following`, which may be null.
TESSARO_API _nib_Result GruvaClusterUtilAddChildAt(_GruvaCluster* parent, _GruvaCluster* previous,
                                                   _GruvaCluster* following, _GruvaCluster* child);
// Hands the child and its subtree to the caller. A node that is no child of `parent` gives
// kNibUnsupported, or kNibInvalidArgument when the parent has exactly one.
TESSARO_API _nib_Result GruvaClusterUtilRemoveChild(_GruvaCluster* parent, _GruvaCluster* child);
// Hands all children to the caller. They stay linked through nextSibling.
TESSARO_API _nib_Result GruvaClusterUtilRemoveAllChildren(_GruvaCluster* parent);
// Moves the children of b to the end of a's and frees b. kNibBindFailed when either is null,
// kNibUnsupported unless b is the next sibling of a.
TESSARO_API _nib_Result GruvaClusterBindCluster(_GruvaCluster* a, _GruvaCluster* b);
// Sorts every list of children in the subtree; equal nodes keep their order. May run out of memory.
TESSARO_API _nib_Result GruvaClusterUtilSortCluster(_GruvaCluster* node,
                                                    GruvaClusterComparator compare);

// The first and last leaf below a node; null for a leaf or null.
TESSARO_API _GruvaCluster* GruvaClusterUtilGetFirstLeaf(_GruvaCluster* node);
TESSARO_API _GruvaCluster* GruvaClusterUtilGetLastLeaf(_GruvaCluster* node);
// The same, except that a leaf gives itself.
TESSARO_API _GruvaCluster* GruvaClusterGetHeadLeaf(_GruvaCluster* node);
TESSARO_API _GruvaCluster* GruvaClusterGetTailLeaf(_GruvaCluster* node);
// 1 for a leaf, 0 for null.
TESSARO_API uint32_t GruvaClusterGetNumberOfLeaf(const _GruvaCluster* node);
// The next node of the same depth, under whichever parent. Null after the last, and where the next
// branch does not reach that depth.
TESSARO_API _GruvaCluster* GruvaClusterUtilGetNextOverTree(_GruvaCluster* node);
// Prints the subtree, one node a line. Nothing when an argument is null.
TESSARO_API void GruvaClusterUtilDebugPrint(const _GruvaCluster* node, FILE* file);

// --- The operations of a handle

typedef struct GruvaHandle GruvaHandle;

// One photo. What `data` points at depends on the algorithm: see GruvaTecCreate and GruvaIdcCreate.
typedef struct _GruvaContent {
  uint32_t contentId;  // the caller's own number, which comes back in a leaf of the result
  const void* data;
} _GruvaContent;

typedef struct _GruvaLibInfo {
  const char* libName;
  const char* algoVersion;
  const char* baseVersion;
} _GruvaLibInfo;

// One of the last 20 failures of a handle.
typedef struct _GruvaError {
  char* file;
  uint32_t line;
  char* message;
  struct _GruvaError* previous;  // the next older record, or null
} _GruvaError;

// Sees 0 when an operation starts and 1 when it ends. Between the two, a GruvaIdc run reports
// percentages, and is cancelled when one below 100 is answered with 0.
typedef int (*GruvaProgressCallback)(float progress, void* user);

// The handle must come from a Create function. Until it is initialised, every operation but the
// first two gives kNibNotInitialized, null or 0. Besides the statuses named here, any operation may
// give kNibOutOfMemory or kNibLockFailed, and gives kNibInvalidArgument for a null record or an
// empty buffer.

TESSARO_API const _GruvaLibInfo* GruvaGetLibInfo(GruvaHandle* handle);
// May be repeated, which forgets the result, the errors and the parameters but not the contents.
// After a failure (kNibMutexNotCreated, kNibOutOfMemory) the handle is not initialised.
TESSARO_API _nib_Result GruvaInitialize(GruvaHandle* handle);
// Releases the result and the error records.
TESSARO_API _nib_Result GruvaFinalize(GruvaHandle* handle);

// Copies a GruvaTecParam or a GruvaIdcParam, whichever is the handle's kind.
TESSARO_API _nib_Result GruvaSetParam(GruvaHandle* handle, const void* param);
// The handle's own copy, valid until the parameters are next set, parsed or released.
TESSARO_API const void* GruvaGetParam(GruvaHandle* handle);

// Makes room for `count` contents. kNibNotImplemented for GruvaIdc.
TESSARO_API _nib_Result GruvaPrepareInsert(GruvaHandle* handle, uint32_t count);
// The callback may be null, here and in GruvaDoClustering.
TESSARO_API _nib_Result GruvaInsertContent(GruvaHandle* handle, const _GruvaContent* content,
                                           GruvaProgressCallback callback, void* user);
// Removes the first content with that id. GruvaTec can remove only what no run has taken yet, and
// gives kNibNoData when it finds none.
TESSARO_API _nib_Result GruvaRemoveContent(GruvaHandle* handle, uint32_t contentId);
TESSARO_API _nib_Result GruvaRemoveAllContents(GruvaHandle* handle);

// Replaces the result. A run that fails or is cancelled (kNibCancelled) leaves none.
// GruvaTec: kNibNoData without contents, kNibInvalidArgument without layers, kNibFailed when a
// layer's num_cluster and maximum_leaf_num cannot both be met. A batch run clusters the contents of
// the runs before together with the new ones. A new content earlier than the latest of those is
// not left out: the run builds its tree of gaps again from all of them, and gives the result of a
// single run over every content (docs/clustering-state.md).
// GruvaIdc: kNibFailed without contents or when two cannot be compared, kNibInvalidArgument for
// more groups than contents, kNibNotImplemented or kNibUnsupported for a mode it does not have.
TESSARO_API _nib_Result GruvaDoClustering(GruvaHandle* handle, GruvaProgressCallback callback,
                                          void* user);
// The result, or null: a root, one level of clusters per layer, and the contents as leaves. It is
// the handle's, and valid until the next GruvaDoClustering, GruvaInitialize or GruvaFinalize.
TESSARO_API _GruvaCluster* GruvaGetClusterData(GruvaHandle* handle);

// The newest error record, or null. A record lives until twenty newer ones have followed, or until
// GruvaInitialize or GruvaFinalize.
TESSARO_API const _GruvaError* GruvaGetLastError(GruvaHandle* handle);

// Save and restore the parameters and contents of a GruvaTec handle (docs/clustering-state.md).
// kNibFailed for a buffer that is too small, parameters without layers, or state that is damaged
// or from a host of the other byte order. Parsing replaces the parameters even when it fails, and
// adds the saved contents, all or none, to those of the handle.
// GruvaIdc has no state: size 0, kNibUnsupported.
TESSARO_API uint32_t GruvaGetLocalDataSize(GruvaHandle* handle);
TESSARO_API _nib_Result GruvaSerializeLocalData(GruvaHandle* handle, uint8_t* buffer,
                                                uint32_t size);
TESSARO_API _nib_Result GruvaParseLocalData(GruvaHandle* handle, const uint8_t* buffer,
                                            uint32_t size);

// --- Events by capture time

// Where one layer cuts a run of photos. Each run is judged by its widest gap, and a 0 switches a
// rule off.
typedef struct _GruvaTecLayerParam {
  uint32_t minInterval;  // a gap of fewer seconds is not cut
  uint32_t maxInterval;  // a gap of more seconds is cut
  float k;  // between the two, a gap is cut that lies more than k deviations above the run's others
  uint32_t maximum_leaf_num;  // a run of more photos is cut whatever its gaps
  uint32_t num_cluster;       // a batch run merges the closest clusters of a parent down to this
} _GruvaTecLayerParam;

typedef enum _GruvaTecClusteringMode TESSARO_INT32 {
  kGruvaTecBatch = 0,
  kGruvaTecIncremental = 1,  // holds back the latest event, which may still grow
} _GruvaTecClusteringMode;

// What an incremental run keeps for the next one.
typedef enum _GruvaTecLocalDataMode TESSARO_INT32 {
  kGruvaTecKeepAll = 0,
  kGruvaTecKeepLatestEvent = 1,
} _GruvaTecLocalDataMode;

typedef struct GruvaTecParam GruvaTecParam;

// A handle whose contents point at a uint32_t capture time in seconds, which is copied on
// insertion. They may come in any order and add up from run to run. The result is in time order,
// equal times in the order of insertion. Null when memory runs out.
TESSARO_API GruvaHandle* GruvaTecCreate(void);
// Frees the handle, which the caller has finalised, and sets *handle to null.
TESSARO_API void GruvaTecDispose(GruvaHandle** handle);

// No layers, kGruvaTecBatch and kGruvaTecKeepLatestEvent. Null when memory runs out.
TESSARO_API GruvaTecParam* GruvaTecParamCreate(void);
TESSARO_API void GruvaTecParamDispose(GruvaTecParam** param);

// Copies the layers, coarsest first. Each needs minInterval <= maxInterval, k >= 0 and limits other
// than 1, and none may have a larger interval or k than the one before. Layers that break these
// rules give kNibInvalidArgument and leave the object without any.
TESSARO_API _nib_Result GruvaTecParamSetLayerParams(GruvaTecParam* param, uint32_t count,
                                                    const _GruvaTecLayerParam* layers);
// Null when there is no such layer.
TESSARO_API const _GruvaTecLayerParam* GruvaTecParamGetLayerParam(const GruvaTecParam* param,
                                                                  uint32_t index);
TESSARO_API uint32_t GruvaTecParamGetNumOfLayers(const GruvaTecParam* param);
TESSARO_API _nib_Result GruvaTecParamSetClusteringMode(GruvaTecParam* param,
                                                       _GruvaTecClusteringMode mode);
TESSARO_API _GruvaTecClusteringMode GruvaTecParamGetClusteringMode(const GruvaTecParam* param);
TESSARO_API _nib_Result GruvaTecParamSetLocalDataMode(GruvaTecParam* param,
                                                      _GruvaTecLocalDataMode mode);
TESSARO_API _GruvaTecLocalDataMode GruvaTecParamGetLocalDataMode(const GruvaTecParam* param);

// --- Shots by similarity

// How one layer mixes the three distances of two neighbours, each scaled to a mean of 100000 and a
// deviation of 10000, and where it cuts.
typedef struct _GruvaIdcSimParam {
  float wCEMD;  // colour
  float wTexture;
  float wEdge;
  uint32_t threshold;  // the distance that cuts, or with kGruvaIdcByGroupNumber that number
} _GruvaIdcSimParam;

// How one layer weighs a photo's scores when it picks typical members by their images.
typedef struct _GruvaIdcRepParam {
  float r0;  // colour variation
  float r1;  // blur
  float r2;  // faces
} _GruvaIdcRepParam;

typedef enum _GruvaIdcClusteringMode TESSARO_INT32 {
  kGruvaIdcBatch = 0,
  kGruvaIdcSequential = 1,  // not implemented
} _GruvaIdcClusteringMode;

typedef enum _GruvaIdcGroupingMode TESSARO_INT32 {
  kGruvaIdcByThreshold = 0,
  kGruvaIdcByGroupNumber = 1,
} _GruvaIdcGroupingMode;

// Which child becomes a group's typical one.
typedef enum _GruvaIdcSelectingMode TESSARO_INT32 {
  kGruvaIdcSelectFirst = 0,
  kGruvaIdcSelectRandom = 1,  // draws from lrand48
  kGruvaIdcSelectByImage = 2,
} _GruvaIdcSelectingMode;

// What a content points at with kGruvaIdcSelectByImage: the scores follow the features directly.
// They do not in a _VemoMeta, so copy the two records out of it.
typedef struct _GruvaIdcImageData {
  _ZymMetaSimilarity similarity;
  _ZymMetaRepresentative representative;
} _GruvaIdcImageData;

typedef struct GruvaIdcParam GruvaIdcParam;

// A handle whose contents point at a _ZymMetaSimilarity, or with kGruvaIdcSelectByImage at a
// _GruvaIdcImageData. That data is not copied and must outlive the runs. The result keeps the order
// of insertion, and contents stay until they are removed. Null when memory runs out.
TESSARO_API GruvaHandle* GruvaIdcCreate(void);
// Frees the handle, which the caller has finalised, and sets *handle to null.
TESSARO_API void GruvaIdcDispose(GruvaHandle** handle);

// Two built-in layers, with every mode 0. Null when memory runs out.
TESSARO_API GruvaIdcParam* GruvaIdcParamCreate(void);
TESSARO_API void GruvaIdcParamDispose(GruvaIdcParam** param);

TESSARO_API _nib_Result GruvaIdcParamSetClusteringMode(GruvaIdcParam* param,
                                                       _GruvaIdcClusteringMode mode);
// Copies numLayer rows, coarsest first, of `sim` and with kGruvaIdcSelectByImage of `rep`. No
// weight may be negative, nor all of a row 0; group numbers start above 0 and never fall. A call
// that fails (kNibInvalidArgument, kNibOutOfMemory) changes nothing.
TESSARO_API _nib_Result GruvaIdcParamSetConfig(GruvaIdcParam* param, uint32_t numLayer,
                                               _GruvaIdcGroupingMode groupingMode,
                                               const _GruvaIdcSimParam* sim,
                                               _GruvaIdcSelectingMode selectingMode,
                                               const _GruvaIdcRepParam* rep);
TESSARO_API _GruvaIdcClusteringMode GruvaIdcParamGetClusteringMode(const GruvaIdcParam* param);
TESSARO_API _GruvaIdcGroupingMode GruvaIdcParamGetGroupingMode(const GruvaIdcParam* param);
TESSARO_API _GruvaIdcSelectingMode GruvaIdcParamGetSelectingMode(const GruvaIdcParam* param);
TESSARO_API uint32_t GruvaIdcParamGetNumLayer(const GruvaIdcParam* param);
TESSARO_API const _GruvaIdcSimParam* GruvaIdcParamGetSimParams(const GruvaIdcParam* param);
// Null unless the selecting mode is kGruvaIdcSelectByImage.
TESSARO_API const _GruvaIdcRepParam* GruvaIdcParamGetRepParams(const GruvaIdcParam* param);

TESSARO_END_C

#ifdef __cplusplus

#include <vector>

// Appends the nodes that lie `depth` levels below `node` to `nodes`, left to right: the node itself
// for depth 0, and none for null. kNibOutOfMemory when the list cannot grow.
TESSARO_API _nib_Result getNodeInBottomLayer(_GruvaCluster* node, uint32_t depth,
                                             std::vector<_GruvaCluster*>& nodes);

#endif
