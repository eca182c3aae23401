// The exported functions over a handle.

#include "clustering/IDC/GruvaIdc.h"
#include "clustering/TEC/GruvaTec.h"

using namespace tessaro;
using namespace tessaro::clustering;

namespace {

template <typename Algo>
GruvaHandle* createHandle() {
  return guarded(nullptr, [] { return new GruvaHandle{std::make_unique<Algo>()}; });
}

template <typename T>
void dispose(T** object) {
  if (object) delete std::exchange(*object, nullptr);
}

}  // namespace

GruvaHandle* GruvaTecCreate() { return createHandle<GruvaTec>(); }
GruvaHandle* GruvaIdcCreate() { return createHandle<GruvaIdc>(); }
void GruvaTecDispose(GruvaHandle** handle) { dispose(handle); }
void GruvaIdcDispose(GruvaHandle** handle) { dispose(handle); }

GruvaTecParam* GruvaTecParamCreate() { return make<GruvaTecParam>().release(); }
GruvaIdcParam* GruvaIdcParamCreate() { return make<GruvaIdcParam>().release(); }
void GruvaTecParamDispose(GruvaTecParam** param) { dispose(param); }
void GruvaIdcParamDispose(GruvaIdcParam** param) { dispose(param); }

const _GruvaLibInfo* GruvaGetLibInfo(GruvaHandle* handle) { return handle->algo->GetLibInfo(); }

_nib_Result GruvaInitialize(GruvaHandle* handle) { return handle->algo->Initialize(); }

_nib_Result GruvaFinalize(GruvaHandle* handle) { return handle->algo->Finalize(); }

_nib_Result GruvaSetParam(GruvaHandle* handle, const void* param) {
  return handle->algo->SetParam(param);
}

const void* GruvaGetParam(GruvaHandle* handle) { return handle->algo->GetParam(); }

_nib_Result GruvaPrepareInsert(GruvaHandle* handle, uint32_t count) {
  return handle->algo->PrepareInsert(count);
}

_nib_Result GruvaInsertContent(GruvaHandle* handle, const _GruvaContent* content,
                               GruvaProgressCallback callback, void* user) {
  GruvaProgressObserverForCInterface observer(callback, user);
  return handle->algo->InsertContent(content, observer);
}

_nib_Result GruvaRemoveContent(GruvaHandle* handle, uint32_t contentId) {
  return handle->algo->RemoveContent(contentId);
}

_nib_Result GruvaRemoveAllContents(GruvaHandle* handle) {
  return handle->algo->RemoveAllContents();
}

_nib_Result GruvaDoClustering(GruvaHandle* handle, GruvaProgressCallback callback, void* user) {
  GruvaProgressObserverForCInterface observer(callback, user);
  return handle->algo->DoClustering(observer);
}

_GruvaCluster* GruvaGetClusterData(GruvaHandle* handle) { return handle->algo->GetClusterData(); }

const _GruvaError* GruvaGetLastError(GruvaHandle* handle) { return handle->algo->GetLastError(); }

uint32_t GruvaGetLocalDataSize(GruvaHandle* handle) { return handle->algo->GetLocalDataSize(); }

_nib_Result GruvaSerializeLocalData(GruvaHandle* handle, uint8_t* buffer, uint32_t size) {
  return handle->algo->SerializeLocalData(buffer, size);
}

_nib_Result GruvaParseLocalData(GruvaHandle* handle, const uint8_t* buffer, uint32_t size) {
  return handle->algo->ParseLocalData(buffer, size);
}
