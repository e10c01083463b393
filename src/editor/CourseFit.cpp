#include "editor/CourseFit.h"

#include <charconv>
#include <limits>

#include "course/HoleBounds.h"

namespace df {

std::optional<std::int64_t> CourseFit::PictureNumber(std::string_view spriteName) {
    if (spriteName.find("Course") == std::string_view::npos) {
        return std::nullopt;
    }
    std::string rest(spriteName);
    constexpr std::string_view kPrefix = "Course_";
    for (std::size_t at = rest.find(kPrefix); at != std::string::npos; at = rest.find(kPrefix)) {
        rest.erase(at, kPrefix.size());
    }
    const char* first = rest.data();
    const char* last = rest.data() + rest.size();
    if (first != last && *first == '+') {
        ++first;
    }
    std::int64_t number = 0;
    auto [end, ec] = std::from_chars(first, last, number);
    if (end != last || first == last) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        // Far beyond the list either way.
        return std::numeric_limits<std::int64_t>::max();
    }
    if (ec != std::errc()) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::string> CourseFit::Problem(const Course& course, int grids, int cells,
                                              int pictures) {
    if (!course.holes || course.holes->empty()) {
        return "the course has no holes";
    }
    std::size_t holes = course.holes->size();
    if (holes > static_cast<std::size_t>(grids)) {
        return "the course has " + std::to_string(holes) + " holes; the editor holds " +
               std::to_string(grids);
    }
    for (std::size_t h = 0; h < holes; ++h) {
        const CourseHole& hole = (*course.holes)[h];
        std::string where = "hole " + std::to_string(h + 1);
        if (auto wrong = HoleBounds::Problem(hole, static_cast<int>(h) + 1)) {
            return *wrong;
        }
        if (!hole.tiles) {
            continue;
        }
        if (hole.tiles->size() > static_cast<std::size_t>(cells)) {
            return where + " has " + std::to_string(hole.tiles->size()) + " tiles; a hole has " +
                   std::to_string(cells) + " cells";
        }
        for (std::size_t t = 0; t < hole.tiles->size(); ++t) {
            const std::string& name = (*hole.tiles)[t].spriteName.value_or("");
            std::optional<std::int64_t> number = PictureNumber(name);
            if (number && (*number < 1 || *number > pictures)) {
                return where + ", tile " + std::to_string(t + 1) + " is \"" + name +
                       "\"; the tiles are numbered 1 to " + std::to_string(pictures);
            }
        }
    }
    return std::nullopt;
}

}  // namespace df
