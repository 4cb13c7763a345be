#pragma once

#include "app/models/ca_videos_data.h"
#include "app/models/featured_class_response.h"

namespace app {

// The current-affairs videos: the featured classes' reply, every key required.
using CaVideosResponse = FeaturedClassResponse;

}  // namespace app
