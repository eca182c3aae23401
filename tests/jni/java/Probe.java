package com.orlavane.melodeck.lib;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.function.Executable;

/** Drives the scripted libLumisk and watches the bridge from the native side. */
final class Probe {
  static {
    // Loaded first, it is the libLumisk that the bridge binds to.
    System.load(System.getProperty("scriptedLumisk"));
  }

  private Probe() {}

  /** Names the call that is to fail, if any, and the size of the blobs; forgets earlier calls. */
  static native void script(String failingCall, int blobSize);

  /** The calls since {@link #script} with their arguments, each closed by a semicolon. */
  static native String calls();

  static native long nativeBytesInUse();

  /** The lines that the bridge logs during the action. */
  static List<String> logOf(Runnable action) throws IOException {
    Path file = Files.createTempFile("tessaro", ".log");
    redirectLog(file.toString());
    try {
      action.run();
      return Files.readAllLines(file);
    } finally {
      restoreLog();
      Files.delete(file);
    }
  }

  static void assertFails(Class<? extends Exception> type, String message, Executable action) {
    assertEquals(message, assertThrows(type, action).getMessage());
  }

  private static native void redirectLog(String path);

  private static native void restoreLog();
}
