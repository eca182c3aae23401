package com.orlavane.melodeck.lib;

import static com.orlavane.melodeck.lib.Probe.assertFails;
import static com.orlavane.melodeck.lib.Probe.logOf;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.io.File;
import java.io.RandomAccessFile;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.xpath.XPathFactory;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.w3c.dom.Document;

class RecipeTest extends BridgeTest {
  private static final String FAILED = "Tessaro-JNI: create recipe failed.";
  private static final String BAD_PHOTOS = "TessaroWrapper: check photo info failed.";
  private static final String BAD_MUSIC = "TessaroWrapper: check music info failed.";
  private static final List<String> ENGINE_REFUSED =
      List.of("TessaroWrapper: JovCreateSlideshowRecipe() failed. 0x7", FAILED);
  // The bridge reads a structure file of up to 16 MiB (docs/music-structure.md).
  private static final long LARGEST_STRUCTURE_FILE = 16L << 20;

  private Tessaro tessaro;

  @BeforeEach
  void open() {
    tessaro = readyEngine();
  }

  @AfterEach
  void close() {
    tessaro.close();
  }

  private String create(int photoCount) {
    return tessaro.createSlideshowRecipe(Theme.BASIC, album(photoCount));
  }

  private List<String> logOfRefusal(ArrayList<?> photos) throws Exception {
    return logOf(() -> assertNull(tessaro.nativeCreateSlideshowRecipe(1, photos)));
  }

  private static String query(String path, String expression) throws Exception {
    Document document =
        DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(new File(path));
    return XPathFactory.newInstance().newXPath().evaluate(expression, document);
  }

  @Test
  void everyTextReachesItsPlaceInTheRecipeAsRealUtf8() throws Exception {
    String path = folder.resolve("r\u00e9cipe \ud83c\udfb5.xml").toString();
    tessaro.setRecipeFile(path);
    String title = "\u266a \ud83c\udfb5 <&>";
    String notXml = "\ud83c \0 \ufffe \uffff";
    tessaro.setMusic(new MusicInfo("a.mp3", 60_000, null, title, notXml, "album", null, "art"));
    List<PhotoInfo> photos =
        List.of(new PhotoInfo("s \ud83d\udcf7", "m", "l", 5, 1, 1.5, new byte[0]));

    assertEquals(path, tessaro.createSlideshowRecipe(Theme.BASIC, photos));
    Map<String, String> texts = Map.of(
        "//music/@url", "a.mp3",
        "//music/@jacket", "art",
        "//@title", title,
        "//@artist", "\ufffd \ufffd \ufffd \ufffd",
        "//@album", "album",
        "//@url_s", "s \ud83d\udcf7",
        "//@url_m", "m",
        "//@url_l", "l");
    for (Map.Entry<String, String> text : texts.entrySet()) {
      assertEquals(text.getValue(), query(path, text.getKey()), text.getKey());
    }
  }

  @Test
  void anUnknownThemeIsBasic() throws Exception {
    tessaro.setMusic(null);
    Map<Integer, String> names = Map.of(
        -3, "basic", 0, "basic", 1, "basic", 11, "basic",
        2, "fade", 6, "active3d", 7, "people", 9, "grid", 10, "kenburns");
    for (Map.Entry<Integer, String> theme : names.entrySet()) {
      assertEquals(recipe, tessaro.nativeCreateSlideshowRecipe(theme.getKey(), album(8)));
      assertEquals(theme.getValue(), query(recipe, "//theme/@id"), theme.toString());
    }
  }

  @Test
  void eachThemeKnowsWhetherItMakesRecipes() throws Exception {
    tessaro.setMusic(null);
    for (Theme theme : Theme.values()) {
      List<String> log = logOf(() -> tessaro.createSlideshowRecipe(theme, album(8)));
      assertEquals(theme.makesRecipes() ? List.of() : ENGINE_REFUSED, log, theme.name());
    }
  }

  @Test
  void musicLastsUntilACallReachesTheEngine() throws Exception {
    assertEquals(List.of(BAD_PHOTOS, FAILED), logOfRefusal(album(0)));
    assertEquals(recipe, create(3));
    assertEquals(List.of(BAD_MUSIC, FAILED), logOfRefusal(album(3)));

    tessaro.setMusic(new MusicInfo(null, 60_000, null));
    assertEquals(List.of(BAD_MUSIC, FAILED), logOfRefusal(album(3)));

    tessaro.setMusic(null);
    assertEquals(recipe, create(3));
    assertEquals(recipe, create(3));
  }

