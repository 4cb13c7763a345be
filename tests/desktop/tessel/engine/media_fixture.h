#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small Matroska file made at test time by the ffmpeg program: one second of 64x48 MPEG-4
// video at 25 fps and of 48 kHz stereo 16-bit PCM. Made once per test run; empty when the
// program failed.
QString generatedMediaFile();

// The temporary folder of the media the tests make; removed when the test program ends.
QTemporaryDir& mediaDir();

// Makes `name` in the media folder once with the ffmpeg program and these arguments (the output
// path is added last); empty when the program failed.
QString makeMedia(const QString& name, const QStringList& arguments);
