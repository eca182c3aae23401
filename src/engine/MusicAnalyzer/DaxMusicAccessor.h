#pragma once

namespace tessaro {

// Reads songs by their id from the dummy-music folder.
class DaxMusicAccessor {
 public:
  DaxMusicAccessor() = delete;

  // Create and delete the mutex that serialises access to the folder. Neither counts its calls.
  static int Initialize();
  static void Finalize();
};

}  // namespace tessaro
