package com.orlavane.melodeck.lib;

/** A crop, in fractions of the photo's width and height. */
public final class FrameRect {
  public float x;
  public float y;
  public float width;
  public float height;

  /** True for the result of a search that failed. */
  public boolean isEmpty() {
    return width <= 0 || height <= 0;
  }

  @Override
  public String toString() {
    return "FrameRect[x=" + x + ", y=" + y + ", width=" + width + ", height=" + height + "]";
  }
}
