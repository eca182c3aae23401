#pragma once

#include <memory>
#include <utility>

#include "engine/ImageAnalyzer/DaxImageNode.h"

namespace tessaro {

// The owner of an event tree.
class DaxImageStructure {
 public:
  // Returns the root that it had.
  std::unique_ptr<DaxImageGroup> SetRootNode(std::unique_ptr<DaxImageGroup> root) {
    return std::exchange(root_, std::move(root));
  }

  DaxImageGroup* GetRootNode() const { return root_.get(); }

  // To standard output.
  void Dump() const {
    if (root_) root_->Dump(stdout, 0);
  }

 private:
  std::unique_ptr<DaxImageGroup> root_;
};

}  // namespace tessaro
