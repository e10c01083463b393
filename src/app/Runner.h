#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

namespace df {

class Engine;

// Runs the engine frame by frame. Input sources push their events before a
// frame, the recorder writes what they pushed, and hooks run after it
// (rendering, screenshots). Headless and window play share this loop.
class Runner {
  public:
    using Source = std::function<void(std::int64_t frame, Input& input)>;
    using Hook = std::function<void(Engine& engine)>;

    explicit Runner(Engine& engine) : engine_(engine) {}
    // Puts an unfinished recording in place; call FinishRecording first to hear of errors.
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    void AddSource(Source source) { sources_.push_back(std::move(source)); }
    void PlayScript(InputScript script);
    void Record(std::unique_ptr<InputRecorder> recorder) { recorder_ = std::move(recorder); }
    // Puts the recording in place; its first error, or nothing (also without a recording).
    std::optional<std::string> FinishRecording();
    void AddAfterFrame(Hook hook) { after_.push_back(std::move(hook)); }

    // One frame with its sources and hooks.
    void Frame();
    // Until the game quits, `frames` frames have run, or `until` holds.
    // Returns the number of frames run.
    std::int64_t Run(std::optional<std::int64_t> frames, const std::function<bool()>& until = {});

  private:
    Engine& engine_;
    std::vector<Source> sources_;
    std::vector<Hook> after_;
    std::unique_ptr<InputScript> script_;
    std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace df
