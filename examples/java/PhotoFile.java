package com.orlavane.melodeck.example;

import com.drew.imaging.ImageMetadataReader;
import com.drew.imaging.ImageProcessingException;
import com.drew.metadata.Metadata;
import com.drew.metadata.exif.ExifIFD0Directory;
import com.drew.metadata.exif.ExifSubIFDDirectory;
import com.orlavane.melodeck.lib.Image;
import java.awt.Graphics2D;
import java.awt.geom.AffineTransform;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Date;
import java.util.List;
import java.util.TimeZone;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

/** A photo's pixels, turned upright, and its capture time in milliseconds. */
record PhotoFile(Image image, long time) {
  private static final int SMALLEST_ANALYSED_SIDE = 240;
  private static final int UPRIGHT = 1;

  /** The JPEG and PNG files of the folder, by name. */
  static List<Path> listIn(Path folder) throws Failure {
    try (Stream<Path> files = Files.list(folder)) {
      return files.filter(file -> file.getFileName().toString().matches("(?is).*\\.(jpe?g|png)"))
          .sorted()
          .toList();
    } catch (IOException e) {
      throw new Failure("cannot read the folder " + folder);
    }
  }

  static PhotoFile read(Path file) throws IOException {
    BufferedImage stored = decode(file);
    Metadata exif = metadataOf(file);
    Date taken = captureTimeOf(exif);
    long time = taken != null ? taken.getTime() : Files.getLastModifiedTime(file).toMillis();
    // The bridge takes no time before 1970.
    return new PhotoFile(upright(stored, orientationOf(exif)), Math.max(time, 1));
  }

  double aspectRatio() {
    return (double) image.getWidth() / image.getHeight();
  }

  boolean canBeAnalysed() {
    return Math.min(image.getWidth(), image.getHeight()) >= SMALLEST_ANALYSED_SIDE;
  }

  private static BufferedImage decode(Path file) throws IOException {
    BufferedImage image;
    try {
      image = ImageIO.read(file.toFile());
    } catch (RuntimeException e) {
      // ImageIO reports some kinds of damage in this way.
      throw new IOException("damaged picture", e);
    }
    if (image == null) {
      throw new IOException("not a picture");
    }
    return image;
  }

  /** Empty when damaged: the picture is usable all the same. */
  private static Metadata metadataOf(Path file) {
    try {
      return ImageMetadataReader.readMetadata(file.toFile());
    } catch (ImageProcessingException | IOException | RuntimeException e) {
      return new Metadata();
    }
  }

  private static Date captureTimeOf(Metadata exif) {
    ExifSubIFDDirectory tags = exif.getFirstDirectoryOfType(ExifSubIFDDirectory.class);
    return tags == null ? null : tags.getDateOriginal(TimeZone.getDefault());
  }

  private static int orientationOf(Metadata exif) {
    ExifIFD0Directory tags = exif.getFirstDirectoryOfType(ExifIFD0Directory.class);
    Integer orientation = tags == null ? null : tags.getInteger(ExifIFD0Directory.TAG_ORIENTATION);
    return orientation == null ? UPRIGHT : orientation;
  }

  private static Image upright(BufferedImage stored, int exifOrientation) {
    int w = stored.getWidth();
    int h = stored.getHeight();
    AffineTransform turn = switch (exifOrientation) {
      case 2 -> new AffineTransform(-1, 0, 0, 1, w, 0);
      case 3 -> new AffineTransform(-1, 0, 0, -1, w, h);
      case 4 -> new AffineTransform(1, 0, 0, -1, 0, h);
      case 5 -> new AffineTransform(0, 1, 1, 0, 0, 0);
      case 6 -> new AffineTransform(0, 1, -1, 0, h, 0);
      case 7 -> new AffineTransform(0, -1, -1, 0, h, w);
      case 8 -> new AffineTransform(0, -1, 1, 0, 0, w);
      default -> new AffineTransform();
    };
    boolean sideways = turn.getScaleX() == 0;
    BufferedImage upright =
        new BufferedImage(sideways ? h : w, sideways ? w : h, BufferedImage.TYPE_INT_RGB);
    Graphics2D graphics = upright.createGraphics();
    graphics.drawImage(stored, turn, null);
    graphics.dispose();
    int[] pixels = ((DataBufferInt) upright.getRaster().getDataBuffer()).getData();
    return new Image(pixels, upright.getWidth(), upright.getHeight());
  }
}
