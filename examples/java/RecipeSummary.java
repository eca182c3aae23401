package com.orlavane.melodeck.example;

import java.io.IOException;
import java.nio.file.Path;
import java.time.Duration;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;
import org.xml.sax.SAXException;

/** What a recipe file holds. */
record RecipeSummary(Path file, String theme, Duration length, int patterns, int photos) {
  static RecipeSummary of(Path file) throws IOException {
    Document recipe;
    try {
      recipe = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(file.toFile());
    } catch (ParserConfigurationException | SAXException e) {
      throw new IOException("cannot read the recipe: " + e.getMessage(), e);
    }
    NodeList timings = recipe.getElementsByTagName("timing");
    double end = 0;
    for (int i = 0; i < timings.getLength(); ++i) {
      end = Math.max(end, Double.parseDouble(((Element) timings.item(i)).getAttribute("end")));
    }
    String theme = ((Element) recipe.getElementsByTagName("theme").item(0)).getAttribute("id");
    int photos = recipe.getElementsByTagName("photo").getLength();
    // Cut down to whole milliseconds, which round to the same second as the end itself: rounded
    // twice, an end of 99499.5 would last 1:40.
    return new RecipeSummary(
        file, theme, Duration.ofMillis((long) end), timings.getLength(), photos);
  }

  /** The length is the end of the last effect, to the nearest second. */
  String describe(int photosOffered, int photosAnalysed) {
    long seconds = Math.round(length.toMillis() / 1000.0);
    return String.format("Recipe:   %s%n", file)
        + String.format("Theme:    %s%n", theme)
        + String.format("Length:   %d:%02d%n", seconds / 60, seconds % 60)
        + String.format("Patterns: %d%n", patterns)
        + String.format(
            "Photos:   %d of %d used, %d analysed%n", photos, photosOffered, photosAnalysed);
  }
}
