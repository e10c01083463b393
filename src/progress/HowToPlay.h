#pragma once

#include "platform/core/Component.h"

namespace df {

// Marks the how-to-play panel; it has no behaviour of its own.
class HowToPlay : public Component {};

}  // namespace df
