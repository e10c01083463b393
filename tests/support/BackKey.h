#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputScript.h"
#include "support/TestEngine.h"

namespace df::test {

// Presses and releases a key as a replayed recording does: the lines
// "F key-down KEY" and "F+1 key-up KEY", one frame each.
inline void PressKey(Engine& engine, const std::string& key = "Escape") {
    const std::int64_t frame = engine.time().frameCount();
    const std::string text = std::to_string(frame) + " key-down " + key + "\n" +
                             std::to_string(frame + 1) + " key-up " + key + "\n";
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    for (int i = 0; i < 2; ++i) {
        script->Feed(engine.time().frameCount(), engine.input());
        engine.Step();
    }
}

}  // namespace df::test
