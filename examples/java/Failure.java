package com.orlavane.melodeck.example;

/** Why the program cannot go on, in words for its user. */
final class Failure extends Exception {
  private static final long serialVersionUID = 1;

  Failure(String message) {
    super(message);
  }
}
