package com.orlavane.melodeck.example;

import com.orlavane.melodeck.lib.Lumisk;
import com.orlavane.melodeck.lib.PhotoInfo;
import com.orlavane.melodeck.lib.Tessaro;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;

/** Turns a folder of photos into a slideshow recipe. */
public final class Slideshow {
  private final Options options;
  private final PrintStream out;
  private final PrintStream err;

  private Slideshow(Options options, PrintStream out, PrintStream err) {
    this.options = options;
    this.out = out;
    this.err = err;
  }

  public static void main(String[] args) {
    System.exit(run(List.of(args), System.out, System.err));
  }

  /** Returns the exit status. */
  static int run(List<String> args, PrintStream out, PrintStream err) {
    if (args.contains("--help")) {
      out.print(Options.USAGE);
      return 0;
    }
    try {
      new Slideshow(Options.parse(args), out, err).make();
      return 0;
    } catch (Failure | IOException e) {
      err.println("error: " + e.getMessage());
      return 1;
    }
  }

  private void make() throws Failure, IOException {
    Path folder = options.folder();
    if (folder == null) {
      folder = SampleAlbum.draw(options.out().resolveSibling("sample-album"));
      out.println("Drew a sample album in " + folder);
    }
    List<PhotoInfo> photos = analyse(PhotoFile.listIn(folder));
    if (photos.isEmpty()) {
      throw new Failure("no readable JPEG or PNG photo in " + folder);
    }
    photos.sort(Comparator.comparingLong(PhotoInfo::getTime));
    writeRecipe(photos);
    out.print(RecipeSummary.of(options.out()).describe(photos.size()));
  }

  /** Keeps only the blob of each photo, so that one photo's pixels are in memory at a time. */
  private List<PhotoInfo> analyse(List<Path> files) {
    List<PhotoInfo> photos = new ArrayList<>();
    List<String> skipped = new ArrayList<>();
    try (Lumisk lumisk = new Lumisk()) {
      for (Path file : files) {
        out.printf("\rAnalysing photo %d of %d", photos.size() + skipped.size() + 1, files.size());
        try {
          PhotoFile photo = PhotoFile.read(file);
          byte[] blob = photo.canBeAnalysed() ? lumisk.analyzePhoto(photo.image()) : null;
          photos.add(new PhotoInfo(file.toString(), photo.time(), photo.aspectRatio(), blob));
        } catch (IOException e) {
          skipped.add("skipped " + file + ": " + e.getMessage());
        } catch (OutOfMemoryError e) {
          skipped.add("skipped " + file + ": too large for the memory");
        }
      }
    }
    if (!files.isEmpty()) {
      out.println();
    }
    skipped.forEach(err::println);
    return photos;
  }

  private void writeRecipe(List<PhotoInfo> photos) throws Failure, IOException {
    Path config = Files.createTempFile("tessaro", ".conf");
    try (Tessaro tessaro = new Tessaro()) {
      Files.writeString(config, "{Tessaro}\n[Tessaro]\nRandomSeed=" + options.seed() + "\n");
      tessaro.setConfigFile(config.toString());
      tessaro.setRecipeFile(options.out().toString());
      tessaro.setMusic(options.music());
      if (tessaro.createSlideshowRecipe(options.theme(), photos) == null) {
        throw new Failure(
            "no recipe was made; is the music too short, or its structure file damaged?");
      }
    } finally {
      Files.delete(config);
    }
  }
}
