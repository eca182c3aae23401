package com.orlavane.melodeck.example;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.orlavane.melodeck.lib.FrameRect;
import com.orlavane.melodeck.lib.Image;
import com.orlavane.melodeck.lib.Lumisk;
import com.orlavane.melodeck.lib.VoglibParam;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The example application on the real bridge and the stand-in analyser. */
class SlideshowTest {
  @TempDir Path folder;

  private record Run(int status, String out, String err) {}

  private Run run(String... args) {
    return run(false, args);
  }

  private Run run(boolean onTerminal, String... args) {
    List<String> words = new ArrayList<>(List.of("--out", folder.resolve("recipe.xml").toString()));
    words.addAll(List.of(args));
    ByteArrayOutputStream out = new ByteArrayOutputStream();
    ByteArrayOutputStream err = new ByteArrayOutputStream();
    int status = Slideshow.run(words, new PrintStream(out), new PrintStream(err), onTerminal);
    return new Run(status, out.toString(), err.toString());
  }

  private static Run check(String... args) {
    ByteArrayOutputStream out = new ByteArrayOutputStream();
    ByteArrayOutputStream err = new ByteArrayOutputStream();
    int status = Options.check(List.of(args), new PrintStream(out), new PrintStream(err));
    return new Run(status, out.toString(), err.toString());
  }

  /** A 32 x 16 JPEG with a white top-left corner, taken at noon on 2 January 2020. */
  private static byte[] jpeg(int orientation) throws IOException {
    BufferedImage picture = new BufferedImage(32, 16, BufferedImage.TYPE_INT_RGB);
    Graphics2D pen = picture.createGraphics();
    pen.setColor(Color.WHITE);
    pen.fillRect(0, 0, 8, 8);
    ByteArrayOutputStream plain = new ByteArrayOutputStream();
    ImageIO.write(picture, "jpeg", plain);

    ByteBuffer tiff = ByteBuffer.allocate(76).putInt(0x4d4d002a).putInt(8);
    tiff.putShort((short) 2).putInt(0x01120003).putInt(1).putInt(orientation << 16);
    tiff.putInt(0x87690004).putInt(1).putInt(38).putInt(0);
    tiff.putShort((short) 1).putInt(0x90030002).putInt(20).putInt(56).putInt(0);
    tiff.put("2020:01:02 12:00:00".getBytes(StandardCharsets.US_ASCII));

    int head = 20;
    ByteBuffer file = ByteBuffer.allocate(plain.size() + 86).put(plain.toByteArray(), 0, head);
    file.putInt(0xffe10000 + 84)
        .put("Exif\0\0".getBytes(StandardCharsets.US_ASCII))
        .put(tiff.array());
    return file.put(plain.toByteArray(), head, plain.size() - head).array();
  }

  /** A JPEG whose frame header claims 20000 x 20000 pixels, more than this VM's heap holds. */
  private static byte[] hugeJpeg() throws IOException {
    byte[] file = jpeg(1);
    int frame = new String(file, StandardCharsets.ISO_8859_1).indexOf("\u00ff\u00c0");
    ByteBuffer.wrap(file).position(frame + 5).putShort((short) 20_000).putShort((short) 20_000);
    return file;
  }

  @Test
  void theSampleAlbumMakesARecipeInEveryTheme() throws Exception {
    Run sample = run();
    assertEquals(0, sample.status);
    assertTrue(sample.out.contains("Length:   5:00\n"), sample.out);
    String album = folder.resolve("sample-album").toString();
    for (String theme : List.of("basic", "fade", "active3d", "people", "grid", "kenburns")) {
      Run run =
          run("--theme", theme, "--seed", "3", "--music", "a.mp3", "--duration", "120", album);
      assertEquals("", run.err);
      RecipeSummary recipe = RecipeSummary.of(folder.resolve("recipe.xml"));
      assertEquals(theme, recipe.theme());
      assertEquals(120, recipe.length().toSeconds(), 6, theme);
      assertTrue(recipe.photos() >= 6, run.out);
      assertTrue(run.out.contains("Length:   2:00\n"), run.out);
      assertTrue(run.out.contains(" of 18 used, 18 analysed\n"), run.out);
    }
  }

  @Test
  void aNarrowCropFollowsTheBalloon() throws Exception {
    Path album = SampleAlbum.draw(folder);
    Map<String, Float> balloons = Map.of("scene0-0.png", 0.20f, "scene2-0.png", 0.82f);
    VoglibParam narrow = new VoglibParam(VoglibParam.MODE_ALL, 16f / 9, 1);
    try (Lumisk lumisk = new Lumisk()) {
      for (Map.Entry<String, Float> balloon : balloons.entrySet()) {
        Image image = PhotoFile.read(album.resolve(balloon.getKey())).image();
        FrameRect crop = lumisk.searchFraming(image, narrow);
        float x = balloon.getValue();
        assertTrue(crop.x < x && x < crop.x + crop.width, crop.toString());
      }
    }
  }

