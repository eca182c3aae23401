package com.orlavane.melodeck.lib;

import java.util.ArrayList;
import java.util.List;

/**
 * Makes slideshow recipes from photos and music.
 *
 * <p>Set the configuration file, the recipe file and the music, then call {@link
 * #createSlideshowRecipe}. An instance is thread-safe, and the recipes of all instances are made
 * one at a time. After {@link #close}, every other method throws {@link IllegalStateException}.
 */
public final class Tessaro implements AutoCloseable {
  /** Belongs to the bridge. */
  private int mNativeContext;

  /** Loads the native library on first use. */
  public Tessaro() {
    NativeLibrary.load();
    nativeSetup();
  }

  /**
   * Names the engine's configuration file, which must exist and may be empty. A path of 1024 bytes
   * or more is ignored.
   */
  public synchronized void setConfigFile(String path) {
    nativeSetJovConfigFile(path);
  }

  /** Names the file that recipes are written to. A path of 1024 bytes or more is ignored. */
  public synchronized void setRecipeFile(String path) {
    nativeSetRecipeFilePath(path);
  }

  /**
   * Sets the music of the next recipe, which uses it up: set it again for each. After null, every
   * recipe is five minutes of silence until music is set. Without either, no recipe is made.
   */
  public synchronized void setMusic(MusicInfo music) {
    nativeSetMusicInfo(music);
  }

  /**
   * Writes a recipe that shows the photos, best given in order of capture.
   *
   * @return the path of the recipe file, or null after a line in the log
   */
  public synchronized String createSlideshowRecipe(Theme theme, List<? extends PhotoInfo> photos) {
    return nativeCreateSlideshowRecipe(theme.id(), new ArrayList<>(photos));
  }

  /** The index of the last photo that the last written recipe placed; 0 before the first. */
  public synchronized int getLastPhotoIndex() {
    return nativeGetLastPhotoIndex();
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

  native void nativeSetRecipeFilePath(String path);

  native void nativeSetMusicInfo(MusicInfo music);

  native String nativeCreateSlideshowRecipe(int theme, ArrayList<?> photos);

  native int nativeGetLastPhotoIndex();

  native void nativeFinalize();

  native void nativeRelease();
}
