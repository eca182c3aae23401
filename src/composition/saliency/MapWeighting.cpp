// How VisualAttention adds CS maps up to feature maps, and those to the saliency map.

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Numeric.h"
#include "composition/saliency/VisualAttention.h"

namespace tessaro {
namespace {

// The learned weights cover this many CS maps, and the parameters have room for one more.
constexpr int kLearnedCSCount = 5;

// `cs` holds one weight for each CS map, and `map` the weight of the feature map they add up to.
// An initializer may give `map` alone, as the face channel does; `cs` is then zero, and the face
// methods below read only `map`.
struct LearnedWeights {
  float map;
  std::array<float, kLearnedCSCount + 1> cs{};
};

// The weights of one feature map on the plain and on the learned road.
struct WeightChoice {
  // The plain road has no weights for single CS maps; iInitWeight sets those to 1, so that the CS
  // maps count equally.
  float plain;
  LearnedWeights learned;
};

// Feature maps that are switched on together and share one conspicuity map.
struct Channel {
  bool enabled;
  std::vector<WeightChoice> maps;
};

// The order here numbers the feature maps: iInitWeight skips the disabled channels and appends the
// maps of the others in turn, and a channel's MapRange counts in that order. With just
// FeatureIntensity and FeatureColorRGB on, intensity is map 0, red-green map 1 and blue-yellow map
// 2. A channel put in between renumbers the maps, and so the dumps, behind it.
std::vector<Channel> channelsOf(const ParamVA& p) {
  const LearnedWeights brightness{
      p.WeightFI,
      {p.WeightCS1I, p.WeightCS2I, p.WeightCS3I, p.WeightCS4I, p.WeightCS5I, p.WeightCS6I}};
  const LearnedWeights red{
      p.WeightFRG,
      {p.WeightCS1RG, p.WeightCS2RG, p.WeightCS3RG, p.WeightCS4RG, p.WeightCS5RG, p.WeightCS6RG}};
  const LearnedWeights blue{
      p.WeightFBY,
      {p.WeightCS1BY, p.WeightCS2BY, p.WeightCS3BY, p.WeightCS4BY, p.WeightCS5BY, p.WeightCS6BY}};
  const LearnedWeights first{
      p.WeightFO1,
      {p.WeightCS1O1, p.WeightCS2O1, p.WeightCS3O1, p.WeightCS4O1, p.WeightCS5O1, p.WeightCS6O1}};
  const LearnedWeights second{
      p.WeightFO2,
      {p.WeightCS1O2, p.WeightCS2O2, p.WeightCS3O2, p.WeightCS4O2, p.WeightCS5O2, p.WeightCS6O2}};
  const LearnedWeights third{
      p.WeightFO3,
      {p.WeightCS1O3, p.WeightCS2O3, p.WeightCS3O3, p.WeightCS4O3, p.WeightCS5O3, p.WeightCS6O3}};
  const LearnedWeights fourth{
      p.WeightFO4,
      {p.WeightCS1O4, p.WeightCS2O4, p.WeightCS3O4, p.WeightCS4O4, p.WeightCS5O4, p.WeightCS6O4}};
  // Channels that measure the same thing in another way share their learned weights, such as
  // FeatureColorRGB and FeatureColorCrCb, but each has plain weights of its own.
  return {
      {p.FeatureIntensity, {{p.FeatureWeightIntensity, brightness}}},
      {p.FeatureIntensityY, {{p.FeatureWeightIntensityY, brightness}}},
      {p.FeatureColorRGB, {{p.FeatureWeightColorRG, red}, {p.FeatureWeightColorBY, blue}}},
      {p.FeatureColorCrCb, {{p.FeatureWeightColorCr, red}, {p.FeatureWeightColorCb, blue}}},
      {p.FeatureOriGabor,
       {{p.FeatureWeightOriGabor1, first},
        {p.FeatureWeightOriGabor2, second},
        {p.FeatureWeightOriGabor3, third},
        {p.FeatureWeightOriGabor4, fourth}}},
      {p.FeatureOriEdge,
       {{p.FeatureWeightOriEdge1, first},
        {p.FeatureWeightOriEdge2, second},
        {p.FeatureWeightOriEdge3, third},
        {p.FeatureWeightOriEdge4, fourth}}},
      {p.FeatureFace, {{p.FeatureWeightFace, {p.WeightFFace}}}},
  };
}

// The sigmoid of the learned units, with its input and output on the grid that the parameters
// choose. For the default grid it is a table.
class Sigmoid {
 public:
  explicit Sigmoid(const ParamVA& p)
      : min_(p.SigmoidApxMin), max_(p.SigmoidApxMax), step_(p.SigmoidApxStep) {
    // The table fits one grid only, from -2 to 2 in steps of 1/128. With other parameters each
    // call computes the tanh.
    if (min_ == -kTableLimit && max_ == kTableLimit && step_ == kTableStep) table_ = &table();
  }

