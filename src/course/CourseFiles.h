#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ResourceFolder.h"

namespace df {

// The course files of the resource folder "Courses": only .xml files count (a README or a
// backup beside them is not a course), in the folder's own order.
class CourseFiles {
  public:
    static constexpr const char* kFolder = "Courses";

    static std::vector<ResourceFile> List(const ResourceFolder& resources);
    // The course file of that resource name.
    static std::optional<ResourceFile> Find(const ResourceFolder& resources,
                                            const std::string& name);
};

}  // namespace df
