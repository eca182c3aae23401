package com.orlavane.melodeck.example;

import com.orlavane.melodeck.lib.Lumisk;
import com.orlavane.melodeck.lib.PhotoInfo;
import com.orlavane.melodeck.lib.Tessaro;
import java.io.Console;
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
  private final boolean onTerminal;

  private Slideshow(Options options, PrintStream out, PrintStream err, boolean onTerminal) {
    this.options = options;
    this.out = out;
    this.err = err;
    this.onTerminal = onTerminal;
  }

  public static void main(String[] args) {
    System.exit(run(List.of(args), System.out, System.err, isTerminal(System.console())));
  }

  /**
   * Returns the exit status. Progress rewrites its line when the output goes to a terminal, and is
   * one plain line in a file or a pipe.
   */
  static int run(List<String> args, PrintStream out, PrintStream err, boolean onTerminal) {
    int checked = Options.check(args, out, err);
    if (checked != Options.GO_ON) {
      return checked == Options.HELP_GIVEN ? 0 : 1;
    }
    try {
      new Slideshow(Options.parse(args), out, err, onTerminal).make();
      return 0;
    } catch (Failure | IOException e) {
      err.println("error: " + e.getMessage());
      return 1;
    }
  }

  /** Whether the console, if any, is a terminal that the output goes to. */
  private static boolean isTerminal(Console console) {
    if (console == null) {
      return false;
    }
    try {
      // From Java 22 on there is a console even when the output is redirected, and only this tells.
      return (Boolean) Console.class.getMethod("isTerminal").invoke(console);
    } catch (ReflectiveOperationException e) {
      // Before, there is a console only when both input and output are a terminal.
      return true;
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
    long analysed = photos.stream().filter(photo -> photo.getMeta() != null).count();
    out.print(RecipeSummary.of(options.out()).describe(photos.size(), (int) analysed));
  }

  /** Keeps only the blob of each photo, so that one photo's pixels are in memory at a time. */
  private List<PhotoInfo> analyse(List<Path> files) {
    List<PhotoInfo> photos = new ArrayList<>();
    List<String> notes = new ArrayList<>();
    if (!onTerminal && !files.isEmpty()) {
      out.printf("Analysing %d photos%n", files.size());
    }
    try (Lumisk lumisk = new Lumisk()) {
      for (int i = 0; i < files.size(); ++i) {
        Path file = files.get(i);
        if (onTerminal) {
          out.printf("\rAnalysing photo %d of %d", i + 1, files.size());
        }
        try {
          PhotoFile photo = PhotoFile.read(file);
          if (photo.damage() != null) {
            notes.add("damaged " + file + ": " + photo.damage());
          }
          byte[] blob = analyse(lumisk, photo, file, notes);
          photos.add(new PhotoInfo(file.toString(), photo.time(), photo.aspectRatio(), blob));
        } catch (IOException e) {
          notes.add("skipped " + file + ": " + e.getMessage());
        } catch (OutOfMemoryError e) {
          notes.add("skipped " + file + ": too large for the memory");
        }
      }
    }
    if (onTerminal && !files.isEmpty()) {
      out.println();
    }
    notes.forEach(err::println);
    return photos;
  }

  /** The photo's blob, or null with a note that says why there is none. */
  private static byte[] analyse(Lumisk lumisk, PhotoFile photo, Path file, List<String> notes) {
    String why = photo.whyNotAnalysed();
    byte[] blob = why == null ? lumisk.analyzePhoto(photo.image()) : null;
    if (why == null && blob == null) {
      why = "the analyser could not read it";
    } else if (why == null && blob.length == 0) {
      why = "what the analyser found does not fit into a blob";
      blob = null;
    }
    if (why != null) {
      notes.add("not analysed " + file + ": " + why);
    }
    return blob;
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