  @Test
  void exifGivesTheTimeAndTurnsThePhotoUpright() throws Exception {
    long noon =
        LocalDateTime.of(2020, 1, 2, 12, 0).atZone(ZoneId.systemDefault()).toEpochSecond() * 1000;
    // Clockwise from the top left, the corner where each orientation shows the stored top left.
    int[] corners = {0, 1, 2, 3, 0, 1, 2, 3};
    for (int orientation = 1; orientation <= 8; ++orientation) {
      PhotoFile photo = PhotoFile.read(Files.write(folder.resolve("a.jpg"), jpeg(orientation)));
      assertEquals(noon, photo.time());
      assertEquals(orientation <= 4 ? 2 : 0.5, photo.aspectRatio());
      int[] pixels = photo.image().getBufInt32();
      int width = photo.image().getWidth();
      int[] cornerIndices = {0, width - 1, pixels.length - 1, pixels.length - width};
      int blue = pixels[cornerIndices[corners[orientation - 1]]] & 0xff;
      assertEquals(255, blue, 20, "orientation " + orientation);
    }
  }

  @Test
  void theLengthIsTheEndOfTheLastEffectToTheNearestSecond() throws Exception {
    Map<List<String>, String> cases = Map.of(
        List.of("299499"), "4:59",
        List.of("3000", "299500"), "5:00",
        List.of("299653", "296000"), "5:00",
        List.of("59999.4"), "1:00",
        List.of("99499.5"), "1:39",
        List.of("1.23457e+06"), "20:35");
    for (Map.Entry<List<String>, String> c : cases.entrySet()) {
      StringBuilder recipe = new StringBuilder("<tyv_recipe><theme id='fade'/><patterns>");
      for (String end : c.getKey()) {
        recipe.append("<pattern><timing show='0' start='0' end='" + end + "' hide='0'/></pattern>");
      }
      recipe.append("</patterns></tyv_recipe>");
      Path file = Files.writeString(folder.resolve("recipe.xml"), recipe);
      String summary = RecipeSummary.of(file).describe(1, 1);
      assertTrue(summary.contains("Length:   " + c.getValue() + "\n"), c.getKey() + "\n" + summary);
    }
  }

  @Test
  void progressRewritesItsLineOnlyOnATerminal() {
    Path album = folder.resolve("sample-album");
    assertEquals(0, run().status);
    Run terminal = run(true, album.toString());
    assertTrue(terminal.out.startsWith("\rAnalysing photo 1 of 18\rAnalysing photo 2 of 18"));
    assertTrue(terminal.out.contains("\rAnalysing photo 18 of 18\n"), terminal.out);

    Run log = run(false, album.toString());
    assertFalse(log.out.contains("\r"), log.out);
    assertEquals("Analysing 18 photos", log.out.lines().findFirst().orElseThrow());
  }

  @Test
  void aTinyPhotoGoesInUnanalysedAndAnUnreadableOneIsNamed() throws Exception {
    Path tiny = Files.write(folder.resolve("tiny.JPG"), jpeg(1));
    Path broken = Files.writeString(folder.resolve("broken.png"), "text");
    Path huge = Files.write(folder.resolve("huge.jpg"), hugeJpeg());
    Run run = run(folder.toString());
    assertEquals(0, run.status);
    assertEquals(
        List.of(
            "skipped " + broken + ": not a picture",
            "skipped " + huge + ": too large for the memory",
            "not analysed " + tiny + ": smaller than 240 pixels a side"),
        run.err.lines().toList());
    assertTrue(run.out.contains("Photos:   1 of 1 used, 0 analysed\n"), run.out);
  }

  @Test
  void theCommandLineIsCheckedWithoutRunning() {
    Run help = check("--seed", "x", "--help");
    assertEquals(Options.HELP_GIVEN, help.status);
    assertEquals(Options.USAGE, help.out);

    Run mistake = check("--theme", "nope");
    assertEquals(Options.MISTAKE, mistake.status);
    assertTrue(mistake.err.startsWith("error: unknown theme nope; choose from "), mistake.err);

    Run missing = check(folder.resolve("missing").toString());
    assertEquals(Options.MISTAKE, missing.status);
    assertTrue(missing.err.startsWith("error: cannot read the folder "), missing.err);

    Run sound = check("--theme", "grid", "--seed", "7", folder.toString());
    assertEquals(new Run(Options.GO_ON, "", ""), sound);
  }

  @Test
  void badInputGivesOneLineAndNoRecipe() {
    Map<String, List<String>> cases = Map.of(
        "no readable JPEG or PNG photo", List.of(folder.toString()),
        "cannot read the folder", List.of(folder.resolve("missing").toString()),
        "unknown theme", List.of("--theme", "sepia"),
        "makes no recipe", List.of("--theme", "neon"),
        "cannot write", List.of("--out", folder.resolve("missing/recipe.xml").toString()),
        "takes a whole number", List.of("--seed", "4294967296"),
        "needs --duration", List.of("--music", "a.mp3"),
        "needs a value", List.of("--seed"),
        "unexpected argument", List.of("--fast"));
    cases.forEach((reason, args) -> {
      Run run = run(args.toArray(String[]::new));
      assertEquals(1, run.status, reason);
      assertTrue(run.err.matches("error: .*" + reason + ".*\n"), run.err);
      assertFalse(Files.exists(folder.resolve("recipe.xml")), reason);
    });
  }
}
