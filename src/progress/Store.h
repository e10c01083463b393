#pragma once

#include "platform/core/Component.h"

namespace df {

// Marks the store panel; it has no behaviour of its own.
class Store : public Component {};

}  // namespace df
