#pragma once

#include "platform/core/Component.h"

namespace df {

// Marks the how-to-play picture; it has no behaviour of its own.
class tutorial : public Component {};

}  // namespace df
