// Statuses of the image planes and of the saliency model with its segmenter and labeller.
#pragma once

namespace tessaro {

inline constexpr int kSaliencyOk = 0;

// ImagePlane and ImagePlaneFloat
inline constexpr int kPlaneInitFailed = 0x1001000;
inline constexpr int kPlaneCopyFailed = 0x1001002;
inline constexpr int kPlaneResetFailed = 0x1001003;
inline constexpr int kPlanePaddingFailed = 0x1001004;
inline constexpr int kPlaneNotSaved = kPlanePaddingFailed;

// MIPlane, which also passes on the statuses of its planes
inline constexpr int kPictureInitFailed = 0x1002000;
inline constexpr int kPictureCopyFailed = 0x1002002;
inline constexpr int kPictureResetFailed = 0x1002004;
inline constexpr int kPicturePaddingFailed = 0x1002006;

// VisualAttention
inline constexpr int kModelSetupFailed = 0x3001000;
inline constexpr int kModelNotReady = 0x3001001;  // not set up, or its one run is over
inline constexpr int kNoIntensitySource = 0x3002000;
inline constexpr int kNoColorSource = 0x3002001;
inline constexpr int kNoOrientationSource = 0x3002002;
inline constexpr int kBadReduction = 0x3003000;
inline constexpr int kNoCSMaps = 0x3003001;
inline constexpr int kNoFeatureMaps = 0x3003002;
inline constexpr int kNoConspicuityMaps = 0x3003003;
inline constexpr int kNoSaliencyMap = 0x3003004;
inline constexpr int kNoGradientMap = 0x3003005;
inline constexpr int kMapSizeMismatch = 0x3004000;
inline constexpr int kPictureMismatch = 0x3005000;
inline constexpr int kDumpNotWritten = 0x3006000;

// CMapSegmentIndex and CMapLabeling
inline constexpr int kSegmenterSetupFailed = 0x3007000;
inline constexpr int kSegmentationFailed = 0x3007001;
inline constexpr int kLabelingOutOfRange = 0x3007002;

}  // namespace tessaro
