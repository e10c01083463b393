#pragma once

#include "platform/core/Component.h"

namespace df {

// Keeps its scene object alive across scene loads, one copy only: the copy
// that a later load of its scene brings removes itself.
class dontDestory : public Component {
  public:
    // The copy being kept; empty at launch and once that copy is gone.
    static inline dontDestory* intance = nullptr;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace df
