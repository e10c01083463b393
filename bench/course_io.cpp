// Reading and writing an 18-hole course file against raw pugixml on the same document.
// Goal: reading at most 1.2x a raw parse, writing at most 1.3x a raw save.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "course/CourseReader.h"
#include "course/CourseWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kReadGoal = 1.2;
constexpr double kWriteGoal = 1.3;

// An 18-hole course as the editor saves it: 99 cells per hole on a 9 x 11 grid in the hole's
// 15-unit slot, about a third painted, with quarter-turn rotations.
df::Course EighteenHoles() {
    df::Course course;
    course.courseName = "Championship";
    course.holes.emplace();
    for (int h = 0; h < 18; ++h) {
        df::CourseHole hole;
        hole.tiles.emplace();
        float slot = 15.0f * static_cast<float>(h);
        for (int cell = 0; cell < 99; ++cell) {
            df::Tile tile;
            int column = cell % 9;
            int row = cell / 9;
            bool painted = (cell * 7 + h) % 3 == 0;
            tile.spriteName = painted ? "Course_" + std::to_string(1 + (cell + h) % 24) : "";
            tile.position = {slot - 6.0f + 1.5f * static_cast<float>(column),
                             -7.5f + 1.5f * static_cast<float>(row), 0.0f};
            tile.rotation = painted ? 90 * ((cell + h) % 4) : 0;
            hole.tiles->push_back(tile);
        }
        hole.ballStartPosition = {slot - 1.5f, -6.0f, 0.0f};
        hole.holePosition = {slot + 1.5f, 6.0f, 0.0f};
        hole.par = 2 + h % 4;
        course.holes->push_back(hole);
    }
    return course;
}

class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

// Best time of one call of `reference` and of `measured`, in microseconds, over `rounds` rounds
// of `calls` calls each. The two take turns so that both see the same machine load.
struct Pair {
    double reference = 1e300;
    double measured = 1e300;
};

template <class F>
double Micros(int calls, F& f) {
    Clock::time_point start = Clock::now();
    for (int c = 0; c < calls; ++c) {
        f();
    }
    std::chrono::duration<double, std::micro> took = Clock::now() - start;
    return took.count() / calls;
}

template <class R, class M>
Pair BestOfTurns(int rounds, int calls, R reference, M measured) {
    Pair best;
    for (int r = 0; r < rounds; ++r) {
        best.reference = std::min(best.reference, Micros(calls, reference));
        best.measured = std::min(best.measured, Micros(calls, measured));
    }
    return best;
}

volatile std::size_t sink = 0;

}  // namespace

int main() {
    const df::Course course = EighteenHoles();
    const std::string text = df::CourseWriter::ToXml(course);
    std::size_t tiles = 0;
    for (const df::CourseHole& hole : *course.holes) {
        tiles += hole.tiles->size();
    }
    std::printf("course: %zu holes, %zu tiles, %zu bytes\n", course.holes->size(), tiles,
                text.size());

    constexpr int kRounds = 30;
    constexpr int kCalls = 10;

    Pair reading = BestOfTurns(
        kRounds, kCalls,
        [&] {
            pugi::xml_document document;
            document.load_buffer(text.data(), text.size());
            sink = sink + (document.first_child() ? 1 : 0);
        },
        [&] {
            df::CourseReadResult result = df::CourseReader::Read(text, "bench.xml");
            sink = sink + result.course->holes->size();
        });

    pugi::xml_document parsed;
    parsed.load_buffer(text.data(), text.size());
    Pair writing = BestOfTurns(
        kRounds, kCalls,
        [&] {
            std::string out;
            StringWriter writer(out);
            parsed.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
            sink = sink + out.size();
        },
        [&] {
            std::string out = df::CourseWriter::ToXml(course);
            sink = sink + out.size();
        });

    // For scale only: a real write also flushes the file to disk.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / "discfall-bench-course.xml";
    auto writeFile = [&] {
        if (auto error = df::CourseWriter::WriteFile(course, file)) {
            std::fprintf(stderr, "%s\n", error->c_str());
        }
    };
    double toDisk = 1e300;
    for (int r = 0; r < 5; ++r) {
        toDisk = std::min(toDisk, Micros(4, writeFile));
    }
    std::filesystem::remove(file);

    double rawParse = reading.reference;
    double read = reading.measured;
    double rawSave = writing.reference;
    double write = writing.measured;
    std::printf("raw pugixml parse   %9.1f us\n", rawParse);
    std::printf("CourseReader::Read  %9.1f us   ratio %.2f\n", read, read / rawParse);
    std::printf("raw pugixml save    %9.1f us\n", rawSave);
    std::printf("CourseWriter::ToXml %9.1f us   ratio %.2f\n", write, write / rawSave);
    std::printf("CourseWriter::WriteFile (temp file, fsync, rename) %9.1f us\n", toDisk);
    std::printf("verdict: read_to_raw_parse %.3f goal <=%.1f %s\n", read / rawParse, kReadGoal,
                read / rawParse <= kReadGoal ? "met" : "missed");
    std::printf("verdict: write_to_raw_save %.3f goal <=%.1f %s\n", write / rawSave, kWriteGoal,
                write / rawSave <= kWriteGoal ? "met" : "missed");
    return 0;
}
