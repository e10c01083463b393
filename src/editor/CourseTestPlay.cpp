/*
 * Looks up the component that carries a hole test, and cuts a single hole out of a course, leaving
 * the source course unchanged.
 */
#include "editor/CourseTestPlay.h"

#include "course/HoleGrid.h"
#include "platform/core/Scene.h"

namespace df {

CourseTestPlay* CourseTestPlay::Find(const Scene& scene) {
    GameObject* object = scene.Find(kObjectName);
    return object ? object->GetComponent<CourseTestPlay>() : nullptr;
}

Course CourseTestPlay::OneHole(const Course& course, int number) {
    Course one;
    one.courseName = course.courseName;
    one.holes.emplace();
    // Without such a hole the result has a hole list that is present but empty.
    if (!course.holes || number < 1 || number > static_cast<int>(course.holes->size())) {
        return one;
    }
    CourseHole hole = (*course.holes)[static_cast<std::size_t>(number - 1)];
    // Only x is moved; for hole 1 the shift is zero.
    Vector3 shift{HoleGrid::SlotX(1) - HoleGrid::SlotX(number), 0.0f, 0.0f};
    hole.ballStartPosition = hole.ballStartPosition + shift;
    hole.holePosition = hole.holePosition + shift;
    if (hole.tiles) {
        for (Tile& tile : *hole.tiles) {
            tile.position = tile.position + shift;
        }
    }
    one.holes->push_back(std::move(hole));
    return one;
}

}  // namespace df