  // The result stays within 1.716 on either side of zero and is close to 1 for an input of 1.
  static float exact(float x) { return static_cast<float>(1.716f * std::tanh(double{2 * x / 3})); }

  bool isTabulated() const { return table_; }

  float operator()(float x) const {
    const float onGrid = VisualAttention::fApproximateRange(x, step_, min_, max_);
    // A step of 0 leaves both input and output as they are, since fApproximate then returns its
    // argument.
    if (!table_) return VisualAttention::fApproximate(exact(onGrid), step_);
    // The input has been clamped to the table's range and lies on its grid, so the index is a
    // whole number within the array: 0 gives 256 and 2 gives 512, the last of the 513 entries.
    return (*table_)[static_cast<int>(onGrid * kTableStep + kTableStep * kTableLimit)];
  }

 private:
  static constexpr int kTableLimit = 2;
  static constexpr int kTableStep = 128;
  static constexpr double kTablePrecision = 1e6;  // six decimal places
  using Table = std::array<float, 2 * kTableLimit * kTableStep + 1>;

  static const Table& table() {
    // Built on first use and then shared by all Sigmoid objects, which therefore can keep a plain
    // pointer to it.
    static const Table kTable = [] {
      Table values;
      for (size_t i = 0; i < values.size(); ++i) {
        const float x = static_cast<float>(i) / kTableStep - kTableLimit;
        // The six decimal places come on top of the grid and shift some values slightly: 1/128 is
        // 0.0078125 and is stored as 0.007813. Results from the table can thus differ in the last
        // digits from those computed directly.
        const double value = VisualAttention::fApproximate(exact(x), kTableStep);
        values[i] = static_cast<float>(std::round(value * kTablePrecision) / kTablePrecision);
      }
      return values;
    }();
    return kTable;
  }

