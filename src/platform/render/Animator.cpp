/*
 * Plays named animations of scale and alpha, computing values for others to read rather than
 * changing the object. Play copies a state, Update moves its clock on, and currentScale and
 * currentAlpha blend the state's ends by Progress. ScaleFor and AlphaFor answer for an object from
 * its nearest enabled Animator, itself or an ancestor.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace df {

void Animator::AddState(const std::string& name, State state) {
    // Replaces a state of the same name; one already playing runs on from its copy.
    states_[name] = state;
}

void Animator::Play(const std::string& name) {
    auto it = states_.find(name);
    // An unknown name leaves the current animation running.
    if (it == states_.end()) {
        return;
    }
    current_ = name;
    state_ = it->second;
    elapsed_ = 0.0f;
    playing_ = true;
}

void Animator::Advance(float seconds) {
    if (!playing_) {
        return;
    }
    elapsed_ += seconds;
    if (elapsed_ >= state_.duration) {
        if (state_.loop && state_.duration > 0.0f) {
            // Carries the excess into the next round: 1.2 seconds in a 0.5 second loop leaves 0.2.
            // A zero duration ends instead, as fmod would give NaN.
            elapsed_ = std::fmod(elapsed_, state_.duration);
        } else {
            // Held at the end, so the final scale and alpha stay.
            elapsed_ = state_.duration;
            playing_ = false;
        }
    }
}

void Animator::Update() {
    Time& t = core().time();
    Advance(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

float Animator::Progress() const {
    if (current_.empty()) {
        return 1.0f;
    }
    float t = state_.duration > 0.0f ? Mathf::Clamp01(elapsed_ / state_.duration) : 1.0f;
    switch (state_.ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f;
            const float c3 = c1 + 1.0f;
            float u = t - 1.0f;
            // Overshoots before settling at 1: t = 0.5 gives about 1.088.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

float Animator::currentScale() const {
    if (current_.empty()) {
        return 1.0f;
    }
    // Unclamped so an overshooting ease can pop past the end scale.
    float p = Progress();
    return state_.fromScale + (state_.toScale - state_.fromScale) * p;
}

float Animator::currentAlpha() const {
    if (current_.empty()) {
        return 1.0f;
    }
    return Mathf::Lerp(state_.fromAlpha, state_.toAlpha, Progress());
}

const Animator* Animator::Find(const GameObject* object) {
    for (const GameObject* o = object; o;) {
        // The nearest one wins; scales of further ancestors are not multiplied in.
        if (const auto* a = o->GetComponent<Animator>(); a && a->enabled()) {
            return a;
        }
        const Transform* parent = o->transform().parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

float Animator::ScaleFor(const GameObject* object) {
    const Animator* a = Find(object);
    return a ? a->currentScale() : 1.0f;
}

float Animator::AlphaFor(const GameObject* object) {
    const Animator* a = Find(object);
    return a ? a->currentAlpha() : 1.0f;
}

}  // namespace df
