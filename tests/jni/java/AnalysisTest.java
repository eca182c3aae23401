package com.orlavane.melodeck.lib;

import static com.orlavane.melodeck.lib.Probe.assertFails;
import static com.orlavane.melodeck.lib.Probe.logOf;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class AnalysisTest extends BridgeTest {
  /** Two rows of three pixels, four apart. */
  private static final Image IMAGE =
      new Image(new int[] {77, 0, 0, 0, 0, 0, 0}, 3, 2, 4, Image.ORDER_ARGB);
  private static final ImageMeta META = new ImageMeta(new byte[9], 6);
  private static final VoglibParam PARAM = new VoglibParam(VoglibParam.MODE_CENTRED, 0.5f, 2);

  private Lumisk lumisk;

  @BeforeEach
  void open() {
    lumisk = new Lumisk();
    lumisk.setConfigFile("a.conf");
  }

  @AfterEach
  void close() {
    lumisk.close();
  }

  @Test
  void eachRequestIsOneWholeCycle() {
    Probe.script("", 3);
    assertArrayEquals(new byte[] {0, 1, 2}, lumisk.analyzePhoto(IMAGE));
    assertEquals("initialize a.conf;analyze 3 2 4 5 77 -1 0;dispose;finalize;", Probe.calls());

    String crop = "FrameRect[x=0.125, y=0.25, width=0.5, height=0.75]";
    Probe.script("", 3);
    assertEquals(crop, lumisk.searchFraming(IMAGE, PARAM).toString());
    assertEquals(
        "initialize a.conf;analyze 3 2 4 5 77 -1 0;search 3 3 0.5 2;dispose;finalize;",
        Probe.calls());

    Probe.script("", 3);
    assertEquals(crop, lumisk.searchFraming(META, PARAM).toString());
    assertEquals("initialize a.conf;search 6 3 0.5 2;finalize;", Probe.calls());
  }

  @Test
  void anUnknownOrderIsSevenAndAnUnknownModeFour() {
    for (int unknown : new int[] {-1, 9}) {
      Probe.script("", 0);
      lumisk.searchFraming(new Image(new int[1], 1, 1, 1, unknown), new VoglibParam(unknown, 1, 1));
      assertEquals(
          "initialize a.conf;analyze 1 1 1 7 0 -1 0;search 0 4 1 1;dispose;finalize;",
          Probe.calls());
    }
  }

  @Test
  void aFailingCallIsLoggedAndTheCycleStillEnds() throws Exception {
    record Case(String failing, String calls, boolean analysed, boolean framed, String... log) {}
    String all = "initialize;analyze;search;dispose;finalize;";
    List<Case> cases = List.of(
        new Case("initialize", "initialize;finalize;", false, false,
            "JovInitializeLumisk() failed. 0x2a",
            "JovInitializeLumisk() failed. mJovConfigFile = a.conf"),
        new Case("analyze", "initialize;analyze;dispose;finalize;", false, false,
            "JovAnalyzePhoto() failed"),
        new Case("search", all, true, false),
        new Case("dispose", all, true, true, "JovDisposePhotoMeta() failed"),
        new Case("finalize", all, true, true, "JovFinalizeLumisk() failed. 0x2a"));
    for (Case c : cases) {
      List<String> log = Stream.of(c.log).map(line -> "LumiskWrapper: " + line).toList();
      Probe.script(c.failing, 3);
      assertEquals(
          log, logOf(() -> assertEquals(c.framed, !lumisk.searchFraming(IMAGE, PARAM).isEmpty())));
      assertEquals(c.calls, Probe.calls().replaceAll(" [^;]*", ""));
      assertEquals(log, logOf(() -> assertEquals(c.analysed, lumisk.analyzePhoto(IMAGE) != null)));
    }
  }

  @Test
  void aBlobThatDoesNotFitComesBackEmpty() throws Exception {
    Probe.script("", 16384);
    assertEquals((byte) 16383, lumisk.analyzePhoto(IMAGE)[16383]);
    for (int size : new int[] {16385, -1}) {
      Probe.script("", size);
      assertEquals(
          List.of("LumiskWrapper: photoMeta.nBufferSize =" + size),
          logOf(() -> assertEquals(0, lumisk.analyzePhoto(IMAGE).length)));
    }
  }

  @Test
  void aMissingOrShortBufferNeverReachesTheAnalyser() {
    Class<IllegalStateException> state = IllegalStateException.class;
    assertFails(state, "No Image available", () -> lumisk.analyzePhoto(null));
    assertFails(state, "No Image available", () -> lumisk.searchFraming((Image) null, PARAM));
    assertFails(
        state, "No Image meta available", () -> lumisk.searchFraming((ImageMeta) null, PARAM));
    assertFails(
        IllegalArgumentException.class, "Invalid argument : param is NULL.",
        () -> lumisk.searchFraming(IMAGE, null));
    assertFails(
        IllegalArgumentException.class, "Invalid argument : jovPath is NULL.",
        () -> lumisk.setConfigFile(null));

    List<Image> images = List.of(
        new Image(null, 1, 1),
        new Image(new int[6], 3, 2, 4, 0),
        new Image(new int[6], 3, 2, -3, 0),
        new Image(new int[6], 1, 65537, 65536, 0));
    for (Image image : images) {
      assertFails(state, "image buffer is not available", () -> lumisk.analyzePhoto(image));
      assertFails(state, "image buffer is not available", () -> lumisk.searchFraming(image, PARAM));
    }
    List<ImageMeta> metas = List.of(
        new ImageMeta(null, 0), new ImageMeta(new byte[4], 5), new ImageMeta(new byte[4], -1));
    for (ImageMeta meta : metas) {
      assertFails(
          state, "imageMeta buffer is not available", () -> lumisk.searchFraming(meta, PARAM));
    }
    assertEquals("", Probe.calls());
  }

  @Test
  void whatAGetterThrowsReachesTheCaller() {
    Image image = new Image(new int[1], 1, 1) {
      @Override
      public int getHeight() {
        throw new ArithmeticException("image");
      }
    };
    VoglibParam param = new VoglibParam(0, 1, 1) {
      @Override
      public int getMode() {
        throw new ArithmeticException("param");
      }
    };
    assertFails(ArithmeticException.class, "image", () -> lumisk.analyzePhoto(image));
    assertFails(ArithmeticException.class, "param", () -> lumisk.searchFraming(META, param));
    assertEquals("", Probe.calls());
  }
}
