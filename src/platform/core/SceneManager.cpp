/*
 * Keeps the build list and carries out scene loads in two steps. LoadScene only checks the target
 * and stores it with its intent; ApplyPending later drops the old scene, fits the screen, runs the
 * entry's builder and starts the new scene. Objects that must outlive a load are moved to a second
 * scene, which is created and started in the constructor.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/EngineCore.h"
#include "platform/core/Scene.h"

namespace df {

SceneManager::SceneManager(EngineCore* core)
    : core_(core), persistent_(std::make_unique<Scene>(core, "DontDestroyOnLoad", -1)) {
    persistent_->Start();
}

SceneManager::~SceneManager() {
    active_.reset();
    persistent_.reset();
}

int SceneManager::Add(std::string name, Builder builder, ScreenFit fit) {
    entries_.push_back({std::move(name), std::move(builder), fit});
    return static_cast<int>(entries_.size()) - 1;
}

int SceneManager::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SceneManager::LoadScene(int buildIndex, std::string intent) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        core_->log().Write("Scene " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    // A later request before ApplyPending replaces this one, target and intent together.
    pending_ = buildIndex;
    pendingIntent_ = std::move(intent);
    return true;
}

bool SceneManager::LoadScene(const std::string& name, std::string intent) {
    int index = IndexOf(name);
    if (index < 0) {
        core_->log().Write("Scene '" + name + "' is not in the build list");
        return false;
    }
    pending_ = index;
    pendingIntent_ = std::move(intent);
    return true;
}

void SceneManager::ApplyPending() {
    if (!pending_) {
        return;
    }
    int index = *pending_;
    // Cleared before the builder and Start run, so a load requested by either stays pending for
    // the next call.
    pending_.reset();
    active_.reset();  // the old scene's objects go before the new ones wake
    // The new scene builds for the screen it will have.
    core_->FitScreen(entries_[index].fit);
    active_ = std::make_unique<Scene>(core_, entries_[index].name, index);
    active_->SetIntent(std::move(pendingIntent_));
    pendingIntent_.clear();
    {
        // The scope must close before Start, as it holds back creation steps while the builder
        // makes its objects.
        Scene::BuildScope scope(*active_);
        entries_[index].builder(*active_);
    }
    active_->Start();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    Transform* root = &object->transform();
    // Keeping a child keeps the whole tree it belongs to.
    while (root->parent()) {
        root = root->parent();
    }
    GameObject* top = root->gameObject();
    if (top->scene() != persistent_.get()) {
        top->scene()->TransferTo(top, *persistent_);
    }
}

}  // namespace df
