/*
 * Defines the loading stages an engine reports, numbered from 0.
 */
#pragma once

namespace tessel {

enum class MediaLoadState : int { idle = 0, loading, playable };

}  // namespace tessel