  float min_;
  float max_;
  int step_;
  const Table* table_ = nullptr;
};

// Weights that cancel out give a black map.
template <typename WeightOf>
void weightedMean(std::span<const ImagePlane> maps, WeightOf weightOf, ImagePlane& mean) {
  // The maps and `mean` must be dense and of one size, because a single index runs over all
  // samples from row 0. Samples of 200 and 100 with the weights 1 and 3 give (200 + 300) / 4 =
  // 125.
  float allWeight = 0;
  for (size_t m = 0; m < maps.size(); ++m) allWeight += weightOf(m);
  const std::span<uint8_t> out = mean.samples();
  for (size_t i = 0; i < out.size(); ++i) {
    float sum = 0;
    for (size_t m = 0; m < maps.size(); ++m) sum += maps[m].row(0)[i] * weightOf(m);
    out[i] = allWeight == 0 ? 0 : truncateTo<uint8_t>(sum / allWeight);
  }
}

}  // namespace

// Rounds a positive x to the nearest multiple of 1/step by adding half a step before the cut. With
// step 128, 0.3 becomes 38.9, is cut to 38 and returns as 0.296875.
float VisualAttention::fApproximate(float x, int step) {
  if (step == 0) return x;
  const auto steps = static_cast<float>(step);
  return static_cast<float>(truncateTo<int32_t>((x + 1 / (2 * steps)) * steps)) / steps;
}

float VisualAttention::fApproximateRange(float x, int step, float lo, float hi) {
  // A limit of 0 means that there is no clamping at all, so a range from 0 to 2 does not bound x.
  if (lo != 0 && hi != 0) x = std::min(std::max(x, lo), hi);
  return fApproximate(x, step);
}

int VisualAttention::iInitWeight() {
  const ParamVA& p = *params_;
  // Learning needs weights for at least five CS maps and for as many as the model builds: NumCSMap
  // 6 with WeightNumCS 5 is refused.
  if (p.WeightLearningFlag && p.WeightNumCS < std::max(kLearnedCSCount, p.NumCSMap)) {
    return kModelSetupFailed;
  }
  // The sixth weight counts only if WeightNumCS is exactly 6. With 7, five are copied and the CS
  // maps beyond them keep the weight 1.
  const int givenCSCount = p.WeightNumCS == kLearnedCSCount + 1 ? p.WeightNumCS : kLearnedCSCount;
  for (const Channel& channel : channelsOf(p)) {
    if (!channel.enabled) continue;
    // The range must be stored before the channel's maps are appended, while mapCount() is still
    // the index of its first map.
    weights_.channels.push_back({mapCount(), static_cast<int>(channel.maps.size())});
    for (const WeightChoice& choice : channel.maps) {
      MapWeights weights{choice.plain, std::vector<float>(p.NumCSMap, 1)};
      if (p.WeightLearningFlag) {
        weights.map = choice.learned.map;
        std::copy_n(choice.learned.cs.begin(), std::min(givenCSCount, p.NumCSMap),
                    weights.cs.begin());
      }
      weights_.maps.push_back(std::move(weights));
    }
  }
  weights_.saliency = p.WeightLearningFlag ? p.WeightS : 1;
  return kSaliencyOk;
}

// Works on the CS maps of the current feature map: `maps_.cs` has to hold those of mapIndex_ when
// this is called.
int VisualAttention::iCreateFeatureMap() {
  ImagePlane& map = maps_.features[mapIndex_];
  const auto weightOf = [this](size_t m) { return weights_.maps[mapIndex_].cs[m]; };
  weightedMean(maps_.cs, weightOf, map);
  if (const int status = iNormalizeMap(&map)) return status;
  dump(map, "%s_fmap%d.pgm", mapNumber());
  return kSaliencyOk;
}

// The face map is just scaled to the map size. Unlike the other feature maps it does not pass
// through iNormalizeMap here.
int VisualAttention::iCreateFaceFeatureMap() {
  scale(channels_.face, maps_.features[mapIndex_]);
  dump(maps_.features[mapIndex_], "%s_fmap%d.pgm", mapNumber());
  return kSaliencyOk;
}

void VisualAttention::averageFeatureMaps(MapRange range, ImagePlane& mean) const {
  // weightedMean counts from 0 within the part it is given, so the weight has to be looked up from
  // the start of the range.
  const auto weightOf = [&](size_t m) { return weights_.maps[range.first + m].map; };
  weightedMean(std::span(maps_.features).subspan(range.first, range.count), weightOf, mean);
}

int VisualAttention::iCreateSaliencyMap() {
  averageFeatureMaps({0, mapCount()}, maps_.saliency);
  if (const int status = iNormalizeMap(&maps_.saliency)) return status;
  dump(maps_.saliency, "%s_salmap.pgm");
  return kSaliencyOk;
}

int VisualAttention::iCreateConspicuityMap() {
  for (int i = 0; i < std::ssize(weights_.channels); ++i) {
    const MapRange range = weights_.channels[i];
    ImagePlane& map = maps_.conspicuity[i];
    // The weight of a single map would cancel out, and a weight of 0 would turn it black, so the
    // map is copied. Normalizing the copy leaves the feature map unchanged for the saliency map.
    if (range.count == 1) {
      map.iCopyPixel(&maps_.features[range.first], 0, 0);
    } else {
      averageFeatureMaps(range, map);
    }
    if (const int status = iNormalizeMap(&map)) return status;
    dump(map, "%s_cmap%d.pgm", i + 1);
  }
  return kSaliencyOk;
}

// A small network of two layers: each CS sample is scaled to 0..1, weighted and put through the
// sigmoid, and the sum of these goes through a second unit with the weight of the map. On the
// default grid a sample of 255 with the weight 0.5 adds about 0.555.
int VisualAttention::iCreateLearningFeatureMap() {
  const Sigmoid sigmoid(*params_);
  const MapWeights& weights = weights_.maps[mapIndex_];
  const std::span<float> values = maps_.learnedFeatures[mapIndex_].samples();
  std::fill(values.begin(), values.end(), 0.0f);
  for (size_t m = 0; m < maps_.cs.size(); ++m) {
    const uint8_t* contrast = maps_.cs[m].row(0);
    for (size_t i = 0; i < values.size(); ++i) {
      values[i] += sigmoid(static_cast<float>(contrast[i]) / UINT8_MAX * weights.cs[m]);
    }
  }
  for (float& value : values) {
    // Without the table, this one unit stays off the grid.
    const float input = value * weights.map;
    value = sigmoid.isTabulated() ? sigmoid(input) : Sigmoid::exact(input);
  }
  return publishLearnedMap();
}

int VisualAttention::iCreateLearningFaceFeatureMap() {
  ImagePlaneFloat& map = maps_.learnedFeatures[mapIndex_];
  scale(channels_.face, maps_.features[mapIndex_]);
  // Without stretching, the floats keep the values 0 to 255, which the division below brings to
  // 0..1.
  iConvertUC2Float(&maps_.features[mapIndex_], &map, /*stretch=*/false);
  const Sigmoid sigmoid(*params_);
  const float weight = weights_.maps[mapIndex_].map;
  for (float& value : map.samples()) value = sigmoid(value / UINT8_MAX * weight);
  return publishLearnedMap();
}

// The sums below read the float map, so the byte map made here is a picture for output. Without
// OutputFeatureMap the raw floats are dumped, and a failed dump becomes the caller's status.
int VisualAttention::publishLearnedMap() {
  const ImagePlaneFloat& learned = maps_.learnedFeatures[mapIndex_];
  if (!params_->OutputFeatureMap) return dumpFloats(learned.samples(), "%s_fmap%d_f", mapNumber());
  iConvertFloat2UC(&learned, &maps_.features[mapIndex_], /*stretch=*/true);
  dump(maps_.features[mapIndex_], "%s_fmap%d.pgm", mapNumber());
  return kSaliencyOk;
}

// The maps are added unweighted, since each weight has already gone into the map's own sigmoid.
// Every call overwrites learnedSum, so a result must be converted before the next call.
void VisualAttention::sumLearnedMaps(MapRange range) {
  const std::span<float> sums = maps_.learnedSum.samples();
  std::fill(sums.begin(), sums.end(), 0.0f);
  for (int m = range.first; m < range.first + range.count; ++m) {
    const float* values = maps_.learnedFeatures[m].row(0);
    for (size_t i = 0; i < sums.size(); ++i) sums[i] += values[i];
  }
}

int VisualAttention::iCreateLearningSaliencyMap() {
  sumLearnedMaps({0, mapCount()});
  const Sigmoid sigmoid(*params_);
  for (float& value : maps_.learnedSum.samples()) value = sigmoid(value * weights_.saliency);
  iConvertFloat2UC(&maps_.learnedSum, &maps_.saliency, /*stretch=*/true);
  dump(maps_.saliency, "%s_salmap.pgm");
  return kSaliencyOk;
}

// Unlike the saliency map, these sums are stretched as they are, with neither a weight nor a
// sigmoid.
int VisualAttention::iCreateLearningConspicuityMap() {
  for (int i = 0; i < std::ssize(weights_.channels); ++i) {
    sumLearnedMaps(weights_.channels[i]);
    iConvertFloat2UC(&maps_.learnedSum, &maps_.conspicuity[i], /*stretch=*/true);
    dump(maps_.conspicuity[i], "%s_cmap%d.pgm", i + 1);
  }
  return kSaliencyOk;
}

}  // namespace tessaro
