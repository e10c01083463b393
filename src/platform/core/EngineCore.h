#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PhysicsWorldMaker.h"
#include "platform/core/Random.h"
#include "platform/core/ResourceFolder.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/math/Vector2.h"

namespace df {

class Engine;
class Scene;

// What every folder of the engine shares: clock, random generator, log, resource
// folder, scenes and screen size. The parts the engine composes above core (input,
// sound, adverts) are found here by type, so core names none of them.
class EngineCore {
  public:
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    /// The whole engine this core is part of. Only code that includes
    /// platform/engine/Engine.h can use it.
    Engine& engine() const { return *whole_; }

    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    ResourceFolder& resources() { return resources_; }
    SceneManager& scenes() { return *scenes_; }
    Scene& activeScene() { return scenes_->activeScene(); }

    /// The play area in screen pixels (input and cameras use it): the portrait size, or
    /// wider for a scene that takes the whole window.
    Vector2 screenSize() const { return screenSize_; }
    /// Sets the portrait play area (screen pixels) and fits the screen to it again.
    void SetScreenSize(Vector2 size);
    /// The output's size in pixels (the window's drawing surface or the headless picture);
    /// the runner that owns the output tells it. Taken when the next scene loads.
    void SetOutputSize(Vector2 size) { outputSize_ = size; }
    Vector2 outputSize() const { return outputSize_; }
    /// How the active scene's play area takes the output; the scene manager sets it before
    /// a scene builds, and the screen size follows.
    ScreenFit screenFit() const { return screenFit_; }
    void FitScreen(ScreenFit fit);

    /// Asks the program to end after this frame.
    void Quit() { quitRequested_ = true; }
    /// False where the host, not the game, ends the program (a browser tab).
    static constexpr bool CanQuit() {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return true;
#endif
    }
    bool quitRequested() const {
        return quitRequested_;
    }

    /// A new physics world for a scene; Scene calls it on the first use of its world.
    PhysicsWorldPtr MakePhysicsWorld() const;

    /// Lets the engine's folders find `part` by its type T; null withdraws it.
    /// The engine calls it for the parts it owns; the part must outlive its use.
    template <typename T>
    void Provide(T* part) {
        std::erase_if(parts_, [](const Part& p) { return p.type == typeid(T); });
        if (part != nullptr) {
            parts_.push_back({typeid(T), part});
        }
    }
    /// The part of type T, or null when none was provided.
    template <typename T>
    T* Find() const {
        for (const Part& p : parts_) {
            if (p.type == typeid(T)) {
                return static_cast<T*>(p.part);
            }
        }
        return nullptr;
    }
    /// The part of type T; throws std::logic_error when none was provided.
    template <typename T>
    T& Get() const {
        T* part = Find<T>();
        if (part == nullptr) {
            throw std::logic_error("the engine provides no such part");
        }
        return *part;
    }

  protected:
    /// `whole` is the engine deriving from this core; `step` in seconds.
    EngineCore(Engine* whole, std::uint64_t seed, float step, Vector2 screenSize, bool echoLog);
    ~EngineCore();

    void SetPhysicsWorldMaker(PhysicsWorldMaker maker) {
        physicsWorldMaker_ = std::move(maker);
    }
    /// Unloads every scene while the parts their components use still exist.
    void CloseScenes() {
        scenes_.reset();
    }

  private:
    struct Part {
        std::type_index type;
        void* part;
    };

    Engine* whole_;
    Time time_;
    Random random_;
    Log log_;
    ResourceFolder resources_;
    std::unique_ptr<SceneManager> scenes_;
    Vector2 portraitSize_;
    Vector2 screenSize_;
    Vector2 outputSize_{};
    ScreenFit screenFit_ = ScreenFit::Portrait;
    bool quitRequested_ = false;
    PhysicsWorldMaker physicsWorldMaker_;
    std::vector<Part> parts_;
};

}  // namespace df
