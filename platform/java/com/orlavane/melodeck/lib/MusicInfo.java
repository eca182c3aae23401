package com.orlavane.melodeck.lib;

/** The music of a slideshow. Every text but the path of the music file may be null. */
public class MusicInfo {
  private final String musicFilePath;
  private final long duration;
  private final String zelkaPath;
  private final String trackTitle;
  private final String artistName;
  private final String albumName;
  private final String genre;
  private final String albumArtPath;

  /**
   * @param musicFilePath what the player is to play; the engine never opens it
   * @param duration in milliseconds; needed unless there is a music-structure file
   * @param zelkaPath the music-structure file; without one the beat is a steady 4/4
   * @param trackTitle the title
   * @param artistName the artist
   * @param albumName the album
   * @param genre the genre
   * @param albumArtPath path of the cover
   */
  public MusicInfo(
      String musicFilePath, long duration, String zelkaPath, String trackTitle, String artistName,
      String albumName, String genre, String albumArtPath) {
    this.musicFilePath = musicFilePath;
    this.duration = duration;
    this.zelkaPath = zelkaPath;
    this.trackTitle = trackTitle;
    this.artistName = artistName;
    this.albumName = albumName;
    this.genre = genre;
    this.albumArtPath = albumArtPath;
  }

  /** Music without a title or other credits. */
  public MusicInfo(String musicFilePath, long duration, String zelkaPath) {
    this(musicFilePath, duration, zelkaPath, null, null, null, null, null);
  }

  public String getMusicFilePath() {
    return musicFilePath;
  }

  public long getDuration() {
    return duration;
  }

  public String getZelkaPath() {
    return zelkaPath;
  }

  public String getTrackTitle() {
    return trackTitle;
  }

  public String getArtistName() {
    return artistName;
  }

  public String getAlbumName() {
    return albumName;
  }

  public String getGenre() {
    return genre;
  }

  public String getAlbumArtPath() {
    return albumArtPath;
  }
}
