#pragma once

#include <cstddef>
#include <vector>

namespace tessaro::qel {

// The orthonormal Haar wavelet transform, in place over width x height samples in row order.
//
// A step replaces pairs of samples by their scaled sums, followed by their scaled differences; a
// last odd sample pairs with itself and has no difference. Any size can be reconstructed. The
// steps allocate, and leave running out of memory to their caller's guard.
class Haar {
 public:
  void setSize(int width, int height);

  // The number of halvings that bring n below 2.
  static int log_2(int n);

  void transformOnly(double* samples) { decomposition2DNS(samples); }

  // One row, stepped until a single sum is left.
  void decomposition(double* samples);
  void reconstruction(double* samples);

  // A step along the rows, then one along the columns, repeated on the quadrant of sums until that
  // is a single row or column.
  void decomposition2DNS(double* samples);
  void reconstruction2DNS(double* samples);

  // One step on the first `count` samples of a row, or of `columns` neighbouring columns.
  void decompositionStepRow(double* row, int count);
  void reconstructionStepRow(double* row, int count);
  void decompositionStepColumn(double* top, int count, int columns = 1);
  void reconstructionStepColumn(double* top, int count, int columns = 1);

 private:
  // Steps on `count` items that lie `stride` apart and are `lanes` samples wide.
  void split(double* samples, size_t count, size_t stride, size_t lanes);
  void join(double* samples, size_t count, size_t stride, size_t lanes);

  int width_ = 0;
  int height_ = 0;
  std::vector<double> differences_;
};

}  // namespace tessaro::qel
