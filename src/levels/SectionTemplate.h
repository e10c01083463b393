#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace df {

// One section layout as read from data/sections/section_NN.txt: what sits
// inside the table for that section. Plain data; SectionLibrary reads and
// checks it, SectionRecipe turns it into scene objects.
struct SectionTemplate {
    // A round thing placed at a point: target disc, pocket or hazard hole.
    struct Spot {
        Vector2 position;
        int line = 0;  // where it was written, for messages
    };

    // A solid box, centred, turned by angle degrees counter-clockwise.
    // Walls are stored as boxes too (see SectionLibrary for the keyword).
    struct Box {
        Vector2 center;
        Vector2 size;
        float angle = 0.0f;
        bool wall = false;  // a wall piece rather than a block: drawn differently
        int line = 0;
    };

    // A round post with a lively bounce.
    struct Bumper {
        Vector2 center;
        float radius = 0.0f;
        int line = 0;
    };

    // Sizes every section shares with the play scene (world units).
    static constexpr float kDiscRadius = 0.17f;
    static constexpr float kPocketRadius = 0.32f;
    static constexpr float kHazardRadius = 0.30f;
    static constexpr float kDefaultWallThickness = 0.16f;

    // The table's playable inside; the rails around it belong to the play scene.
    static constexpr float kTableLeft = -2.55f;
    static constexpr float kTableRight = 2.55f;
    static constexpr float kTableBottom = -4.2f;
    static constexpr float kTableTop = 3.6f;
    // The cue ball slides along y = -3.3 before the break; this band around
    // that line stays empty so the ball can be placed anywhere on it.
    static constexpr float kBreakLineY = -3.3f;
    static constexpr float kBreakClearHalfHeight = 0.5f;
    static constexpr float kBreakClearHalfWidth = 2.3f;

    int index = -1;  // the NN of the file name
    std::string name;
    std::vector<Spot> targets;
    std::optional<Spot> pocket;
    std::vector<Spot> hazards;
    std::vector<Box> boxes;
    std::vector<Bumper> bumpers;

    // The name of the root object a copy of this section gets: "Section 07".
    std::string RootName() const;
};

}  // namespace df
