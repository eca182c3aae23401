package com.orlavane.melodeck.lib;

/**
 * Analyses photos and searches crops for them.
 *
 * <p>An instance is thread-safe. After {@link #close}, every other method throws {@link
 * IllegalStateException}; so does a call whose image or blob is null or has too short an array.
 */
public final class Lumisk implements AutoCloseable {
  /** Belongs to the bridge. */
  private int mNativeContext;

  /** Loads the native library on first use. */
  public Lumisk() {
    NativeLibrary.load();
    nativeSetup();
  }

  /** Names the analyser's configuration file. A path of 1024 bytes or more is ignored. */
  public synchronized void setConfigFile(String path) {
    nativeSetJovConfigFile(path);
  }

  /**
   * Analyses an upright photo.
   *
   * @return the blob for its {@link PhotoInfo}; null when the photo cannot be analysed, and empty
   *     when the blob would be larger than 16384 bytes
   */
  public synchronized byte[] analyzePhoto(Image image) {
    return nativeAnalyzePhoto(image);
  }

  /** Analyses a photo and returns its best crop, which is empty when there is none. */
  public synchronized FrameRect searchFraming(Image image, VoglibParam param) {
    return nativeSearchFraming(image, param);
  }

  /**
   * Returns the best crop of a photo that was analysed earlier, which is empty when there is none.
   */
  public synchronized FrameRect searchFraming(ImageMeta meta, VoglibParam param) {
    return nativeSearchFraming(meta, param);
  }

  /** Releases the native memory. Closing twice does no harm. */
  @Override
  public synchronized void close() {
    nativeRelease();
  }

  @Override
  protected void finalize() {
    if (mNativeContext != 0) {
      nativeFinalize();
    }
  }

  native void nativeSetup();

  native void nativeSetJovConfigFile(String path);

  native byte[] nativeAnalyzePhoto(Image image);

  native FrameRect nativeSearchFraming(Image image, VoglibParam param);

  native FrameRect nativeSearchFraming(ImageMeta meta, VoglibParam param);

  native void nativeFinalize();

  native void nativeRelease();
}
