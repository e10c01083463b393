#pragma once

#include <string>
#include <vector>

#include "course/HoleLayout.h"
#include "course/HolePortals.h"
#include "course/TileCatalogue.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

class AudioSource;
class CoursePlay;
class GameObject;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
class Transform;

// The obstacles of one hole that move or act: windmills and gates set to their hole's clock
// every frame, bumpers (built here, answered by Bumper), and the portal pair that carries a
// ball from one end to the other. The clock counts fixed steps from the moment the hole
// becomes the one in play, the same for every player and through every turn; before that the
// parts stand at frame 0. Sits on its hole's object, updating before the ground.
class HoleObstacles : public Component {
  public:
    CoursePlay* course = nullptr;
    int holeNumber = 0;

    /// Builds the obstacle parts of a hole under its object `hole` (positions relative to its
    /// slot) and the component that runs them; null when the hole has no obstacle. Without a
    /// course (a picture of the hole) the parts stand where SetClock puts them and carry no ball.
    static HoleObstacles* Build(Scene& scene, GameObject& hole, const HoleLayout& layout,
                                CoursePlay* course);

    /// The picture of an obstacle's part and its size in world units (empty for none): what
    /// play draws over the tile, for whoever shows the part elsewhere (the editor).
    static std::string PartPicture(TileCatalogue::Obstacle kind);
    static Vector2 PartSize(TileCatalogue::Obstacle kind);
    /// The portal swirl's angle at `frame`, degrees.
    static float SwirlDegrees(int frame);

    /// Frames since the hole began (0 until it does).
    int clock() const { return clock_; }
    /// Sets the clock as if the hole had been in play for `frame` frames and drops any ball
    /// under way through a portal: the solver's way to shoot at a given moment.
    void SetClock(int frame);
    /// Stands the parts as a hole not in play has them: the clock at 0, not running (the
    /// parts stay where they are until the hole is in play again).
    void Rest();
    /// Whether the hole has parts that move (the moment of a shot matters).
    bool moving() const { return !movers_.empty(); }
    /// Whether a player's ball is inside a portal now.
    bool InPortal(std::size_t player) const;

    void Update() override;

  private:
    enum class Kind { Windmill, Gate };
    struct Mover {
        Kind kind;
        Transform* transform;
        Rigidbody2D* rig;
        Vector2 centre;  // hole-local
        int quarterTurns;
    };
    struct Transit {
        int framesLeft = -1;  // -1: not inside a portal
        std::size_t exit = 0;
        float speed = 0.0f;
        // The portal the ball came out of, until it has left its mouth.
        int leaving = -1;
    };

    void AddMover(Scene& scene, Kind kind, Vector2 centre, int quarterTurns);
    void AddBumper(Scene& scene, Vector2 centre);
    void AddPortal(Scene& scene, Vector2 centre, int quarterTurns, bool paired);
    void Pose();
    void CarryThroughPortals();
    void Carry(std::size_t player);
    void Hold(std::size_t player, bool held);

    std::vector<Mover> movers_;
    HolePortals portals_;
    std::vector<Transform*> swirls_;
    std::vector<AudioSource*> portalSounds_;  // of the pair, in cell order
    std::vector<Transit> transits_;
    int clock_ = 0;
    bool running_ = false;
};

}  // namespace df
