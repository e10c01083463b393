#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/SectionTemplate.h"

namespace df {

class Log;

// A problem with one section file; line 0 means the file as a whole.
struct SectionError {
    std::string file;
    int line = 0;
    std::string message;

    // "section_07.txt:12: unknown keyword 'tagret'"
    std::string ToString() const;
};

// The pool of section templates, read from data/sections.
//
// File format (one template per file, named section_NN.txt, NN = 00..99 for the pool the
// climb draws from, then section_100.txt to section_114.txt for the first levels' lessons):
//
//   # comment (anywhere on a line, to its end)
//   name Corner bank                 the section's display name (optional)
//   target X Y                       a target disc, radius 0.17
//   pocket X Y                       the pocket, radius 0.32 (exactly one)
//   hazard X Y                       a hazard hole, radius 0.30
//   wall X1 Y1 X2 Y2 [THICKNESS]     a straight wall between two points,
//                                    square ends reaching THICKNESS/2 past
//                                    them (default thickness 0.16)
//   block CX CY W H [ANGLE]          a solid box, turned ANGLE degrees
//                                    counter-clockwise (default 0)
//   bumper CX CY R                   a round post with a lively bounce
//
// Numbers are plain decimals with '.' (the reading ignores the locale).
// World units, x right, y up, table inside x in [-2.55, 2.55], y in
// [-4.2, 3.6]. A template must have a pocket and at least one target, keep
// everything inside the table and out of the break band (|x| <= 2.3,
// y in [-3.8, -2.8]), and place discs and holes without overlaps. Walls,
// blocks and bumpers may meet each other (corners of wall pieces do).
//
// A file with any error is reported and left out; the rest stay usable.
// Reading stops at the first limit (too many targets, too many pieces, too
// many errors) with one line naming the file and the line; a number with no
// file at all is reported too, and the nearest template stands in for it.
class SectionLibrary {
  public:
    // The climb's pool (0..99) and the lessons after it.
    static constexpr int kCapacity = 115;
    static constexpr const char* kNamingRule =
        "not a section file name (section_NN.txt, NN = 00..99, or section_100.txt to "
        "section_114.txt)";
    // Bigger files are refused unread: a template is a few dozen lines.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxTargets = 15;
    static constexpr std::size_t kMaxPieces = 64;
    // Reading a file stops at its first limit; this many errors is one.
    static constexpr std::size_t kMaxErrors = 10;

    struct ParseResult {
        SectionTemplate section;
        std::vector<SectionError> errors;
        bool ok() const { return errors.empty(); }
    };

    // Reads one template's text; file names it in messages.
    static ParseResult Parse(std::string_view text, const std::string& file, int index);
    // The placement rules above, on a parsed template.
    static std::vector<SectionError> Validate(const SectionTemplate& section,
                                              const std::string& file);
    // Parse and Validate together.
    static ParseResult Read(std::string_view text, const std::string& file, int index);

    // Replaces the pool with the templates of dir. Returns false when dir
    // cannot be listed (reported in errors()).
    bool Load(const std::filesystem::path& dir);

    bool usable(int index) const;
    // Null unless usable(index).
    const SectionTemplate* Get(int index) const;
    std::vector<int> UsableIndices() const;
    // The usable template nearest to index (the lower one on a tie), or -1
    // when none is: a draw that lands on a missing or bad template still
    // gets a section.
    int Resolve(int index) const;
    const std::vector<SectionError>& errors() const { return errors_; }
    // One log line per error.
    void ReportTo(Log& log) const;

    // "section_07.txt", "section_104.txt"
    static std::string FileName(int index);
    // The number a file name stands for, or -1 when it is not one of the FileName names.
    static int IndexOf(const std::string& name);

  private:
    void LoadFile(const std::filesystem::path& path, int index);
    void ReportGaps(const std::array<bool, kCapacity>& seen);

    std::array<std::optional<SectionTemplate>, kCapacity> sections_;
    std::vector<SectionError> errors_;
};

}  // namespace df
