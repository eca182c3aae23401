#pragma once

#include "composition/VA.h"
#include "tessaro/Nib.h"

namespace tessaro {

// Tidies freshly detected areas on a tiny RGB or BGR copy of the photo, whose pixels become the
// table's grid. The steps are AdjustVa, then RectCombine for areas that are not faces, then
// ReAdjustVa.
class VAArrange : public VA {
 public:
  // In a colour image: the number of hues, each two degrees wide, and the mark of a gray.
  static constexpr int kHueCount = 180;
  static constexpr uint8_t kNoHue = 255;

  // Enlarges faces, and moves the areas from the pixels of `map` to those of `small`.
  void AdjustVa(const _nib_Image* small, const _nib_Image* map);

  // Grows each area over neighbouring pixels of its own vivid colour, then merges areas of one hue
  // that lie close. Returns kNibOk, or kNibBindFailed without memory for the colour image.
  int RectCombine(const _nib_Image* small);

  // Drops the areas that are empty, sorts the rest by falling saliency and trims them to `small`.
  void ReAdjustVa(const _nib_Image* small);

  // Fills `colors`, of the same size, with the hue, the saturation and the value of each pixel.
  static void CvtColor(const _nib_Image* small, _nib_Image* colors);

  // Saves the channels that the arrangement looks at as test_<call number>_*.pgm. Returns kNibOk,
  // kNibBindFailed or kNibFileNotOpened.
  static int saveImage(const _nib_Image* small, const _nib_Image* colors);

  // Statistics of area i, or of its upper left (00), upper right (01), lower left (10) or lower
  // right (11) quadrant; 0 when that is empty. Grays have no part in those of the hue, and the
  // highest hue wins a tie.
  int gethueavg(const _nib_Image* colors, int i) const;
  int gethuemain(const _nib_Image* colors, int i) const { return mainHue(*colors, whole(i)); }
  int gethue00main(const _nib_Image* colors, int i) const { return hueIn(colors, i, k00); }
  int gethue01main(const _nib_Image* colors, int i) const { return hueIn(colors, i, k01); }
  int gethue10main(const _nib_Image* colors, int i) const { return hueIn(colors, i, k10); }
  int gethue11main(const _nib_Image* colors, int i) const { return hueIn(colors, i, k11); }
  int getsat00avg(const _nib_Image* colors, int i) const { return saturationIn(colors, i, k00); }
  int getsat01avg(const _nib_Image* colors, int i) const { return saturationIn(colors, i, k01); }
  int getsat10avg(const _nib_Image* colors, int i) const { return saturationIn(colors, i, k10); }
  int getsat11avg(const _nib_Image* colors, int i) const { return saturationIn(colors, i, k11); }
  int getred00avg(const _nib_Image* small, int i) const { return redIn(small, i, k00); }
  int getred01avg(const _nib_Image* small, int i) const { return redIn(small, i, k01); }
  int getred10avg(const _nib_Image* small, int i) const { return redIn(small, i, k10); }
  int getred11avg(const _nib_Image* small, int i) const { return redIn(small, i, k11); }

 private:
  // The columns left <= x < right of the rows top <= y < bottom.
  struct Box {
    int left, top, right, bottom;

    Box within(const _nib_Image& image) const;
    int area() const;
  };

  struct Quadrant {
    bool lower, right;
  };
  static constexpr Quadrant k00{false, false}, k01{false, true}, k10{true, false}, k11{true, true};

  enum class Side { Top, Left, Bottom, Right };

  // One byte of every pixel of an image.
  struct Channel {
    const _nib_Image& image;
    int offset;

    int at(int column, int row) const;
    int64_t sum(Box box) const;
    int mean(Box box) const;
    float centreContrast() const;
  };

  static Channel hueOf(const _nib_Image& colors);
  static Channel saturationOf(const _nib_Image& colors);
  static Channel redOf(const _nib_Image& small);
  static int mainHue(const _nib_Image& colors, Box box);

  Box whole(int i) const { return {x[i], y[i], x[i] + width[i], y[i] + height[i]}; }
  Box part(int i, Quadrant quadrant) const;
  int hueIn(const _nib_Image* colors, int i, Quadrant quadrant) const;
  int saturationIn(const _nib_Image* colors, int i, Quadrant quadrant) const;
  int redIn(const _nib_Image* small, int i, Quadrant quadrant) const;

  void place(int i, Box box);
  bool isLive(int i) const { return width[i] > 0 && height[i] > 0 && val[i] >= 1; }
  void recount();

  void grow(int i, Side side, const _nib_Image& colors, Channel vividness);
  bool showSameObject(int i, int j, const _nib_Image& colors) const;
  bool mergeFirstPair(const _nib_Image& colors);

  float scaleX = 0;  // grid cells per pixel of the map
  float scaleY = 0;
};

}  // namespace tessaro
