#include "platform/store/SavedFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace df {

void SavedFiles::Changed() {
#ifdef __EMSCRIPTEN__
    // The page's write-out is asynchronous; a change during one queues another.
    EM_ASM({
        if (Module.persistFiles) {
            Module.persistFiles();
        }
    });
#endif
}

}  // namespace df
