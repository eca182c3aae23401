/*
 * Boosts stumps that vote on the difference of two blocks. Each round turns the current scores
 * into pulls, the descent and curvature of the logistic loss, fits a stump to them, adds its vote
 * to every score and then takes a rejection threshold from the faces' new scores. A drawn part of
 * the samples yields the short list of pairs, and all samples decide between them. Scores are kept
 * as integers, while the constant part of each learner gathers in one offset.
 */
#include "faces/Booster.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "faces/PairSearch.h"

namespace tessaro::faces {
namespace {

constexpr size_t kLearnersPerSearchDraw = 12;
// In log-odds. The difference of two steps must fit a record's 16 bits.
constexpr float kLargestStep = 1.5f;
static_assert(2 * kLargestStep * kScorePerLogOdds <= INT16_MAX);
constexpr float kSureLogOdds = 30;
constexpr int32_t kOffsetHalvings = 16;

int32_t toScore(float logOdds) {
  return static_cast<int32_t>(std::lround(logOdds * kScorePerLogOdds));
}

float toLogOdds(int32_t score) { return static_cast<float>(score) / kScorePerLogOdds; }

}  // namespace

Booster::Booster(std::vector<Sample> faces, std::span<const Sample> others,
                 const BoostSettings& settings, Random random)
    : settings_(settings), random_(random), faceCount_(faces.size()), survivingFaces_(faceCount_) {
  if (faces.empty()) throw std::runtime_error("no face reaches one of the nodes");
  std::vector<Sample> samples = std::move(faces);
  samples.insert(samples.end(), others.begin(), others.end());
  blocks_ = BlockMatrix(samples);
  for (const Sample& sample : samples) {
    scores_.push_back(sample.score);
    weights_.push_back(sample.weight);
  }
  pulls_.resize(samples.size());
  std::iota(survivingFaces_.begin(), survivingFaces_.end(), 0);
  centreOffset();
}

kvintcore_VA::LearnerRecord Booster::nextLearner(float mayLose) {
  // Pulls must be brought up to date with the last learner's votes before anything is drawn or
  // fitted. Learners 0, 12, 24 and so on draw new samples; those between reuse the draw and its
  // weights, but with fresh pulls.
  updatePulls();
  if (learnerCount_++ % kLearnersPerSearchDraw == 0) drawSearchSamples();
  kvintcore_VA::LearnerRecord record = apply(bestStump());
  record.vote.reject = rejectionThreshold(mayLose);
  return record;
}

int32_t Booster::endThreshold() const { return toScore(offset_); }

void Booster::updatePulls() {
  for (size_t i = 0; i < pulls_.size(); ++i) {
    // The clamp keeps the exponential finite. At log-odds 0 a face of weight 1 has belief 0.5, so
    // its descent is 0.5 and its curvature 0.25.
    const float logOdds = std::clamp(toLogOdds(scores_[i]) + offset_, -kSureLogOdds, kSureLogOdds);
    const float belief = 1 / (1 + std::exp(-logOdds));
    const float truth = i < faceCount_ ? 1 : 0;
    pulls_[i] = {weights_[i] * (truth - belief), weights_[i] * belief * (1 - belief)};
  }
}

// Bisects for the offset at which faces and others pull equally.
void Booster::centreOffset() {
  const auto [lowest, highest] = std::ranges::minmax(scores_);
  // At the low end even the highest score comes to -30, so the faces' pull wins; at the high end
  // the lowest comes to 30 and the others win. The sum falls as the offset grows, which is what
  // lets the halving close in on its zero.
  float low = -toLogOdds(highest) - kSureLogOdds;
  float high = -toLogOdds(lowest) + kSureLogOdds;
  for (int32_t halving = 0; halving < kOffsetHalvings; ++halving) {
    offset_ = std::midpoint(low, high);
    updatePulls();
    (std::accumulate(pulls_.begin(), pulls_.end(), Pull{}).descent > 0 ? low : high) = offset_;
  }
}

// The harder a sample pulls the likelier it is drawn; its weight makes up for those passed over.
void Booster::drawSearchSamples() {
  float total = 0;
  for (const Pull& pull : pulls_) total += std::abs(pull.descent);
  // A pull of this size or more is drawn for certain. With a total of 500 and 100 samples wanted
  // it is 5, so a pull of 1 has a chance of 0.2 and, if drawn, a weight of 5.
  const float surePull = total / static_cast<float>(settings_.searchedWith);
  searchSamples_.clear();
  searchWeights_.clear();
  for (uint32_t i = 0; i < pulls_.size(); ++i) {
    const float chance = std::min(std::abs(pulls_[i].descent) / surePull, 1.0f);
    if (!random_.chance(chance)) continue;
    searchSamples_.push_back(i);
    searchWeights_.push_back(1 / chance);
  }
  searchBlocks_ = blocks_.subset(searchSamples_);
}

Stump Booster::bestStump() {
  std::vector<Pull> searchPulls(searchSamples_.size());
  for (size_t i = 0; i < searchPulls.size(); ++i) {
    const Pull& pull = pulls_[searchSamples_[i]];
    searchPulls[i] = {pull.descent * searchWeights_[i], pull.curvature * searchWeights_[i]};
  }
  std::vector<Stump> stumps =
      searchPairs(searchBlocks_, searchPulls, settings_.pairsTried, random_);
  for (Stump& stump : stumps) stump = fitStump(blocks_, pulls_, stump.pair);
  return std::ranges::max(stumps, {}, &Stump::gain);
}

kvintcore_VA::LearnerRecord Booster::apply(const Stump& stump) {
  std::array<float, 3> steps = stump.steps;
  for (float& step : steps) {
    step = std::clamp(step * settings_.learningRate, -kLargestStep, kLargestStep);
  }
  // The record has no place for the first step, so it moves to the offset and the votes hold what
  // each further step adds. Steps of 0.5, -0.25 and 1 give an offset of 0.5 and votes worth -0.75
  // and 1.25.
  offset_ += steps[0];
  const kvintcore_VA::TwoThresholdVote vote{
      .a1 = static_cast<int16_t>(toScore(steps[1] - steps[0])),
      .a2 = static_cast<int16_t>(toScore(steps[2] - steps[1])),
      .t1 = stump.lower,
      .t2 = stump.upper};
  const std::span first = blocks_.row(stump.pair.p1);
  const std::span second = blocks_.row(stump.pair.p2);
  for (size_t i = 0; i < scores_.size(); ++i) scores_[i] += vote.on(first[i] - second[i]);
  return {stump.pair, vote};
}

int32_t Booster::rejectionThreshold(float mayLose) {
  const auto toKeep =
      static_cast<size_t>(std::ceil((1 - mayLose) * static_cast<float>(faceCount_)));
  std::vector<int32_t> scores;
  scores.reserve(survivingFaces_.size());
  for (const uint32_t face : survivingFaces_) scores.push_back(scores_[face]);
  // With 1000 faces and a mayLose of 0.25, 750 must stay. If 800 still survive, the threshold is
  // the score at sorted place 50, and only faces strictly below it are dropped, so ties with it
  // stay. If no more than 750 survive, it is their lowest score and none is lost.
  const auto weakestKept = scores.end() - static_cast<ptrdiff_t>(std::min(toKeep, scores.size()));
  std::ranges::nth_element(scores, weakestKept);
  std::erase_if(survivingFaces_, [&](uint32_t face) { return scores_[face] < *weakestKept; });
  return *weakestKept;
}

}  // namespace tessaro::faces
