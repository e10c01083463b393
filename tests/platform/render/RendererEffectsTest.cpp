/*
 * Tests the effects that change over time: particle bursts and animator tweens. Most tests drive
 * them with engine steps or direct calls to Advance and read their state back. Others draw a frame
 * and count lit pixels, to show that the state reaches the screen. Two rules run through the
 * tests: effects must not disturb the game's random numbers, and animations must keep running
 * while play is paused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/Art.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Offscreen.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace df {
namespace {

TEST(ParticleBurst, FliesOutFadesAndEndsWithinItsLifetime) {
    test::TestEngine t;
    ParticleSystem* burst = nullptr;
    t.Load("Burst", [&](Scene& s) {
        GameObject* o = s.CreateObject("HitEffect");
        o->transform().SetPosition({3, -2, 0});
        burst = o->AddComponent<ParticleSystem>();
    });
    t.Step();
    // Adding the component and stepping the scene is not enough to start a burst; it waits for
    // Play.
    EXPECT_FALSE(burst->isPlaying());
    burst->Play();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->particleCount(), burst->burstCount);
    // Steps are a sixtieth of a second, so this stops three steps short of the end and the next
    // four go one past it. With a lifetime of 0.5 s that means 27 steps, then 31, around the 30 it
    // takes.
    t.Step(static_cast<int>(burst->lifetime * 60.0f) - 3);
    EXPECT_TRUE(burst->isPlaying());
    t.Step(4);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->particleCount(), 0);

    // Playing again restarts the whole burst; stopping or hiding clears it.
    burst->Play();
    t.Step(10);
    burst->Play();
    // Ten steps into a burst, a second Play must give one full burst and not add to the particles
    // still in flight.
    EXPECT_EQ(burst->particleCount(), burst->burstCount);
    burst->Stop();
    EXPECT_FALSE(burst->isPlaying());
    burst->Play();
    burst->gameObject()->SetActive(false);
    EXPECT_FALSE(burst->isPlaying());
}

// Two fresh engines draw the same two numbers, one of them after a burst has played. If particles
// took their randomness from the engine's stream, the two lists would differ.
TEST(ParticleBurst, LeavesTheGameRandomStreamAlone) {
    auto draws = [](bool withBurst) {
        test::TestEngine t;
        ParticleSystem* burst = nullptr;
        t.Load("Burst",
               [&](Scene& s) { burst = s.CreateObject("E")->AddComponent<ParticleSystem>(); });
        t.Step();
        if (withBurst) {
            burst->Play();
            t.Step(5);
        }
        // Values in a braced list are evaluated from left to right, so the two draws keep their
        // order.
        return std::vector<int>{t.engine().random().Range(0, 1000),
                                t.engine().random().Range(0, 1000)};
    };
    EXPECT_EQ(draws(true), draws(false));
}

TEST(ParticleBurst, DrawsAroundItsObject) {
    test::TestEngine t;
    ParticleSystem* burst = nullptr;
    t.Load("Burst", [&](Scene& s) {
        GameObject* cam = s.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        burst = s.CreateObject("E")->AddComponent<ParticleSystem>();
        // Equal start and end colours switch off the fade, so a particle's brightness does not
        // depend on its age.
        burst->startColor = Color(1, 1, 1, 1);
        burst->endColor = Color(1, 1, 1, 1);
    });
    t.Step();
    burst->Play();
    // Gives the particles time to leave the centre and reach every quarter, while they are still
    // alive.
    t.Step(6);
    Offscreen target(540, 960);
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    renderer.Draw(t.engine());
    // Lit pixels around the centre in every quarter, none far away.
    SDL_Surface* s = target.surface();
    int quarters[4] = {0, 0, 0, 0};
    int far = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // The background is black, so a red value of 128 or more can only come from a
            // particle.
            if (p[0] < 128) {
                continue;
            }
            // At 96 px per unit, 150 px is a little over 1.5 units from the object.
            if (std::hypot(x - 270, y - 480) > 150) {
                ++far;
            }
            // The index adds 1 for the right half and 2 for the lower half, so the lower right
            // quarter is 3.
            quarters[(x < 270 ? 0 : 1) + (y < 480 ? 0 : 2)]++;
        }
    }
    for (int q : quarters) {
        EXPECT_GT(q, 0);
    }
    EXPECT_EQ(far, 0);
}

TEST(AnimatorState, TweensScaleAndAlphaThenHolds) {
    test::TestEngine t;
    Animator* anim = nullptr;
    t.Load("Anim", [&](Scene& s) {
        anim = s.CreateObject("Panel")->AddComponent<Animator>();
        // Scale and alpha both go from 0 to 1 over half a second. Linear easing makes the expected
        // values simple fractions of the elapsed time.
        anim->AddState("0", {0.0f, 1.0f, 0.0f, 1.0f, 0.5f, Animator::Ease::Linear, false});
    });
    t.Step();
    EXPECT_FLOAT_EQ(anim->currentScale(), 1.0f);  // nothing played yet: as authored
    anim->Play("0");
    // Play applies the start values at once, before any time has passed.
    EXPECT_FLOAT_EQ(anim->currentScale(), 0.0f);
    EXPECT_FLOAT_EQ(anim->currentAlpha(), 0.0f);
    anim->Advance(0.25f);
    // A quarter of a second is half of the 0.5 s duration, so both values are halfway.
    EXPECT_NEAR(anim->currentScale(), 0.5f, 1e-5f);
    EXPECT_NEAR(anim->currentAlpha(), 0.5f, 1e-5f);
    anim->Advance(1.0f);
    // The total of 1.25 s is well past the end. The value stops at the target and does not run on.
    EXPECT_FLOAT_EQ(anim->currentScale(), 1.0f);
    EXPECT_FALSE(anim->isPlaying());
    // An unknown state changes nothing.
    anim->Play("missing");
    // Play with an unknown name keeps the finished state and its held values; it does not fall
    // back to the authored scale.
    EXPECT_EQ(anim->currentState(), "0");
    EXPECT_FLOAT_EQ(anim->currentScale(), 1.0f);
}

TEST(AnimatorState, RunsWhilePlayIsPausedAndReachesChildren) {
    test::TestEngine t;
    Animator* anim = nullptr;
    GameObject* child = nullptr;
    t.Load("Anim", [&](Scene& s) {
        GameObject* panel = s.CreateObject("Panel");
        anim = panel->AddComponent<Animator>();
        anim->AddState("0", {0.5f, 1.5f, 1.0f, 0.0f, 1.0f, Animator::Ease::Linear, false});
        child = s.CreateObject("Label", &panel->transform());
    });
    t.Step();
    // A time scale of 0 stops game time, so the animator has to advance on unscaled time.
    t.engine().time().SetTimeScale(0.0f);
    anim->Play("0");
    t.Step(30);
    // Thirty steps are half of the one second duration. Scale goes from 0.5 to 1.5 and is 1 at the
    // midpoint; alpha goes from 1 to 0 and is 0.5. Both are asked of the child, which has no
    // animator and gets them from its parent.
    EXPECT_NEAR(Animator::ScaleFor(child), 1.0f, 0.02f);
    EXPECT_NEAR(Animator::AlphaFor(child), 0.5f, 0.02f);
    anim->SetEnabled(false);
    // A disabled animator no longer counts, and the scale falls back to 1.
    EXPECT_FLOAT_EQ(Animator::ScaleFor(child), 1.0f);
}

TEST(AnimatorState, SpritesDrawAtTheAnimatedScale) {
    test::TestEngine t;
    Animator* anim = nullptr;
    t.Load("Anim", [&](Scene& s) {
        GameObject* cam = s.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        GameObject* o = s.CreateObject("Square");
        o->AddComponent<SpriteRenderer>("white", Vector2{2, 2});  // 192 px at scale 1
        anim = o->AddComponent<Animator>();
        // Start and end scale are the same, so the drawn size does not depend on how far the
        // animation has run.
        anim->AddState("pop", {0.5f, 0.5f, 1.0f, 1.0f, 1.0f, Animator::Ease::Linear, false});
    });
    t.Step();
    Offscreen target(540, 960);
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    // Draws a frame and counts the bright pixels in the middle row, which equals the width of the
    // square in pixels.
    auto litRow = [&]() {
        renderer.Draw(t.engine());
        SDL_Surface* s = target.surface();
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + 480 * s->pitch;
        int lit = 0;
        for (int x = 0; x < 540; ++x) {
            lit += row[x * 4] > 128 ? 1 : 0;
        }
        return lit;
    };
    // Nothing has been played yet, so the sprite shows at its own size of 2 units, 2 * 96 = 192
    // px.
    EXPECT_NEAR(litRow(), 192, 2);
    anim->Play("pop");
    // No step runs after Play, so the half scale has to show in the very next frame. The tolerance
    // of 2 px allows for rounding at the edges.
    EXPECT_NEAR(litRow(), 96, 2);
}

}  // namespace
}  // namespace df
