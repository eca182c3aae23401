// The four terms that a crop is scored by. For areas inside the photo each lies in about 0..1.
#pragma once

#include "composition/FramingSearch.h"

namespace tessaro::Vog {

// Shifts weight from composition to conservation as the target grows and the areas multiply.
void SetFuncCoef(ObjectFunction& weights, const VAMarge& subject);

// Composition: how well the subject sits on the crop's thirds, or in its centre. Higher is better.
float CalcCompEnergy(const FramingSearch& search, const VAMarge& subject, const CropRegion& crop);

// Conservation: how much of the main region and of the photo the crop keeps, and how well it is
// centred on them. Higher is better.
float CalcConsEnergy(const FramingSearch& search, const VAMarge& subject, const CropRegion& crop);

// The penalty for a corner outside the photo's pixels: 1 or 0.
float CalcPenCIEnergy(const FramingSearch& search, const CropRegion& crop);

// The penalty for cutting a small target, or for a crop far too large or too small for the subject.
float CalcPenMCEnergy(const FramingSearch& search, const VAMarge& subject, const CropRegion& crop);

}  // namespace tessaro::Vog
