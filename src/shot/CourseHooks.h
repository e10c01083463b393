#pragma once

#include <string>

namespace df {

class Template;

/// What the roster leaves to the course being played: reading it, building its holes and the
/// hole flow. The course mode of the play scene sets it on the roster; the level mode has none.
class CourseHooks {
  public:
    virtual ~CourseHooks() = default;

    /// Reads the course named `courseName`, or keeps the one the scene put in place. Called
    /// once on creation, before the balls are built.
    virtual void LoadCourse(const std::string& courseName) = 0;
    /// Holes of the course; 0 when it could not be read.
    virtual int HoleCount() const = 0;
    /// Builds the holes and sets up the first; called once the balls stand.
    virtual void BuildCourse() = 0;

    /// Player `id`'s ball dropped on the current hole: scores it and moves play on.
    virtual void SinkBall(int id) = 0;
    /// The scoring word for player `id` on the current hole ("Par", "Birdie", ...).
    virtual std::string GetHoleScore(int id) const = 0;
    virtual void NextHole() = 0;
    virtual void CourseComplete() = 0;
    /// The template of the tile picture `name` ("Course_N"), or null for an unknown name.
    virtual const Template* GetTilePrefab(const std::string& name) const = 0;
    /// Leaves the course for the menu scene (the course menu, or the editor after a test).
    virtual void LeaveCourse() = 0;
};

}  // namespace df
