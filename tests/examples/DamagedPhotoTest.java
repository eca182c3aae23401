package com.orlavane.melodeck.example;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.Color;
import java.awt.GradientPaint;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** A picture that decodes only in part. The JDK's JPEG decoder trips -Xcheck:jni on it. */
class DamagedPhotoTest {
  @TempDir Path folder;

  /** A 320 x 240 JPEG, cut down to the given share of its bytes. */
  private static byte[] jpeg(double share) throws IOException {
    BufferedImage picture = new BufferedImage(320, 240, BufferedImage.TYPE_INT_RGB);
    Graphics2D pen = picture.createGraphics();
    pen.setPaint(new GradientPaint(0, 0, Color.ORANGE, 320, 240, Color.BLUE));
    pen.fillRect(0, 0, 320, 240);
    pen.dispose();
    ByteArrayOutputStream whole = new ByteArrayOutputStream();
    ImageIO.write(picture, "jpeg", whole);
    return Arrays.copyOf(whole.toByteArray(), (int) (whole.size() * share));
  }

  @Test
  void aPictureThatEndsEarlyGoesInAndIsNamed() throws Exception {
    Path cut = Files.write(folder.resolve("cut.jpg"), jpeg(0.5));
    Path whole = Files.write(folder.resolve("whole.jpg"), jpeg(1));
    assertNotNull(PhotoFile.read(cut).damage());
    assertNull(PhotoFile.read(whole).damage());

    ByteArrayOutputStream out = new ByteArrayOutputStream();
    ByteArrayOutputStream err = new ByteArrayOutputStream();
    List<String> args =
        List.of("--out", folder.resolve("recipe.xml").toString(), folder.toString());
    assertEquals(0, Slideshow.run(args, new PrintStream(out), new PrintStream(err), false));
    List<String> notes = err.toString().lines().toList();
    assertEquals(1, notes.size(), err.toString());
    assertTrue(notes.get(0).startsWith("damaged " + cut + ": "), notes.get(0));
    assertTrue(out.toString().contains("Photos:   2 of 2 used, 2 analysed\n"), out.toString());
  }
}
