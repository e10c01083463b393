#pragma once

#include "course/Course.h"
#include "editor/EditorState.h"
#include "platform/core/Component.h"

namespace df {

class Scene;

// Carries a test of one hole from the editor to the course scene and the editor's state back.
// It lives on an object kept across scene loads, from the TEST press until the editor is back.
class CourseTestPlay : public Component {
  public:
    static constexpr const char* kObjectName = "CourseTestPlay";
    // The course scene's intent for a test, and the scene that the test returns to.
    static constexpr const char* kIntent = "course-test";
    static constexpr const char* kEditorScene = "CourseEditor";

    // The tested hole alone, moved to the first hole's slot.
    Course hole;
    int testedHole = 1;
    EditorState editor;

    // The test under way, if any.
    static CourseTestPlay* Find(const Scene& scene);
    // Hole `number` of `course` as a course of one hole, its positions moved from the hole's
    // slot to the first.
    static Course OneHole(const Course& course, int number);
};

}  // namespace df
