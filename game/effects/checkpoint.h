#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class MeshRenderer;

// One flag of a checkpoint: it tips over and changes colour when the checkpoint opens.
class Flag : public Component {
 public:
  Ref<MeshRenderer> flagMeshRenderer;

  // Tips 90 degrees about its own z and takes the checkpoint colour; `withPerfectWord` picks
  // the active colour over the semi-active one.
  void Open(bool withPerfectWord);
};

// A marker on the track that opens once: its flags tip over and it and its flags change colour.
class Checkpoint : public Component {
 public:
  enum class State { Idle = 0, Passed = 1 };

  std::vector<Ref<Flag>> flags;
  Ref<MeshRenderer> baseMeshRenderer;
  State state = State::Idle;

  void Open(bool withPerfectWord);
};

}  // namespace sr
