package com.orlavane.melodeck.lib;

/** One photo of a slideshow. The recipe names its images by URL; the engine never opens them. */
public class PhotoInfo {
  private final String urlSmall;
  private final String urlMedium;
  private final String urlLarge;
  private final int priority;
  private final long time;
  private final double aspectRatio;
  private final byte[] meta;

  /**
   * @param urlSmall URL or path of the small image
   * @param urlMedium of the medium image
   * @param urlLarge of the large image
   * @param priority 1 for a favourite, else 0
   * @param time capture time in milliseconds since 1970, above 0
   * @param aspectRatio width divided by height
   * @param meta the blob from {@link Lumisk#analyzePhoto}, or null; not copied
   */
  public PhotoInfo(
      String urlSmall, String urlMedium, String urlLarge, int priority, long time,
      double aspectRatio, byte[] meta) {
    this.urlSmall = urlSmall;
    this.urlMedium = urlMedium;
    this.urlLarge = urlLarge;
    this.priority = priority;
    this.time = time;
    this.aspectRatio = aspectRatio;
    this.meta = meta;
  }

  /** A photo that exists in one size only. */
  public PhotoInfo(String url, long time, double aspectRatio, byte[] meta) {
    this(url, url, url, 0, time, aspectRatio, meta);
  }

  public String getUrlSmall() {
    return urlSmall;
  }

  public String getUrlMedium() {
    return urlMedium;
  }

  public String getUrlLarge() {
    return urlLarge;
  }

  public int getPriority() {
    return priority;
  }

  public long getTime() {
    return time;
  }

  public double getAspectRatio() {
    return aspectRatio;
  }

  public byte[] getMeta() {
    return meta;
  }

  /** The bridge asks for a location and then discards it. */
  public double getLatitude() {
    return 0;
  }

  /** The bridge asks for a location and then discards it. */
  public double getLongitude() {
    return 0;
  }
}
