/*
 * Times a bare Box2D world that mirrors a scene's bodies, to give the engine's frame time
 * something to be measured against. The enabled bodies are copied into a fresh world, the dynamic
 * ones are collected, and the copy is stepped under the same kick schedule as the engine. The
 * result is kept beside the engine's time, so the figures have meaning only once both timings have
 * run.
 */
#include "support/EngineVsRaw.h"

#include <cstdio>
#include <vector>

namespace df {

b2Vec2 EngineVsRaw::KickVelocity(std::mt19937& rng) {
    std::uniform_real_distribution<float> v(-9.0f, 9.0f);
    return {v(rng), v(rng)};
}

void EngineVsRaw::TimeRaw(b2World& world) {
    // Gravity is zero, so the copies move only by their copied velocities, the kicks and their
    // collisions.
    b2World raw(b2Vec2(0.0f, 0.0f));
    CopyWorld(world, raw);
    std::vector<b2Body*> moving;
    for (b2Body* b = raw.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) {
            moving.push_back(b);
        }
    }
    std::mt19937 rng(7);
    step_ = MeanMicros(
        [&] {
            for (b2Body* b : moving) {
                b->SetLinearVelocity(KickVelocity(rng));
            }
        },
        [&] { raw.Step(1.0f / 60.0f, 8, 3); });
    rawMoving_ = moving.size();
    rawBodies_ = raw.GetBodyCount();
}

// Same type, pose, damping, velocity (a turning windmill turns on), fixtures, collision
// filter and mass.
void EngineVsRaw::CopyWorld(b2World& from, b2World& into) {
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) {
            continue;
        }
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.bullet = body->IsBullet();
        b2Body* copy = into.CreateBody(&def);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the copy shares nothing with the scene's world.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        // Mass comes last because adding a fixture with density recalculates it, which would
        // overwrite values set earlier.
        b2MassData mass;
        body->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
}

void EngineVsRaw::PrintFigures() const {
    std::printf("  whole engine frame   %.1f us  (%.3f%% of a 16.7 ms frame)\n", frame_, share());
    std::printf("  raw Box2D step       %.1f us\n", step_);
    std::printf("  ratio frame / raw    %.2fx\n", ratio());
}

}  // namespace df
