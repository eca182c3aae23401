package com.orlavane.melodeck.lib;

/** The pixels of a photo, one {@code int} each. An order names the bytes from the highest down. */
public class Image {
  public static final int ORDER_GRAY = 0;
  public static final int ORDER_RGB = 1;
  public static final int ORDER_BGR = 2;
  public static final int ORDER_RGBA = 3;
  public static final int ORDER_BGRA = 4;
  public static final int ORDER_ARGB = 5;
  public static final int ORDER_ABGR = 6;

  private final int[] bufInt32;
  private final int width;
  private final int height;
  private final int pitch;
  private final int order;

  /**
   * @param bufInt32 the pixels, row by row; not copied
   * @param width in pixels
   * @param height in pixels
   * @param pitch pixels from the start of one row to the next
   * @param order one of the {@code ORDER_} constants
   */
  public Image(int[] bufInt32, int width, int height, int pitch, int order) {
    this.bufInt32 = bufInt32;
    this.width = width;
    this.height = height;
    this.pitch = pitch;
    this.order = order;
  }

  /** Rows without padding in Java's usual ARGB order. */
  public Image(int[] argb, int width, int height) {
    this(argb, width, height, width, ORDER_ARGB);
  }

  public int[] getBufInt32() {
    return bufInt32;
  }

  public int getWidth() {
    return width;
  }

  public int getHeight() {
    return height;
  }

  public int getPitch() {
    return pitch;
  }

  public int getOrder() {
    return order;
  }
}
