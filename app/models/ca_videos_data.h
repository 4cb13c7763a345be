#pragma once

#include "app/models/featured_class_data.h"

namespace app {

// A current-affairs video is the same video-site record as a featured class, with the same
// required keys ("videoid" enciphered).
using CaVideosData = FeaturedClassData;

}  // namespace app
