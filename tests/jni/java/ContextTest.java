package com.orlavane.melodeck.lib;

import static com.orlavane.melodeck.lib.Probe.assertFails;
import static com.orlavane.melodeck.lib.Probe.logOf;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;

class ContextTest extends BridgeTest {
  private static void assertNoTessaro(Executable action) {
    assertFails(IllegalStateException.class, "No TessaroWrapper available", action);
  }

  private static void assertNoLumisk(Executable action) {
    assertFails(IllegalStateException.class, "No LumiskWrapper available", action);
  }

  @Test
  void afterReleaseEveryNativeThrows() {
    Tessaro tessaro = readyEngine();
    tessaro.close();
    tessaro.nativeFinalize();
    assertNoTessaro(() -> tessaro.setConfigFile(config));
    assertNoTessaro(() -> tessaro.setRecipeFile(recipe));
    assertNoTessaro(() -> tessaro.setMusic(SONG));
    assertNoTessaro(() -> tessaro.createSlideshowRecipe(Theme.BASIC, album(1)));
    assertNoTessaro(tessaro::getLastPhotoIndex);

    Lumisk lumisk = new Lumisk();
    lumisk.nativeFinalize();
    assertNoLumisk(() -> lumisk.setConfigFile(config));
    assertNoLumisk(() -> lumisk.analyzePhoto(null));
    assertNoLumisk(() -> lumisk.searchFraming((Image) null, null));
    assertNoLumisk(() -> lumisk.searchFraming((ImageMeta) null, null));
    lumisk.close();
  }

  @Test
  void aSecondSetupStartsAfresh() throws Exception {
    try (Tessaro tessaro = readyEngine()) {
      tessaro.nativeSetup();
      assertEquals(
          "TessaroWrapper: check music info failed.",
          logOf(() -> tessaro.createSlideshowRecipe(Theme.BASIC, album(1))).get(0));
    }
  }

  @Test
  void aStaleCopiedOrMadeUpValueIsNoContext() throws Exception {
    Field context = Tessaro.class.getDeclaredField("mNativeContext");
    context.setAccessible(true);
    Tessaro tessaro = new Tessaro();
    int stale = context.getInt(tessaro);
    tessaro.close();
    try (Tessaro other = readyEngine()) {
      for (int value : new int[] {stale, context.getInt(other), -1, 0x12345678}) {
        context.setInt(tessaro, value);
        assertNoTessaro(tessaro::getLastPhotoIndex);
        tessaro.close();
      }
      assertEquals(recipe, other.createSlideshowRecipe(Theme.BASIC, album(1)));
    }
  }

  @Test
  void aThousandRoundsDoNotGrowNativeMemory() {
    Runnable round = () -> {
      try (Tessaro tessaro = readyEngine(); Lumisk lumisk = new Lumisk()) {
        assertEquals(recipe, tessaro.createSlideshowRecipe(Theme.FADE, album(10)));
        tessaro.setMusic(new MusicInfo("left pending ".repeat(50), 1, config));
        Probe.script("", 500);
        lumisk.analyzePhoto(new Image(new int[100], 10, 10));
      }
    };
    long[] growths = new long[11];
    for (int batch = 0; batch < growths.length; ++batch) {
      long before = Probe.nativeBytesInUse();
      for (int i = 0; i < 100; ++i) {
        round.run();
      }
      growths[batch] = Probe.nativeBytesInUse() - before;
    }
    // The VM takes and returns blocks of 32 KiB now and then. The median ignores those, and shows a
    // leak of as little as one JNI reference a round.
    long median = Arrays.stream(growths).sorted().toArray()[growths.length / 2];
    assertTrue(median < 400, "bytes gained per hundred rounds: " + Arrays.toString(growths));
  }

  @Test
  void theLibraryDoesNotLoadWithoutBothClasses() throws Exception {
    // A VM loads one file into one class loader only.
    String library = System.mapLibraryName("tessaro_jni");
    Path copy = Files.copy(
        Path.of(System.getProperty("java.library.path"), library), folder.resolve(library));
    URL[] jar = {Tessaro.class.getProtectionDomain().getCodeSource().getLocation()};
    URLClassLoader withoutLumisk = new URLClassLoader(jar, null) {
      @Override
      protected Class<?> findClass(String name) throws ClassNotFoundException {
        if (name.endsWith(".Lumisk")) {
          throw new ClassNotFoundException(name);
        }
        return super.findClass(name);
      }

      @Override
      protected String findLibrary(String name) {
        return copy.toString();
      }
    };
    try (withoutLumisk) {
      Class<?> isolated = withoutLumisk.loadClass(Tessaro.class.getName());
      Throwable failure = assertThrows(
          InvocationTargetException.class, () -> isolated.getConstructor().newInstance());
      assertInstanceOf(NoClassDefFoundError.class, failure.getCause());
    }
  }
}
