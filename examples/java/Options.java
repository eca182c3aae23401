package com.orlavane.melodeck.example;

import com.orlavane.melodeck.lib.MusicInfo;
import com.orlavane.melodeck.lib.Theme;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.stream.Collectors;

/** The command line. The folder and the music may be null. */
record Options(Path folder, Theme theme, int seed, Path out, MusicInfo music) {
  private static final String THEMES =
      Arrays.stream(Theme.values())
          .filter(Theme::makesRecipes)
          .map(Options::nameOf)
          .collect(Collectors.joining(", "));
  private static final Set<String> NAMES =
      Set.of("--theme", "--seed", "--out", "--music", "--duration", "--structure");
  private static final int SEED_FROM_CLOCK = -1;
  private static final int LONGEST_MUSIC_SECONDS = 24 * 60 * 60;

  /** How {@link #check} ends: there is work to do, the line holds a mistake, or asks for help. */
  static final int GO_ON = 0;
  static final int MISTAKE = 1;
  static final int HELP_GIVEN = 2;

  static final String USAGE = """
      Usage: demo.sh [OPTION...] [FOLDER]
      Makes a slideshow recipe of the JPEG and PNG photos in FOLDER, or of a sample album.

        --theme NAME        %s (default: kenburns)
        --seed NUMBER       the same seed gives the same recipe (default: from the clock)
        --out FILE          where the recipe goes (default: recipe.xml)
        --music FILE        the music that the recipe names (default: five minutes of silence)
        --duration SECONDS  the length of the music
        --structure FILE    its music-structure file, with the beats, sections and length
        --help              this text
      """.formatted(THEMES);

  /**
   * Checks a command line and does none of its work, so that a script can answer help and mistakes
   * before it builds the program; this class needs none of the native libraries. The exit status is
   * that of {@link #check}.
   */
  public static void main(String[] args) {
    System.exit(check(List.of(args), System.out, System.err));
  }

  /** Prints the usage when asked for, or the mistake of the line, and says which it did. */
  static int check(List<String> args, PrintStream out, PrintStream err) {
    if (args.contains("--help")) {
      out.print(USAGE);
      return HELP_GIVEN;
    }
    try {
      parse(args);
      return GO_ON;
    } catch (Failure e) {
      err.println("error: " + e.getMessage());
      return MISTAKE;
    }
  }

  static Options parse(List<String> args) throws Failure {
    Path folder = null;
    Map<String, String> given = new HashMap<>();
    for (Iterator<String> words = args.iterator(); words.hasNext(); ) {
      String word = words.next();
      if (NAMES.contains(word)) {
        if (!words.hasNext()) {
          throw new Failure(word + " needs a value");
        }
        given.put(word, words.next());
      } else if (word.startsWith("-") || folder != null) {
        throw new Failure("unexpected argument " + word + "; see --help");
      } else {
        folder = Path.of(word).toAbsolutePath().normalize();
        if (!Files.isDirectory(folder)) {
          throw new Failure("cannot read the folder " + folder);
        }
      }
    }
    return new Options(
        folder,
        theme(given.getOrDefault("--theme", "kenburns")),
        number(given, "--seed", 0, Integer.MAX_VALUE, SEED_FROM_CLOCK),
        writable(given.getOrDefault("--out", "recipe.xml")),
        music(given));
  }

  private static String nameOf(Theme theme) {
    return theme.name().toLowerCase(Locale.ROOT);
  }

  private static Theme theme(String name) throws Failure {
    Theme theme =
        Arrays.stream(Theme.values())
            .filter(known -> nameOf(known).equalsIgnoreCase(name))
            .findAny()
            .orElseThrow(() -> new Failure("unknown theme " + name + "; choose from " + THEMES));
    if (!theme.makesRecipes()) {
      throw new Failure("the theme " + name + " makes no recipe; choose from " + THEMES);
    }
    return theme;
  }

  private static int number(Map<String, String> given, String name, int least, int most, int absent)
      throws Failure {
    String text = given.get(name);
    if (text == null) {
      return absent;
    }
    try {
      int number = Integer.parseInt(text);
      if (least <= number && number <= most) {
        return number;
      }
    } catch (NumberFormatException e) {
      // Reported like a number that is out of range.
    }
    throw new Failure(name + " takes a whole number from " + least + " to " + most);
  }

  /** Finds out now, and not after the photos have been analysed. */
  private static Path writable(String name) throws Failure {
    Path file = Path.of(name).toAbsolutePath().normalize();
    boolean writable = Files.exists(file)
        ? Files.isRegularFile(file) && Files.isWritable(file)
        : Files.isDirectory(file.getParent()) && Files.isWritable(file.getParent());
    if (!writable) {
      throw new Failure("cannot write " + file);
    }
    return file;
  }

  private static MusicInfo music(Map<String, String> given) throws Failure {
    int seconds = number(given, "--duration", 1, LONGEST_MUSIC_SECONDS, 0);
    String structure = given.get("--structure");
    if (structure != null && !Files.isRegularFile(Path.of(structure))) {
      throw new Failure("cannot read " + structure);
    }
    if (seconds > 0 || structure != null) {
      return new MusicInfo(given.getOrDefault("--music", ""), seconds * 1000L, structure);
    }
    if (given.containsKey("--music")) {
      throw new Failure("--music needs --duration or --structure");
    }
    return null;
  }
}
