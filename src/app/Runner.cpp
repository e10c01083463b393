/*
 * Fixes the order inside a frame, with sources first, then the recorder's copy of the pending
 * events, the engine step and the hooks, and repeats it until a stop condition holds.
 */
#include "app/Runner.h"

#include "platform/engine/Engine.h"

namespace df {

void Runner::PlayScript(InputScript script) {
    script_ = std::make_unique<InputScript>(std::move(script));
    AddSource([this](std::int64_t frame, Input& input) { script_->Feed(frame, input); });
}

Runner::~Runner() {
    FinishRecording();
}

std::optional<std::string> Runner::FinishRecording() {
    if (!recorder_) {
        return std::nullopt;
    }
    std::optional<std::string> error = recorder_->Finish();
    // Dropping the recorder makes a second call, such as the destructor's, return nothing.
    recorder_.reset();
    return error;
}

void Runner::Frame() {
    // Read before Step, so sources and recorder share one frame number.
    std::int64_t frame = engine_.time().frameCount();
    Input& input = engine_.input();
    for (const Source& source : sources_) {
        source(frame, input);
    }
    if (recorder_) {
        for (const InputEvent& e : input.Pending()) {
            recorder_->Record(frame, e);
        }
    }
    engine_.Step();
    for (const Hook& hook : after_) {
        hook(engine_);
    }
}

std::int64_t Runner::Run(std::optional<std::int64_t> frames, const std::function<bool()>& until) {
    std::int64_t run = 0;
    while (!engine_.quitRequested() && (!frames || run < *frames) && !(until && until())) {
        Frame();
        ++run;
    }
    return run;
}

}  // namespace df
