#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace df {

class Ball;

// One participant of a match. Created directly by the roster; never on a scene object.
struct Player {
    std::string name;  // empty in single-player play
    Ball* ball = nullptr;
    std::int32_t curStroke = 0;
    std::vector<std::int32_t> scores;  // course mode: strokes per hole
    bool sunkBall = false;             // course mode: in the hole on the current hole
};

}  // namespace df
