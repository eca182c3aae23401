package com.orlavane.melodeck.lib;

/** The blob that {@link Lumisk#analyzePhoto} made of a photo. */
public class ImageMeta {
  private final byte[] meta;
  private final int bufferSize;

  /**
   * @param meta an array that begins with the blob; not copied
   * @param bufferSize the length of the blob
   */
  public ImageMeta(byte[] meta, int bufferSize) {
    this.meta = meta;
    this.bufferSize = bufferSize;
  }

  /** A blob that fills its array. */
  public ImageMeta(byte[] meta) {
    this(meta, meta.length);
  }

  public byte[] getMeta() {
    return meta;
  }

  public int getBufferSize() {
    return bufferSize;
  }
}
