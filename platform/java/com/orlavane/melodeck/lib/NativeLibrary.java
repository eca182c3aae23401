package com.orlavane.melodeck.lib;

/**
 * Loads the bridge.
 *
 * <p>Constructors call this rather than static initialisers: loading initialises both native
 * classes, so two threads that each began with one of them would wait for each other for ever.
 */
final class NativeLibrary {
  private NativeLibrary() {}

  static void load() {
    System.loadLibrary("tessaro_jni");
  }
}
