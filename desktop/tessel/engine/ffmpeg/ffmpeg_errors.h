#pragma once

// Engine errors made of FFmpeg failures.

#include "desktop/tessel/engine/core/tessel_error.h"

namespace tessel {

// An engine error of `code` with the FFmpeg failure as its underlying error.
TesselError makeError(TesselErrorCode code, int avErrorCode);
// Diagnostic lines (debug level) for an FFmpeg code that is not a named one.
void describeAVError(int code);

}  // namespace tessel
