/*
 * Narrows a folder listing to names ending in lower-case ".xml" and finds one by exact name; Find
 * goes through List, so it can't return a file List leaves out, and the first match wins.
 */
#include "course/CourseFiles.h"

namespace df {

std::vector<ResourceFile> CourseFiles::List(const ResourceFolder& resources) {
    std::vector<ResourceFile> courses;
    for (ResourceFile& file : resources.List(kFolder)) {
        if (file.path.native().ends_with(".xml")) {  // hidden files are never listed
            courses.push_back(std::move(file));
        }
    }
    return courses;
}

std::optional<ResourceFile> CourseFiles::Find(const ResourceFolder& resources,
                                              const std::string& name) {
    for (ResourceFile& file : List(resources)) {
        if (file.name == name) {
            return file;
        }
    }
    return std::nullopt;
}

}  // namespace df
