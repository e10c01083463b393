#pragma once

#include <cstdint>
#include <string>

#include "course/Course.h"
#include "editor/EditHistory.h"

namespace df {

// Everything the editor needs to come back exactly as it was after a test of one hole.
struct EditorState {
    // Every hole as a save would write it; the name is the name input's text as typed.
    Course course;
    std::int32_t curHole = 1;
    // The file this session loaded or saved; saving to it again needs no second press.
    std::string ownFile;
    EditHistory history;
    std::string curTile;
    std::int32_t tileRotation = 0;
    bool erasing = false;
    bool unsaved = false;
};

}  // namespace df
