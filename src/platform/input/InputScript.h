#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/input/Input.h"

namespace df {

// A recorded input session: one event per line, "FRAME EVENT ARGS", with
// screen pixel coordinates. Events: down X Y, move X Y, up X Y,
// touch-begin ID X Y, touch-move ID X Y, touch-end ID X Y,
// key-down NAME, key-up NAME, text "...", and # comments. A key name with a
// space in it ("Left Shift") is written quoted, as texts are.
class InputScript {
  public:
    // A long recorded session is a few megabytes; a script is refused above this.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    // Coordinates beyond this many pixels are no screen's: refused.
    static constexpr float kMaxCoordinate = 1.0e6f;

    struct Entry {
        std::int64_t frame = 0;
        InputEvent event;
    };

    // Parses a script; on a bad line, returns nothing and sets error to
    // "LINE: what is wrong".
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string& error);

    static std::string Format(std::int64_t frame, const InputEvent& event);

    const std::vector<Entry>& entries() const { return entries_; }
    std::int64_t lastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }

    // Pushes every event of the given frame into the input queue.
    void Feed(std::int64_t frame, Input& input);

  private:
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

// Writes the events a session sees, in script form, as they are pushed. They go
// to a hidden file beside the path, which Finish puts in place.
class InputRecorder {
  public:
    explicit InputRecorder(const std::filesystem::path& path);
    // False once opening or a write failed.
    bool ok() const { return out_.ok(); }
    const std::string& error() const { return out_.error(); }
    void Record(std::int64_t frame, const InputEvent& event);
    // The first error of the recording, or nothing when it is in place.
    std::optional<std::string> Finish();

  private:
    AtomicFile out_;
};

}  // namespace df
