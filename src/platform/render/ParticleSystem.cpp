/*
 * Runs a burst of particles from launch to fade. Play fills the list, Update passes the frame's
 * time to Advance, which moves, slows and ages the particles and drops the expired ones, and Draw
 * projects what is left. An empty list means nothing is playing.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace df {

void ParticleSystem::Start() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    particles_.clear();
    // The origin is read once, so particles in flight do not follow the object in x and y; Draw
    // reads its z afresh.
    Vector2 origin = gameObject() ? transform().position().xy() : Vector2{};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < burstCount; ++i) {
        // Evenly spread with a little jitter, so a burst always reads as round.
        float angle = (static_cast<float>(i) + unit(random_) * 0.8f) /
                      static_cast<float>(std::max(burstCount, 1)) * Mathf::kPi * 2.0f;
        // Speeds spread from 55% to 100% of the set value, 1.925 to 3.5 at the default, which
        // fills the burst instead of drawing a ring.
        float s = speed * (0.55f + 0.45f * unit(random_));
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
        p.sizeScale = 0.7f + 0.6f * unit(random_);
        particles_.push_back(p);
    }
}

void ParticleSystem::Stop() {
    particles_.clear();
}

void ParticleSystem::Advance(float seconds) {
    if (particles_.empty()) {
        return;  // most systems wait for a burst most of the time
    }
    // Exponential decay makes the speed lost independent of the frame rate: drag 3 over 0.5
    // seconds leaves about 22%, in one step or many.
    float slow = std::exp(-drag * seconds);
    for (Particle& p : particles_) {
        p.position += p.velocity * seconds;
        p.velocity *= slow;
        p.age += seconds;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::Update() {
    Advance(core().time().deltaTime());
}

void ParticleSystem::Draw(DrawContext& context) {
    if (particles_.empty() || !context.textures) {
        return;
    }
    SDL_Texture* texture = context.textures->Texture(sprite);
    if (!texture) {
        return;
    }
    float z = transform().position().z;
    for (const Particle& p : particles_) {
        Renderer::Projected pr = Renderer::Project(context, {p.position.x, p.position.y, z});
        if (!pr.visible) {
            continue;
        }
        float t = lifetime > 0.0f ? Mathf::Clamp01(p.age / lifetime) : 1.0f;
        Color c = Color::Lerp(startColor, endColor, t);
        // Particles shrink to 60% of their launch size by the end of their life.
        float px = size * p.sizeScale * (1.0f - 0.4f * t) * pr.pixelsPerUnit;
        SDL_FRect dst{pr.output.x - px * 0.5f, pr.output.y - px * 0.5f, px, px};
        TextureCache::Tint(texture, c);
        SDL_RenderCopyF(context.renderer, texture, nullptr, &dst);
    }
}

}  // namespace df
