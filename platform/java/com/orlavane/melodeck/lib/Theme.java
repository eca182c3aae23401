package com.orlavane.melodeck.lib;

/** The look of a slideshow. */
public enum Theme {
  BASIC(1, true),
  FADE(2, true),
  SIMPLE(3, false),
  MONOCHROME(4, false),
  LIGHTBOX(5, false),
  ACTIVE3D(6, true),
  PEOPLE(7, true),
  NEON(8, false),
  GRID(9, true),
  KENBURNS(10, true);

  private final int id;
  private final boolean makesRecipes;

  Theme(int id, boolean makesRecipes) {
    this.id = id;
    this.makesRecipes = makesRecipes;
  }

  /** False for the themes that the engine knows but places no photos for. */
  public boolean makesRecipes() {
    return makesRecipes;
  }

  int id() {
    return id;
  }
}
