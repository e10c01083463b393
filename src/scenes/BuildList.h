#pragma once

#include <string>
#include <vector>

namespace df {

class SceneManager;

// The game's scenes in build order: the start-up scene is index 0 and the
// main menu index 1; the others are loaded by name.
void RegisterScenes(SceneManager& scenes);
// Their names, in the same order.
std::vector<std::string> SceneNames();

}  // namespace df
