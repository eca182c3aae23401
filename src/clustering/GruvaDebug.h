#pragma once

#include <list>
#include <mutex>
#include <string>

#include "tessaro/Gruva.h"

namespace tessaro::clustering {

// The latest error records of one handle.
class GruvaDebug {
 public:
  // A record for which there is no memory is dropped.
  void ErrorOut(const char* file, uint32_t line, const char* message);
  void DebugOut(const char* /*file*/, uint32_t /*line*/, const char* /*message*/) {}
  void LogOut(const char* /*file*/, uint32_t /*line*/, const char* /*message*/) {}

  const _GruvaError* GetLastError() const;

 private:
  struct Record {
    std::string file;
    std::string message;
    _GruvaError error;  // points into the two strings
  };

  // A thread that fails to get the handle's mutex reports so here while another thread holds it.
  std::mutex appending_;
  std::list<Record> records_;  // oldest first
};

}  // namespace tessaro::clustering
