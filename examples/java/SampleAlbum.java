package com.orlavane.melodeck.example;

import java.awt.Color;
import java.awt.GradientPaint;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.FileTime;
import java.time.Duration;
import java.time.Instant;
import java.util.List;
import javax.imageio.ImageIO;

/** Draws an album to try the engine with: balloons over the landscapes of a weekend. */
final class SampleAlbum {
  private static final int LONG_SIDE = 640;
  private static final int SHORT_SIDE = 480;
  private static final int SHOTS_PER_SCENE = 3;
  private static final Instant START = Instant.parse("2024-06-01T09:00:00Z");
  private static final Duration BETWEEN_SHOTS = Duration.ofSeconds(4);

  /** Colours are 0xRRGGBB; the balloon's place is in fractions of the picture. */
  private record Scene(
      int minute, boolean portrait, int sky, int ground, int balloon, float x, float y) {}

  private static final List<Scene> SCENES = List.of(
      new Scene(0, false, 0x8ec5f0, 0x6fa35c, 0xd81e1e, 0.20f, 0.30f),
      new Scene(12, true, 0xb9d7ee, 0x3f7048, 0xf2a200, 0.70f, 0.22f),
      new Scene(300, false, 0x5aa0dc, 0xd9c38c, 0xffe100, 0.82f, 0.38f),
      new Scene(320, false, 0xc4ccd4, 0x8a8f96, 0x1238c8, 0.16f, 0.45f),
      new Scene(640, true, 0xf0b48c, 0x9c7468, 0x14643c, 0.30f, 0.25f),
      new Scene(1500, false, 0x34406e, 0x232c46, 0xffd890, 0.78f, 0.26f));

  private SampleAlbum() {}

  /** Writes the photos into the folder, dated by their file times, and returns the folder. */
  static Path draw(Path folder) throws Failure {
    try {
      Files.createDirectories(folder);
      for (Scene scene : SCENES) {
        Instant start = START.plus(Duration.ofMinutes(scene.minute));
        for (int shot = 0; shot < SHOTS_PER_SCENE; ++shot) {
          Path file = folder.resolve("scene" + SCENES.indexOf(scene) + "-" + shot + ".png");
          ImageIO.write(picture(scene, shot), "png", file.toFile());
          Files.setLastModifiedTime(
              file, FileTime.from(start.plus(BETWEEN_SHOTS.multipliedBy(shot))));
        }
      }
      return folder;
    } catch (IOException e) {
      throw new Failure("cannot write the sample album into " + folder);
    }
  }

  private static BufferedImage picture(Scene scene, int shot) {
    int width = scene.portrait ? SHORT_SIDE : LONG_SIDE;
    int height = scene.portrait ? LONG_SIDE : SHORT_SIDE;
    BufferedImage picture = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
    Graphics2D pen = picture.createGraphics();
    pen.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
    pen.setPaint(new GradientPaint(
        0, height * 0.55f, new Color(scene.sky), 0, height * 0.85f, new Color(scene.ground)));
    pen.fillRect(0, 0, width, height);

    // The balloon drifts a little from shot to shot.
    pen.translate(scene.x * width + 6 * shot, scene.y * height - 4 * shot);
    pen.setColor(new Color(scene.balloon));
    pen.fillOval(-45, -55, 90, 110);
    pen.drawLine(-25, 45, -10, 75);
    pen.drawLine(25, 45, 10, 75);
    pen.fillRect(-12, 75, 24, 16);
    pen.dispose();
    return picture;
  }
}
