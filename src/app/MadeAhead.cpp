#include "app/MadeAhead.h"

#include <algorithm>

#include "app/GameArt.h"
#include "assets/SoundBank.h"
#include "levels/SkinList.h"
#include "platform/core/ThreadPriority.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace df {

namespace {
// Enough to take everything a worker finishes while a frame passes.
constexpr int kTakenWhileWaiting = 64;
}  // namespace

MadeAhead::MadeAhead(Engine& engine, TextureCache& textures) : textures_(textures) {
    textures_.PaintInBackground(Pictures(engine));
#ifndef __EMSCRIPTEN__
    // The clips are made once per process; the first scene to play one finds them ready.
    sounds_ = std::thread([] {
        ThreadPriority::Lower();
        SoundBank::Get();
    });
#endif
}

MadeAhead::~MadeAhead() {
    if (sounds_.joinable()) {
        sounds_.join();
    }
}

bool MadeAhead::ShownReady(Engine& engine) {
    textures_.TakeReady(kTakenWhileWaiting);
    std::vector<std::string> shown = Renderer::TexturesShown(engine);
    return std::all_of(shown.begin(), shown.end(),
                       [this](const std::string& name) { return textures_.Has(name); });
}

std::vector<std::string> MadeAhead::Pictures(Engine& engine) {
    std::vector<std::string> names = Renderer::TexturesShown(engine);
    for (std::string& name : GameArt::Names()) {
        names.push_back(std::move(name));
    }
    SkinList skins;
    if (skins.Load(engine.config().dataDir / "skins.txt")) {
        for (const Skin& skin : skins.skins()) {
            names.push_back(skin.look.Key());
        }
    }
    return names;
}

}  // namespace df