  // Zero bytes that take no room on disk.
  private Path fileOfSize(String name, long size) throws Exception {
    Path path = folder.resolve(name);
    try (RandomAccessFile file = new RandomAccessFile(path.toFile(), "rw")) {
      file.setLength(size);
    }
    return path;
  }

  @Test
  void aStructureFileThatGivesNoBytesMeansASteadyBeat() throws Exception {
    String noLength = "TessaroWrapper: the zelka file size is 0.";
    Path pipe = folder.resolve("pipe");
    assertEquals(0, new ProcessBuilder("mkfifo", pipe.toString()).start().waitFor());
    Map<Path, List<String>> logs = Map.of(
        folder, List.of(),
        folder.resolve("missing"), List.of(),
        fileOfSize("empty", 0), List.of(noLength),
        // A device and a file of /proc report no length; a pipe has none.
        Path.of("/dev/zero"), List.of(noLength),
        Path.of("/proc/self/status"), List.of(noLength),
        pipe, List.of(noLength),
        fileOfSize("video", LARGEST_STRUCTURE_FILE + 1),
        List.of("TessaroWrapper: read zelka data failed."));
    // The pipe's writer stays open and writes nothing, so a reader that waits for the end never
    // returns. The watchdog only keeps it from stalling the run: it writes and closes, so that such
    // a reader returns with the bytes and no line in the log.
    RandomAccessFile writer = new RandomAccessFile(pipe.toFile(), "rw");
    ScheduledExecutorService watchdog = Executors.newSingleThreadScheduledExecutor();
    watchdog.schedule(() -> {
      writer.write(new byte[] {1, 2, 3});
      writer.close();
      return null;
    }, 30, TimeUnit.SECONDS);
    try {
      for (Map.Entry<Path, List<String>> log : logs.entrySet()) {
        MusicInfo music = new MusicInfo("song.mp3", 60_000, log.getKey().toString());
        assertEquals(log.getValue(), logOf(() -> tessaro.setMusic(music)), log.getKey().toString());
        assertEquals(recipe, create(3));
      }
    } finally {
      watchdog.shutdownNow();
      writer.close();
    }
  }

  @Test
  void damagedStructureDataAndBlobsAreTheEnginesToRefuse() throws Exception {
    PhotoInfo damaged = new PhotoInfo("p", 1, 1.5, new byte[40]);
    assertEquals(ENGINE_REFUSED, logOfRefusal(new ArrayList<>(List.of(damaged))));
    for (Path structure : List.of(Path.of(config), fileOfSize("zeros", LARGEST_STRUCTURE_FILE))) {
      tessaro.setMusic(new MusicInfo("song.mp3", 60_000, structure.toString()));
      assertEquals(ENGINE_REFUSED, logOfRefusal(album(3)), structure.toString());
    }
  }

  @Test
  void aShapeThatWouldGiveAnEmptyCropIsTheEnginesToRefuse() throws Exception {
    List<String> refused =
        List.of("TessaroWrapper: JovCreateSlideshowRecipe() failed. 0x1", FAILED);
    for (double aspectRatio : new double[] {1e300, Double.MIN_VALUE, 1e46, 1e-46}) {
      ArrayList<PhotoInfo> photos = album(2);
      photos.add(new PhotoInfo("p", 1, aspectRatio, null));
      tessaro.setMusic(SONG);
      assertEquals(refused, logOfRefusal(photos), Double.toString(aspectRatio));
    }
  }

  @Test
  void aBadPhotoIsNamedInTheLog() throws Exception {
    record Case(PhotoInfo photo, String reason) {}
    List<Case> cases = List.of(
        new Case(null, "pUrlS is null, or size is <=0"),
        new Case(new PhotoInfo(null, "m", "l", 0, 1, 1, null), "pUrlS is null, or size is <=0"),
        new Case(new PhotoInfo("s", "", "l", 0, 1, 1, null), "pUrlM is null, or size is <=0"),
        new Case(new PhotoInfo("p", 0, 1, null), "time is <=0"),
        new Case(new PhotoInfo("p", 1, Double.NaN, null), "aspect ratio is <= 0"));
    for (Case c : cases) {
      ArrayList<PhotoInfo> photos = album(2);
      photos.add(c.photo);
      assertEquals(
          List.of("TessaroWrapper: " + c.reason, BAD_PHOTOS, FAILED), logOfRefusal(photos));
    }
    assertEquals(
        List.of(BAD_PHOTOS, FAILED),
        logOfRefusal(new ArrayList<>(List.of(new PhotoInfo("s", "m", null, 0, 1, 1, null)))));
    assertEquals(List.of(BAD_PHOTOS, FAILED), logOfRefusal(null));
  }

