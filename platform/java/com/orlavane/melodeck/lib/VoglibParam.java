package com.orlavane.melodeck.lib;

/** What kind of crop to search for. */
public class VoglibParam {
  /** The most important subject by the rule of thirds. */
  public static final int MODE_TARGET = 0;
  /** The two most important subjects by the rule of thirds. */
  public static final int MODE_PAIR = 1;
  /** Those two on diagonally opposite thirds points. */
  public static final int MODE_DIAGONAL = 2;
  /** The main subjects in the middle. */
  public static final int MODE_CENTRED = 3;
  /** Every subject by the rule of thirds, weighted by its importance. */
  public static final int MODE_ALL = 4;

  private final int mode;
  private final float aspectRatio;
  private final float magnificationLimit;

  /**
   * @param mode one of the {@code MODE_} constants
   * @param aspectRatio the crop's height divided by its width, from 0.1 to 10
   * @param magnificationLimit how many times smaller than the largest crop it may be, from 1 to 100
   */
  public VoglibParam(int mode, float aspectRatio, float magnificationLimit) {
    this.mode = mode;
    this.aspectRatio = aspectRatio;
    this.magnificationLimit = magnificationLimit;
  }

  public int getMode() {
    return mode;
  }

  public float getAspectRatio() {
    return aspectRatio;
  }

  public float getMagnificationLimit() {
    return magnificationLimit;
  }
}
