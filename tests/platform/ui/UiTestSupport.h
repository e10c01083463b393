/*
 * Supplies the two halves of a UI test: a headless engine whose canvas can be filled with widgets
 * and driven by input, and an off-screen renderer that draws such a scene and counts the pixels it
 * changed. Positions are given in canvas units with y up and turned into screen pixels with y down
 * when events are pushed. Pushing only queues an event, so a test calls Step before it looks at
 * the outcome. The two classes meet in SoftwareCanvas::Draw, which takes the scene held by
 * UiScene.
 */
#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/render/ShapeCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace df::test {

// A headless engine with one scene holding a canvas; widgets are added under
// it and driven by pushed input events (540 x 960 play area: 0.5 px per unit).
class UiScene {
  public:
    // canvas_ is filled in when the scene is built; Object uses it as the default parent, so
    // nothing can be added before that.
    UiScene() {
        t_.Load("Ui", [this](Scene& s) {
            canvas_ = s.CreateObject("Canvas");
            canvas_->AddComponent<Canvas>();
            canvas_->AddComponent<RectTransform>();
        });
    }

    Engine& engine() { return t_.engine(); }
    Scene& scene() { return t_.scene(); }
    GameObject* canvas() { return canvas_; }

    // An object with a RectTransform pinned at a canvas point (units, y up,
    // from the lower left), sized in canvas units, under `parent` or the canvas.
    GameObject* Object(const std::string& name, Vector2 center, Vector2 size,
                       GameObject* parent = nullptr) {
        GameObject* o = scene().CreateObject(name, &(parent ? parent : canvas_)->transform());
        auto* rt = o->AddComponent<RectTransform>();
        // Directly under the canvas the anchor is the lower left corner, so center is a canvas
        // point. Under a parent it is the parent's middle, so center is an offset: {0, -200} in a
        // panel at {540, 960} lands at {540, 760}.
        rt->anchorMin = rt->anchorMax = {0, 0};
        if (parent) {
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        }
        rt->sizeDelta = size;
        rt->anchoredPosition = center;
        return o;
    }

    // The RectTransform is attached and placed before W is added, so the widget finds it there
    // from the start.
    template <typename W>
    W* Add(const std::string& name, Vector2 center, Vector2 size, GameObject* parent = nullptr) {
        return Object(name, center, size, parent)->AddComponent<W>();
    }

    // Screen pixel of a canvas point.
    static Vector2 Px(Vector2 canvas) { return {canvas.x * 0.5f, (1920.0f - canvas.y) * 0.5f}; }

    // Takes screen pixels, unlike Down, Move and Up, which convert first; touch tests therefore
    // call Px themselves.
    void Push(InputEvent::Kind kind, Vector2 screen, int finger = 0, std::string text = {}) {
        InputEvent e;
        e.kind = kind;
        e.position = screen;
        e.fingerId = finger;
        e.text = std::move(text);
        engine().input().Push(std::move(e));
    }
    // The canvas point {900, 1800} becomes pixel {450, 60}: 900 * 0.5 and (1920 - 1800) * 0.5.
    void Down(Vector2 canvasPoint) { Push(InputEvent::Kind::PointerDown, Px(canvasPoint)); }
    void Move(Vector2 canvasPoint) { Push(InputEvent::Kind::PointerMove, Px(canvasPoint)); }
    void Up(Vector2 canvasPoint) { Push(InputEvent::Kind::PointerUp, Px(canvasPoint)); }
    void Key(const std::string& name) {
        Push(InputEvent::Kind::KeyDown, {}, 0, name);
        Push(InputEvent::Kind::KeyUp, {}, 0, name);
    }
    void Type(const std::string& text) { Push(InputEvent::Kind::Text, {}, 0, text); }
    // Press and release fall into separate frames, so a click takes two steps.
    void Click(Vector2 canvasPoint) {
        Down(canvasPoint);
        Step();
        Up(canvasPoint);
        Step();
    }
    void Step(int frames = 1) { t_.Step(frames); }

  private:
    TestEngine t_;
    GameObject* canvas_ = nullptr;
};

// A software renderer on a surface, fonts, and a draw pass over the canvas
// widgets in hierarchy order, as the game's renderer does.
class SoftwareCanvas {
  public:
    SoftwareCanvas(int w = 540, int h = 960)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          fonts_(std::make_unique<Fonts>()),
          shapes_(std::make_unique<ShapeCache>(renderer_)) {
        context_.renderer = renderer_;
        context_.shapes = shapes_.get();
        context_.viewport = {0, 0, w, h};
        // At the default height of 960 this is 0.5, the same scale that UiScene::Px uses.
        context_.canvasScale = static_cast<float>(h) / 1920.0f;
        context_.fonts = fonts_.get();
    }
    // Members are destroyed only after this body, when the renderer would already be gone, so the
    // two caches are released by hand first. The surface goes last because the renderer draws into
    // it.
    ~SoftwareCanvas() {
        fonts_.reset();  // its textures go before the renderer
        shapes_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Two copies would each destroy the same renderer and surface.
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* renderer() { return renderer_; }
    SDL_Surface* surface() { return surface_; }
    Fonts& fonts() { return *fonts_; }
    DrawContext& context() { return context_; }

    void Clear(SDL_Color c) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    }

    // Collects the drawables in the order EventSystem gives, so what is painted on top agrees with
    // what takes a press. Components that are not on the canvas are left out.
    void Draw(const Scene& scene) {
        std::vector<Drawable*> drawables;
        for (GameObject* o : EventSystem::DrawOrder(scene)) {
            for (const auto& c : o->components()) {
                if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->onCanvas()) {
                    drawables.push_back(d);
                }
            }
        }
        for (Drawable* d : drawables) {
            d->Draw(context_);
        }
        // SDL may queue drawing commands; presenting carries them out, so the surface can be read
        // afterwards.
        SDL_RenderPresent(renderer_);
    }

    // Alpha-weighted count of pixels that differ from `background` inside a rect.
    int PixelsDifferentFrom(SDL_Color background, SDL_Rect area) const {
        int n = 0;
        auto* px = static_cast<const Uint32*>(surface_->pixels);
        // The area is clipped to the surface, so one that lies wholly outside gives 0. Each pixel
        // counts once if its red, green or blue differs; alpha is not compared.
        for (int y = std::max(0, area.y); y < std::min(surface_->h, area.y + area.h); ++y) {
            for (int x = std::max(0, area.x); x < std::min(surface_->w, area.x + area.w); ++x) {
                Uint8 r, g, b, a;
                // pitch is in bytes; dividing by 4 gives the step from row to row in 32-bit
                // pixels.
                SDL_GetRGBA(px[y * surface_->pitch / 4 + x], surface_->format, &r, &g, &b, &a);
                n += (r != background.r || g != background.g || b != background.b) ? 1 : 0;
            }
        }
        return n;
    }

  private:
    // Initialised in this order: the renderer needs the surface, and the shape cache needs the
    // renderer.
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<ShapeCache> shapes_;
    DrawContext context_;
};

}  // namespace df::test