  @Test
  void aLocationOutOfRangeIsDiscarded() {
    PhotoInfo inDegrees = new PhotoInfo("p", 1, 1.5, null) {
      @Override
      public double getLatitude() {
        return 48.1;
      }
    };
    assertEquals(recipe, tessaro.createSlideshowRecipe(Theme.BASIC, List.of(inDegrees)));
  }

  @Test
  void whatAGetterThrowsReachesTheCallerAndChangesNothing() {
    PhotoInfo photo = new PhotoInfo("p", 1, 1.5, null) {
      @Override
      public String getUrlMedium() {
        throw new ArithmeticException("photo");
      }
    };
    MusicInfo music = new MusicInfo(null, 0, null) {
      @Override
      public String getTrackTitle() {
        throw new ArithmeticException("music");
      }
    };
    assertFails(
        ArithmeticException.class, "photo",
        () -> tessaro.createSlideshowRecipe(Theme.BASIC, List.of(photo, photo)));
    assertFails(ArithmeticException.class, "music", () -> tessaro.setMusic(music));
    assertThrows(
        NoSuchMethodError.class,
        () -> tessaro.nativeCreateSlideshowRecipe(1, new ArrayList<>(List.of("no photo"))));
    assertEquals(recipe, create(3));
  }

  @Test
  void aPathThatIsNullOrTooLongLeavesTheEarlierOne() {
    assertFails(
        IllegalArgumentException.class, "Invalid argument : jovPath is NULL.",
        () -> tessaro.setConfigFile(null));
    assertFails(
        IllegalArgumentException.class, "Invalid argument : recipeFilePath is NULL.",
        () -> tessaro.setRecipeFile(null));
    String longest = "/".repeat(1023 - recipe.length()) + recipe;
    tessaro.setRecipeFile(longest);
    tessaro.setRecipeFile("/" + longest);
    tessaro.setConfigFile("x".repeat(1024));
    assertEquals(longest, create(3));
  }

  @Test
  void aMissingConfigurationFileUsesUpTheMusic() throws Exception {
    tessaro.setConfigFile("");
    assertEquals(
        List.of("TessaroWrapper: JovInitializeTessaro() failed. 0x6", FAILED),
        logOfRefusal(album(3)));
    assertEquals(List.of(BAD_MUSIC, FAILED), logOfRefusal(album(3)));
  }

  @Test
  void theLastPhotoIndexIsThatOfTheLastRecipeWrittenWhole() throws Exception {
    assertEquals(0, tessaro.getLastPhotoIndex());
    tessaro.setMusic(null);
    create(5);
    assertEquals(4, tessaro.getLastPhotoIndex());

    tessaro.setRecipeFile(folder.resolve("missing/recipe.xml").toString());
    assertEquals(List.of(FAILED), logOfRefusal(album(3)));
    tessaro.setRecipeFile("/dev/full");
    assertEquals(
        List.of("TessaroWrapper: write recipe file failed.", FAILED), logOfRefusal(album(3)));
    assertEquals(4, tessaro.getLastPhotoIndex());
  }

  @Test
  void aLongListExhaustsNoLocalReferences() {
    assertEquals(recipe, create(20_000));
  }

  @Test
  void overlappingRecipesTakeTurns() throws Exception {
    assertEquals(recipe, tessaro.createSlideshowRecipe(Theme.GRID, album(200)));
    String expected = Files.readString(Path.of(recipe));
    Callable<String> job = () -> {
      try (Tessaro own = readyEngine()) {
        own.setRecipeFile(recipe + Thread.currentThread().getName());
        return Files.readString(Path.of(own.createSlideshowRecipe(Theme.GRID, album(200))));
      }
    };
    ExecutorService threads = Executors.newFixedThreadPool(4);
    try {
      for (Future<String> result : threads.invokeAll(Collections.nCopies(60, job))) {
        assertEquals(expected, result.get());
      }
    } finally {
      threads.shutdown();
    }
  }
}
