package com.orlavane.melodeck.lib;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.io.TempDir;

/** What the tests of the bridge start from: a quiet analyser and a folder of their own. */
abstract class BridgeTest {
  static final MusicInfo SONG = new MusicInfo("song.mp3", 60_000, null);

  @TempDir Path folder;
  String config;
  String recipe;

  @BeforeEach
  void prepare() throws IOException {
    Probe.script("", 0);
    config =
        Files.writeString(folder.resolve("engine.conf"), "{Tessaro}\n[Tessaro]\nRandomSeed=1\n")
            .toString();
    recipe = folder.resolve("recipe.xml").toString();
  }

  /** An engine that has all that it needs for one recipe. */
  Tessaro readyEngine() {
    Tessaro tessaro = new Tessaro();
    tessaro.setConfigFile(config);
    tessaro.setRecipeFile(recipe);
    tessaro.setMusic(SONG);
    return tessaro;
  }

  static ArrayList<PhotoInfo> album(int count) {
    ArrayList<PhotoInfo> photos = new ArrayList<>();
    for (int i = 0; i < count; ++i) {
      photos.add(
          new PhotoInfo("s" + i, "m" + i, "l" + i, i % 2, 1_000_000 + 60_000L * i, 1.5, null));
    }
    return photos;
  }
}
