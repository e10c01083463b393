/*
 * Keeps a map from template index to solve seconds, stores it as text, and turns it into a start
 * order. Load fills the map through Set, one accepted line at a time. SlowestFirst looks each
 * index up with Get and falls back on Estimate where no time is stored.
 */
#include "levels/SolveTimes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "levels/SectionLibrary.h"
#include "levels/SectionTemplate.h"

namespace df {

SolveTimes SolveTimes::Load(const std::filesystem::path& path) {
    SolveTimes times;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int index = 0;
        double seconds = 0.0;
        std::string rest;
        // Reading a further word has to fail, so "7 1.5" is kept and "7 1.5 x" is dropped. When an
        // index comes twice, the later line wins, since Set overwrites.
        if (fields >> index >> seconds && !(fields >> rest) && index >= 0 &&
            std::isfinite(seconds) && seconds >= 0.0) {
            times.Set(index, seconds);
        }
    }
    return times;
}

bool SolveTimes::Save(const std::filesystem::path& path) const {
    std::filesystem::path aside = path.string() + ".new";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(aside, std::ios::trunc);
        for (const auto& [index, seconds] : seconds_) {
            out << index << ' ' << seconds << '\n';
        }
        // A failed open or write shows up here, while the old file is still untouched.
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(aside, path, ec);
    return !ec;
}

void SolveTimes::Set(int index, double seconds) {
    seconds_[index] = seconds;
}

std::optional<double> SolveTimes::Get(int index) const {
    auto it = seconds_.find(index);
    return it == seconds_.end() ? std::nullopt : std::optional<double>(it->second);
}

// Three targets at index 40 give 3.04, so the index decides between equal target counts.
double SolveTimes::Estimate(const SectionTemplate& section, int index) {
    return static_cast<double>(section.targets.size()) + static_cast<double>(index) * 1e-3;
}

std::vector<int> SolveTimes::SlowestFirst(const std::vector<int>& indices,
                                          const SectionLibrary& library) const {
    struct Entry {
        int index;
        bool timed;
        double weight;
    };
    std::vector<Entry> entries;
    for (int index : indices) {
        std::optional<double> seconds = Get(index);
        const SectionTemplate* section = library.Get(index);
        // An index the library has no template for weighs 0.
        double guess = section ? Estimate(*section, index) : 0.0;
        entries.push_back({index, seconds.has_value(), seconds.value_or(guess)});
    }
    // Estimates are not seconds, so weights are compared only within the timed or the untimed
    // group. Equal weights keep the caller's order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.timed != b.timed) {
            return !a.timed;
        }
        return a.weight > b.weight;
    });
    std::vector<int> order;
    for (const Entry& e : entries) {
        order.push_back(e.index);
    }
    return order;
}

}  // namespace df
