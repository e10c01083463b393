/*
 * Collects matching entries, then sorts them because directory iteration promises no order; a
 * folder that cannot be opened gives an empty list.
 */
#include "support/CourseFolder.h"

#include <algorithm>

namespace df {

std::vector<std::filesystem::path> CourseFolder::Files(const std::filesystem::path& dir,
                                                       std::error_code& error) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        // The comparison is case-sensitive, so ".XML" is passed over.
        if (entry.path().extension() == ".xml") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace df
