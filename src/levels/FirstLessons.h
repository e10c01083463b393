#pragma once

#include <array>
#include <optional>
#include <string>

#include "levels/SectionClimb.h"

namespace df {

// The first levels teach one idea each, in hand-made sections that follow the climb's pool
// (templates 100 on, three a level): a straight pot, a bank off a rail, two targets, a hazard,
// the break line. The climb takes over after them.
class FirstLessons {
  public:
    static constexpr int kLevels = 5;
    static constexpr int kFirstTemplate = SectionClimb::kCount;
    static constexpr int kTemplates = 3 * kLevels;

    /// The templates of a lesson level's three sections, in order; none past kLevels. A level
    /// below 1 plays as level 1, as in the climb.
    static std::optional<std::array<int, 3>> TemplatesFor(int level);
    /// The HUD's line naming a lesson level's idea; empty past kLevels.
    static std::string HintFor(int level);
};

}  // namespace df
