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
import java.util.Iterator;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;
import java.util.TimeZone;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import javax.imageio.ImageReader;
import javax.imageio.stream.ImageInputStream;

/**
 * A photo's pixels, turned upright, and its capture time in milliseconds. The damage is null, or
 * what the decoder found wrong with a picture that it read all the same, such as a file that ends
 * early and leaves the rest of the picture blank.
 */
record PhotoFile(Image image, long time, String damage) {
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
    Set<String> warnings = new LinkedHashSet<>();
    BufferedImage stored = decode(file, warnings);
    Metadata exif = metadataOf(file);
    Date taken = captureTimeOf(exif);
    long time = taken != null ? taken.getTime() : Files.getLastModifiedTime(file).toMillis();
    String damage = warnings.isEmpty() ? null : String.join("; ", warnings);
    // The bridge takes no time before 1970.
    return new PhotoFile(upright(stored, orientationOf(exif)), Math.max(time, 1), damage);
  }

  double aspectRatio() {
    return (double) image.getWidth() / image.getHeight();
  }

  /** Null when the analyser can look at the photo. */
  String whyNotAnalysed() {
    return Math.min(image.getWidth(), image.getHeight()) >= SMALLEST_ANALYSED_SIDE
        ? null
        : "smaller than " + SMALLEST_ANALYSED_SIDE + " pixels a side";
  }

  /** As ImageIO.read, which drops the warnings that tell of damage; these go into the set. */
  private static BufferedImage decode(Path file, Set<String> warnings) throws IOException {
    if (!Files.isReadable(file)) {
      throw new IOException("cannot read the file");
    }
    try (ImageInputStream in = ImageIO.createImageInputStream(file.toFile())) {
      Iterator<ImageReader> readers = in == null ? null : ImageIO.getImageReaders(in);
      if (readers == null || !readers.hasNext()) {
        throw new IOException("not a picture");
      }
      ImageReader reader = readers.next();
      try {
        reader.addIIOReadWarningListener((source, warning) -> warnings.add(warning));
        reader.setInput(in, true, true);
        return reader.read(0, reader.getDefaultReadParam());
      } catch (RuntimeException e) {
        // ImageIO reports some kinds of damage in this way.
        throw new IOException("damaged picture", e);
      } finally {
        reader.dispose();
      }
    }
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
