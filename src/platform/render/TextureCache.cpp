/*
 * Keeps one texture for each name, painted on first request or taken from a batch painted ahead,
 * and draws pictures, nine-slices and panels from them. Pictures from either source go through
 * Upload, which fills the name cache and the tables of smaller levels, looks and opaque textures,
 * the last three keyed by texture pointer. A caller typically asks Texture for a name, Level for a
 * copy near the drawn size, then LookOf for how to lay it.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/PaintAhead.h"

namespace df {

namespace {
// Reads the fourth byte of every four as alpha, so the surface must be in RGBA32 layout. Rows are
// stepped by pitch because they may be padded.
bool AllOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

// Half the size, averaging each 2x2 block with alpha weighting so edges do
// not darken.
SDL_Surface* HalfSize(SDL_Surface* s) {
    // Integer halving drops the last row or column of an odd size: 5 becomes 2.
    int w = s->w / 2;
    int h = s->h / 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        auto* dst = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                const auto* row = static_cast<const Uint8*>(s->pixels) + (y * 2 + dy) * s->pitch;
                for (int dx = 0; dx < 2; ++dx) {
                    const Uint8* p = row + (x * 2 + dx) * 4;
                    float a = static_cast<float>(p[3]);
                    // Take one opaque pixel with red 255 beside three clear black ones: the
                    // weighted red stays 255 and alpha becomes 64. A plain average would also pull
                    // red down to 64 and leave a dark fringe.
                    sum[0] += static_cast<float>(p[0]) * a;
                    sum[1] += static_cast<float>(p[1]) * a;
                    sum[2] += static_cast<float>(p[2]) * a;
                    sum[3] += a;
                }
            }
            for (int c = 0; c < 3; ++c) {
                // A wholly clear block has no weight to divide by, so its colour is set to 0.
                dst[x * 4 + c] = static_cast<Uint8>(sum[3] > 0 ? std::lround(sum[c] / sum[3]) : 0);
            }
            dst[x * 4 + 3] = static_cast<Uint8>(std::lround(sum[3] / 4.0f));
        }
    }
    return out;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, TexturePainter painter)
    : renderer_(renderer), painter_(std::move(painter)) {}

TextureCache::~TextureCache() {
    ahead_.reset();
    // Smaller levels are held only in this table and the full-size textures only in the name
    // cache, so each is destroyed once.
    for (auto& [base, levels] : levels_) {
        for (SDL_Texture* level : levels) {
            SDL_DestroyTexture(level);
        }
    }
    for (auto& [name, texture] : cache_) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
}

// Takes ownership of the surface and frees it. The key must not be cached yet, or the entry's old
// texture would be lost without being destroyed; Texture and Adopt check this first.
SDL_Texture* TextureCache::Upload(const std::string& key, PaintedTexture painted) {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = painted.surface;
    const TextureLook& look = painted.look;
    if (!surface) {
        // Remember the failure as a null entry, so later requests return at once instead of
        // painting again.
        cache_[key] = nullptr;
        return nullptr;
    }
    // One test covers the smaller levels too, since averaging four alphas of 255 gives 255.
    bool opaque = AllOpaque(surface);
    auto make = [&](SDL_Surface* s, int slice) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            if (opaque) {
                opaque_.insert(t);
            }
            // Each level gets its own look because callers ask LookOf about the texture Level
            // returned, and its slice border shrinks with it.
            looks_[t] = TextureLook{slice, look.round, look.alongLong};
        }
        return t;
    };
    texture = make(surface, look.slice);
    // Only square pictures at least 64 wide get smaller levels.
    if (texture && surface->w == surface->h && surface->w >= 64) {
        SDL_Surface* level = surface;
        int slice = look.slice;
        // Halve until the next step would fall below 16: a 256 picture gains 128, 64, 32 and 16.
        while (level->w / 2 >= 16) {
            SDL_Surface* half = HalfSize(level);
            // Free each intermediate once its half exists, but keep the original, which is freed
            // after the loop.
            if (level != surface) {
                SDL_FreeSurface(level);
            }
            level = half;
            if (!level) {
                break;
            }
            slice /= 2;
            if (SDL_Texture* t = make(level, slice)) {
                levels_[texture].push_back(t);
            }
        }
        if (level && level != surface) {
            SDL_FreeSurface(level);
        }
    }
    SDL_FreeSurface(surface);
    cache_[key] = texture;
    return texture;
}

void TextureCache::Preload(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        Texture(name);
    }
}

// Takes ownership of the surface either way. An existing entry wins, even a null one, because
// callers may already hold its texture.
void TextureCache::Adopt(const std::string& name, PaintedTexture painted) {
    if (cache_.count(name) != 0) {
        SDL_FreeSurface(painted.surface);
        return;
    }
    Upload(name, painted);
}

// Starting a new batch drops the one before it. Names already cached are left out, and if none
// remain no batch is started.
void TextureCache::PaintInBackground(std::vector<std::string> names) {
    ahead_.reset();
    names.erase(std::remove_if(names.begin(), names.end(),
                               [this](const std::string& name) { return Has(name); }),
                names.end());
    if (painter_ && !names.empty()) {
        ahead_ = std::make_unique<PaintAhead>(painter_, std::move(names));
    }
}

// Returns true when there is no batch left to wait for, which includes never having started one;
// false means call again, for example next frame.
bool TextureCache::TakeReady(int most) {
    if (!ahead_) {
        return true;
    }
    if (ahead_->HandReady(*this, most)) {
        ahead_.reset();
        return true;
    }
    return false;
}

SDL_Texture* TextureCache::Level(SDL_Texture* texture, float pixels) const {
    auto it = levels_.find(texture);
    if (it == levels_.end()) {
        return texture;
    }
    SDL_Texture* best = texture;
    for (SDL_Texture* level : it->second) {
        int w = 0;
        SDL_QueryTexture(level, nullptr, nullptr, &w, nullptr);
        // Levels run from large to small, so the first one too narrow ends the search. For a 256
        // picture drawn 50 pixels wide, 128 and 64 pass and 32 stops it, giving 64; above 128 the
        // full picture is used.
        if (static_cast<float>(w) < pixels) {
            break;
        }
        best = level;
    }
    return best;
}

SDL_Texture* TextureCache::Texture(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) {
        return it->second;
    }
    // No entry is stored here, so Adopt can still supply this name later.
    if (!painter_) {
        return nullptr;
    }
    // Use the batch's picture if it can give one; otherwise paint now, which holds up the caller.
    if (ahead_) {
        if (std::optional<PaintedTexture> painted = ahead_->Take(name)) {
            return Upload(name, *painted);
        }
    }
    return Upload(name, painter_(name));
}

TextureLook TextureCache::LookOf(SDL_Texture* texture) const {
    auto it = looks_.find(texture);
    return it == looks_.end() ? TextureLook{} : it->second;
}

// The tint stays on the texture until changed, and textures are shared by name, so set it before
// each draw.
void TextureCache::Tint(SDL_Texture* texture, Color tint) {
    SDL_SetTextureColorMod(texture, Color::ToByte(tint.r), Color::ToByte(tint.g),
                           Color::ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, Color::ToByte(tint.a));
}

void TextureCache::DrawTexture(const std::string& name, const SDL_FRect& dst, Color tint,
                               double angle) {
    SDL_Texture* texture = Texture(name);
    if (!texture) {
        return;
    }
    Tint(texture, tint);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void TextureCache::NineSlice(SDL_Texture* texture, int srcBorder, const SDL_FRect& dst,
                             float dstBorder, Color tint) {
    if (!texture || dst.w <= 0.0f || dst.h <= 0.0f) {
        return;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Borders are held to half the size so opposite corners never overlap. A 64 wide texture with
    // a border of 20 is cut at 0, 20, 44 and 64; drawn 200 wide with a border of 10, those cuts
    // land at 0, 10, 190 and 200, so only the middle stretches.
    int sb = std::min({srcBorder, tw / 2, th / 2});
    float db = std::min({dstBorder, dst.w / 2.0f, dst.h / 2.0f});
    Tint(texture, tint);
    const int sx[4] = {0, sb, tw - sb, tw};
    const int sy[4] = {0, sb, th - sb, th};
    const float dx[4] = {dst.x, dst.x + db, dst.x + dst.w - db, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + db, dst.y + dst.h - db, dst.y + dst.h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // A destination just two borders wide has no middle, so its empty cells are skipped.
            if (s.w > 0 && s.h > 0 && d.w > 0.0f && d.h > 0.0f) {
                SDL_RenderCopyF(renderer_, texture, &s, &d);
            }
        }
    }
}

void TextureCache::FillRoundedRect(const SDL_FRect& rect, float radius, Color color) {
    // Scaling the painted radius by k gives a drawn border equal to the radius. NineSlice caps it:
    // a 100x40 rectangle with radius 30 gets 20, making a pill.
    float k = radius / static_cast<float>(kRoundedRadius);
    NineSlice(Texture("rounded"), kRoundedRadius, rect, static_cast<float>(kRoundedRadius) * k,
              color);
}

void TextureCache::FillCircle(Vector2 center, float radius, Color color) {
    SDL_FRect dst{center.x - radius, center.y - radius, radius * 2.0f, radius * 2.0f};
    DrawTexture("circle", dst, color);
}

namespace {
// The 9-slice rectangle whose body lands on `body` with the given corner radius.
SDL_FRect PanelFrame(const SDL_FRect& body, float radius, float& border) {
    // Margin and border scale with the corner radius, so half the painted radius halves both. The
    // frame then grows by the margin on every side, which puts the body inside the texture's
    // margin exactly on the requested rectangle.
    float k = radius / static_cast<float>(TextureCache::kPanelRadius);
    float m = static_cast<float>(TextureCache::kPanelMargin) * k;
    border = static_cast<float>(TextureCache::kPanelBorder) * k;
    return {body.x - m, body.y - m, body.w + 2.0f * m, body.h + 2.0f * m};
}
}  // namespace

void TextureCache::DrawPanel(const SDL_FRect& body, float radius, Color tint) {
    float border = 0.0f;
    SDL_FRect frame = PanelFrame(body, radius, border);
    NineSlice(Texture("panel"), kPanelBorder, frame, border, tint);
}

void TextureCache::DrawButton(const SDL_FRect& body, float radius, Color tint, bool pressed) {
    float border = 0.0f;
    SDL_FRect frame = PanelFrame(body, radius, border);
    // Both states use the same frame, so pressing changes the picture without moving the body.
    NineSlice(Texture(pressed ? "button_pressed" : "button"), kPanelBorder, frame, border, tint);
}

}  // namespace df
