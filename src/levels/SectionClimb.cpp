/*
 * Reads, checks and writes the climb, a permutation of the template numbers, and cuts a level's
 * window from its places. Read hands the file's text to Parse, and both fall back to Identity on a
 * fault, so a caller gets a full order either way. WindowFor returns places in that order, not
 * template numbers.
 */
#include "levels/SectionClimb.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

namespace df {

std::vector<int> SectionClimb::Identity() {
    std::vector<int> order(kCount);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

std::vector<int> SectionClimb::Parse(const std::string& text, std::string* problem) {
    std::vector<int> order;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            // Three digits at most keep std::stoi in range; a sign, a point or a letter fails the
            // digit test.
            if (word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos) {
                if (problem) {
                    *problem = "not a template number: " + word;
                }
                return Identity();
            }
            order.push_back(std::stoi(word));
        }
    }
    // One comparison of a sorted copy catches a wrong count, a repeat and a number past 99, while
    // order keeps the file's sequence.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != Identity()) {
        if (problem) {
            *problem = "not every template 0-99 exactly once";
        }
        return Identity();
    }
    return order;
}

std::vector<int> SectionClimb::Read(const std::filesystem::path& file, std::string* problem) {
    std::ifstream in(file);
    if (!in) {
        if (problem) {
            *problem = "cannot read " + file.string();
        }
        return Identity();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), problem);
}

std::string SectionClimb::Write(const std::vector<int>& order) {
    std::ostringstream out;
    out << "# The level mode's climb: template numbers, easiest first (fewest solver shots),\n"
           "# written by tools/section-check --write-climb. Level N draws from places N-1 to\n"
           "# N+"
        << kWindow - 2 << " of this list.\n";
    for (std::size_t i = 0; i < order.size(); ++i) {
        out << order[i] << ((i + 1) % 10 == 0 ? "\n" : " ");
    }
    return out.str();
}

SectionClimb::Window SectionClimb::WindowFor(int level) {
    if (level > kCount) {
        return {0, kCount};
    }
    // Level 1 gives {0, 8} and level 10 gives {9, 17}; from level 93 to 100 the window stays at
    // {92, 100}.
    int first = std::clamp(level - 1, 0, kCount - kWindow);
    return {first, first + kWindow};
}

}  // namespace df
