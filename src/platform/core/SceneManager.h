#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ScreenFit.h"

namespace df {

class EngineCore;
class GameObject;
class Scene;

// The build list and the loaded scene. Loads take effect at the end of the
// frame; objects kept across loads live in a scene of their own.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(EngineCore* core);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Appends a scene to the build list; its index is its position. `fit` is how its play
    /// area takes the window, set before the scene builds.
    int Add(std::string name, Builder builder, ScreenFit fit = ScreenFit::Portrait);
    int SceneCount() const { return static_cast<int>(entries_.size()); }
    int IndexOf(const std::string& name) const;  // -1 when not in the list
    const std::string& NameOf(int index) const { return entries_.at(index).name; }

    // Requests a load; unknown scenes are refused with a log line. The intent
    // travels with the load and tells a scene that serves several purposes
    // which one it is loaded for (read it with Scene::intent()).
    bool LoadScene(int buildIndex, std::string intent = "");
    bool LoadScene(const std::string& name, std::string intent = "");
    bool LoadPending() const { return pending_.has_value(); }
    // Replaces the loaded scene with the requested one, if any.
    void ApplyPending();

    Scene& activeScene() { return *active_; }
    bool hasActiveScene() const { return active_ != nullptr; }
    Scene& persistentScene() { return *persistent_; }

    void DontDestroyOnLoad(GameObject* object);

  private:
    struct Entry {
        std::string name;
        Builder builder;
        ScreenFit fit = ScreenFit::Portrait;
    };

    EngineCore* core_;
    std::vector<Entry> entries_;
    std::optional<int> pending_;
    std::string pendingIntent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
};

}  // namespace df
