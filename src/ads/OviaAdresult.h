#pragma once

#include "platform/ads/VideoAdService.h"

namespace df {

// A video's result as the video-advert service reports it:
// failed (0), skipped (1), finished (2).
using OviaAdresult = VideoAdService::ShowResult;

}  // namespace df
