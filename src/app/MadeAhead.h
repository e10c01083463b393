#pragma once

#include <string>
#include <thread>
#include <vector>

namespace df {

class Engine;
class TextureCache;

// The pictures and sounds the game's scenes use, made on worker threads once the window has
// shown its first frame (the start-up's loading bar leaves them seconds), so no later frame
// stops to paint a texture or synthesize a clip.
class MadeAhead {
  public:
    /// Starts the work: the textures the next frame of `engine`'s scenes draws first, then
    /// every other picture and disc skin of the game into `textures`, and the sound bank.
    /// Main thread; `textures` must outlive this object.
    MadeAhead(Engine& engine, TextureCache& textures);
    /// Waits for the sounds (the pictures stop with the cache).
    ~MadeAhead();
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    /// Whether every texture the next frame of `engine`'s scenes draws is uploaded; takes what
    /// the workers have finished first. Never waits.
    bool ShownReady(Engine& engine);

    /// The game's textures in the order they are made: what `engine` shows now, the named
    /// pictures, then the skins of the disc list.
    static std::vector<std::string> Pictures(Engine& engine);

  private:
    TextureCache& textures_;
    std::thread sounds_;
};

}  // namespace df
