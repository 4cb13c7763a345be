#pragma once

#include <QString>

// A small Matroska file made at test time by the ffmpeg program: one second of 64x48 MPEG-4
// video at 25 fps and of 48 kHz stereo 16-bit PCM. Made once per test run; empty when the
// program failed.
QString generatedMediaFile();
