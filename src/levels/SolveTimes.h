#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace df {

class SectionLibrary;
struct SectionTemplate;

// How long the solver took on each section template, kept between runs in a
// small text file ("INDEX SECONDS" lines), so a check of many templates on
// many threads starts the slowest first instead of finishing on one of them.
class SolveTimes {
  public:
    // A missing or unreadable file gives no times; bad lines are skipped.
    static SolveTimes Load(const std::filesystem::path& path);
    // Replaces the file whole (written aside, then renamed over it).
    bool Save(const std::filesystem::path& path) const;

    void Set(int index, double seconds);
    std::optional<double> Get(int index) const;

    // The indices in the order to start them: templates never timed first
    // (they may be slow), by their estimate, then the rest slowest first.
    std::vector<int> SlowestFirst(const std::vector<int>& indices,
                                  const SectionLibrary& library) const;
    // A guess at the work of an untimed template: more targets, longer lines
    // to search, and the later templates are the harder ones.
    static double Estimate(const SectionTemplate& section, int index);

  private:
    std::map<int, double> seconds_;
};

}  // namespace df
