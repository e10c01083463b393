/*
 * Lets the making of pictures ahead run to its end, then draws the scenes of a player's road and
 * fails if a picture is still painted on the main thread. The renderer's painter wraps the game's
 * own and records names by calling thread, which separates painting in a frame from painting on a
 * worker. The record is checked before the first scene and after each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "app/GameArt.h"
#include "app/MadeAhead.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "progress/CourseHandOver.h"
#include "scenes/BuildList.h"
#include "scenes/CourseEditorScene.h"
#include "scenes/GameScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Once the pictures made ahead are in, no scene a player reaches paints one on the frame
// that shows it: a texture a scene draws that the list leaves out shows here by name.
TEST(MadeAhead, NoSceneOnThePlayersRoadPaintsAPictureInItsFrames) {
    EngineConfig config;
    config.ads = "none";
    test::TestEngine t(config);
    RegisterScenes(t.engine().scenes());
    t.engine().scenes().LoadScene("Startup");
    t.engine().scenes().ApplyPending();

    const std::thread::id main = std::this_thread::get_id();
    std::mutex mutex;
    std::set<std::string> paintedInFrame;
    TexturePainter art = GameArt::Painter();
    Offscreen target(270, 480);
    ASSERT_TRUE(target.ok());
    Renderer renderer(target.renderer(), nullptr, [&](const std::string& name) {
        PaintedTexture painted = art(name);
        // A null surface means the name has no picture, so nothing was painted and it does not
        // count.
        if (painted.surface && std::this_thread::get_id() == main) {
            std::lock_guard<std::mutex> lock(mutex);
            paintedInFrame.insert(name);
        }
        return painted;
    });
    {
        // The block ends MadeAhead before any scene is drawn, while the renderer's textures live
        // on to be used.
        MadeAhead ahead(t.engine(), renderer.textures());
        // Polls until TakeReady reports true; 600000 tries with a sleep of at least 1 ms give it
        // ten minutes or more.
        for (int i = 0; i < 600000 && !renderer.textures().TakeReady(64); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(paintedInFrame.empty()) << *paintedInFrame.begin();

    // Written only after the making ahead has ended, so that work cannot have relied on this
    // choice of course.
    CourseHandOver::WriteOnePlayer(t.engine().settings(), "Meadow");
    const std::pair<const char*, const char*> road[] = {{"Startup", ""},
                                                        {"MainMenu", ""},
                                                        {"Game", ""},
                                                        {"Menu", ""},
                                                        {"Game", GameScene::kCourseIntent},
                                                        {CourseEditorScene::kName, ""}};
    for (const auto& [scene, intent] : road) {
        t.engine().scenes().LoadScene(scene, intent);
        t.engine().scenes().ApplyPending();
        // Several frames are drawn because a scene may first show a picture some frames after it
        // opens.
        for (int frame = 0; frame < 20; ++frame) {
            t.Step();
            renderer.Draw(t.engine());
        }
        std::string names;
        for (const std::string& name : paintedInFrame) {
            names += " " + name;
        }
        EXPECT_TRUE(paintedInFrame.empty()) << scene << " " << intent << " painted" << names;
        // Cleared so that the next scene answers only for its own pictures.
        paintedInFrame.clear();
    }
}

}  // namespace
}  // namespace df
