// The exported functions of the composition library.

#include "composition/ErrorLine.h"
#include "tessaro/Vog.h"

using namespace tessaro;

_VogLibVersion VogGetLibVersion() { return {"1.1.7.0727"}; }

int VogGetDefaultParam(_VogParam* param) {
  if (!param) return rejected("Invalid params", kNibInvalidArgument);
  *param = {.mode = kVogModeAllAreas,
            .aspectRatio = 1.0f,
            .magnificationLimit = 10.0f,
            .coef = 0.1f,
            .targetIndex = kVogNoTarget};
  return kNibOk;
}

int VogDisposeAttentionAreaArray(_VogAttentionAreaArray* array) {
  if (!array) return rejected("VogAttentionAreaArray is NULL", kNibInvalidArgument);
  if (array->areas) {
    delete[] array->areas;
    *array = {};
  }
  return kNibOk;
}
