#pragma once

#include <vector>

#include "shot/GameManager.h"

namespace df {

// Puts a roster into the state a test starts from, past the operations play goes through.
struct RosterTestAccess {
    static std::vector<Player>& Players(GameManager& gm) { return gm.players_; }
    static void SetTurn(GameManager& gm, int id) {
        gm.curPlayerTurn_ = id;
        gm.curBall_ = gm.players_[static_cast<std::size_t>(id)].ball;
    }
};

}  // namespace df
