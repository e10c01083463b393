#include "progress/dontDestory.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace df {

void dontDestory::Awake() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    if (intance != nullptr) {
        scene().Destroy(gameObject());
        return;
    }
    intance = this;
}

// A kept copy that is destroyed (the engine shutting down) must not stay the one.
void dontDestory::OnDestroy() {
    if (intance == this) {
        intance = nullptr;
    }
}

}  // namespace df
