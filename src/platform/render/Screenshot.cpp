/*
 * Turns the renderer's pixels, or a given surface, into a PNG file. The renderer overload reads
 * the pixels into a surface and passes it to the surface overload, which encodes into a string
 * through a small SDL stream and hands the finished bytes to AtomicFile. An encoding failure
 * therefore leaves the target path untouched.
 */
#include "platform/render/Screenshot.h"

#include <optional>

#include "platform/core/AtomicFile.h"
#include "platform/render/ImageLibrary.h"

namespace df {

namespace {

// An SDL stream that appends to a string, so the PNG is whole in memory before any of it
// reaches the file.
SDL_RWops* IntoString(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only points at the string, which must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Writing only appends, so every seek ignores its offset and reports the end.
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of items written, not bytes; a smaller number would read as a
        // failed write.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // Reads the current render target, so call this after drawing and before presenting, when the
    // back buffer's contents are no longer defined.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) {
        error = SDL_GetError();
    } else {
        ok = Save(shot, path, error);
    }
    SDL_FreeSurface(shot);
    return ok;
}

bool Screenshot::Save(SDL_Surface* surface, const std::string& path, std::string& error) {
    // A screen has no transparency: save it opaque whatever the surface holds.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) {
        error = SDL_GetError();
        return false;
    }
    std::string png;
    SDL_RWops* out = IntoString(png);
    const ImageLibrary* image = ImageLibrary::Get();
    // The final 1 hands the closing of the stream to SavePNG_RW, so it is closed by hand only when
    // there is no image library to make that call.
    bool ok = out && image && image->SavePNG_RW(opaque, out, 1) == 0;
    if (out && !image) {
        SDL_RWclose(out);
    }
    SDL_FreeSurface(opaque);
    if (!ok) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    if (std::optional<std::string> failed = AtomicFile::Replace(path, png)) {
        error = *failed;
        return false;
    }
    return true;
}

}  // namespace df
