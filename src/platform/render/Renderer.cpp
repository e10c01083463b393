/*
 * Builds a frame in steps: walk the object trees, sort their drawables into a world list and a
 * canvas list, then let each one draw itself with a shared DrawContext. Begin has to come before
 * DrawLists, since it fits the play area, paints the bars and fills the context the drawables
 * read. Both Draw overloads follow that path and leave the result in the back buffer until Present
 * shows it. Drawables come back here through Project to turn world points into output pixels.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Letterbox.h"

namespace df {

namespace {

// Textures painted in the background go up a few a frame, so none holds a frame up.
constexpr int kUploadsPerFrame = 2;

void SetColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                           Color::ToByte(c.a));
}

// Walks depth first, parent before children, so on the canvas a child lands on top of its parent.
// An inactive or destroyed object cuts off its whole subtree, while a disabled component is passed
// over alone. The lists borrow raw pointers, so no component may be freed between collecting and
// drawing.
void CollectTree(const GameObject* object, std::vector<Drawable*>& world,
                 std::vector<Drawable*>& canvas) {
    if (!object->activeSelf() || object->destroyed()) {
        return;
    }
    for (const auto& component : object->components()) {
        if (!component->enabled()) {
            continue;
        }
        // Drawable is a base beside Component, not derived from it, so only a dynamic_cast can
        // cross from one to the other.
        if (auto* d = dynamic_cast<Drawable*>(component.get())) {
            (d->onCanvas() ? canvas : world).push_back(d);
        }
    }
    for (const Transform* child : object->transform().children()) {
        CollectTree(child->gameObject(), world, canvas);
    }
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Fonts* fonts, TexturePainter painter)
    : renderer_(renderer),
      fonts_(fonts),
      textures_(std::make_unique<TextureCache>(renderer, std::move(painter))),
      shapes_(std::make_unique<ShapeCache>(renderer)) {}

// The caches free their SDL textures here, so the SDL renderer, which this class does not own,
// must still exist.
Renderer::~Renderer() = default;

void Renderer::Begin(const Camera* camera, Vector2 screenSize, ScreenFit fit) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = Letterbox::Fit(w, h, screenSize, fit);
    // Filled rectangles obey the clip, so one left set would cut the bars short.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending, a bar colour with alpha below 1 replaces the play colour instead of mixing
    // with it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // One full clear in the play colour, then the bars: each pixel written once.
    SetColor(renderer_, camera ? camera->backgroundColor : background);
    SDL_RenderClear(renderer_);
    SetColor(renderer_, barColor);
    // Left and right bars run the full height; top and bottom ones span only the play area, so
    // none overlap. With a 1000x1600 output and a play area of {50, 0, 900, 1600}, the side bars
    // are 50 wide at x 0 and 950, and the other two have no height and are skipped below.
    const SDL_Rect bars[] = {
        {0, 0, viewport_.x, h},
        {viewport_.x + viewport_.w, 0, w - viewport_.x - viewport_.w, h},
        {viewport_.x, 0, viewport_.w, viewport_.y},
        {viewport_.x, viewport_.y + viewport_.h, viewport_.w, h - viewport_.y - viewport_.h},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_RenderFillRect(renderer_, &bar);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Nothing drawn in play may spill into the bars.
    SDL_RenderSetClipRect(renderer_, &viewport_);
    // Start from an empty context so nothing carries over from the frame before.
    context_ = DrawContext{};
    context_.renderer = renderer_;
    context_.camera = camera;
    context_.viewport = viewport_;
    // Canvas sizes are given for a play area 1920 high: at 960 output pixels the scale is 0.5.
    context_.canvasScale = static_cast<float>(viewport_.h) / 1920.0f;
    context_.textures = textures_.get();
    context_.shapes = shapes_.get();
    context_.fonts = fonts_;
}

void Renderer::Collect(const Scene& scene, std::vector<Entry>& world,
                       std::vector<Entry>& canvas) const {
    std::vector<Drawable*> w;
    std::vector<Drawable*> c;
    for (const auto& object : scene.objects()) {
        // Start at the roots only; CollectTree reaches the children, which would otherwise be
        // listed twice.
        if (object->transform().parent() == nullptr) {
            CollectTree(object.get(), w, c);
        }
    }
    for (Drawable* d : w) {
        // The list's size before the push is the entry's sequence, so numbering runs on when a
        // second scene is collected into the same list.
        world.push_back({d, d->sortingOrder(), world.size()});
    }
    for (Drawable* d : c) {
        canvas.push_back({d, d->sortingOrder(), canvas.size()});
    }
}

void Renderer::DrawLists(std::vector<Entry>& world, std::vector<Entry>& canvas) {
    // Equal orders fall back to collection order: orders 5, 1, 5 with sequences 0, 1, 2 are drawn
    // as 1, 0, 2.
    auto bySort = [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    std::stable_sort(world.begin(), world.end(), bySort);
    // World drawables need a camera to be placed; the canvas is drawn without one.
    if (context_.camera) {
        for (Entry& e : world) {
            e.drawable->Draw(context_);
        }
    }
    // Hierarchy order first; sorting order only breaks ties within it.
    for (Entry& e : canvas) {
        e.drawable->Draw(context_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::Draw(EngineCore& engine) {
    textures_->TakeReady(kUploadsPerFrame);
    // Before the first scene loads only the kept objects exist.
    Scene* active = engine.scenes().hasActiveScene() ? &engine.activeScene() : nullptr;
    Scene& kept = engine.scenes().persistentScene();
    const Camera* camera = active ? Camera::main(*active) : nullptr;
    // The active scene's camera wins; the kept objects' camera serves when there is no active
    // scene or it has no camera.
    if (!camera) {
        camera = Camera::main(kept);
    }
    Begin(camera, engine.screenSize(), engine.screenFit());
    std::vector<Entry> world;
    std::vector<Entry> canvas;
    if (active) {
        Collect(*active, world, canvas);
    }
    // Kept objects (the adverts) draw above the scene's own widgets.
    std::vector<Entry> keptCanvas;
    // Kept world drawables join the scene's list and are sorted among them; only their canvas
    // widgets are held apart, to be appended last.
    Collect(kept, world, keptCanvas);
    for (Entry& e : keptCanvas) {
        e.sequence += canvas.size();
        canvas.push_back(e);
    }
    DrawLists(world, canvas);
}

void Renderer::Draw(Scene& scene) {
    const Camera* camera = Camera::main(scene);
    Begin(camera, scene.core().screenSize(), scene.core().screenFit());
    std::vector<Entry> world;
    std::vector<Entry> canvas;
    Collect(scene, world, canvas);
    DrawLists(world, canvas);
}

std::vector<std::string> Renderer::TexturesShown(EngineCore& engine) {
    std::vector<Drawable*> drawables;
    auto collect = [&](const Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (object->transform().parent() == nullptr) {
                // The same vector stands in for both lists, as a texture is needed whichever layer
                // shows it. There is no camera or play area test, so sprites outside the view are
                // named too.
                CollectTree(object.get(), drawables, drawables);
            }
        }
    };
    if (engine.scenes().hasActiveScene()) {
        collect(engine.activeScene());
    }
    collect(engine.scenes().persistentScene());
    std::vector<std::string> names;
    for (const Drawable* d : drawables) {
        std::string name = d->textureName();
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
}

void Renderer::PresentBlank() {
    SetColor(renderer_, background);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

Renderer::Projected Renderer::Project(const DrawContext& context, Vector3 world) {
    Projected p;
    const Camera* camera = context.camera;
    // A default Projected has visible false, so returning it early tells the caller to skip the
    // point.
    if (!camera || !camera->InDepthRange(world.z)) {
        return p;
    }
    Vector2 screenSize = camera->core().screenSize();
    Vector3 s = camera->WorldToScreenPoint(world);
    // The camera works in screen units, which are then fitted to the play area: 100 screen pixels
    // per unit at a scale of 0.5 make 50 output pixels per unit.
    float scale = Letterbox::Scale(context.viewport, screenSize);
    p.output = Letterbox::ScreenToOutput(context.viewport, screenSize, {s.x, s.y});
    p.pixelsPerUnit = camera->PixelsPerUnit(world.z) * scale;
    p.visible = true;
    return p;
}

}  // namespace df
