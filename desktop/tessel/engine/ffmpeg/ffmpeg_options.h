#pragma once

// Option dictionaries between the engine's option maps and FFmpeg.

extern "C" {
#include <libavutil/dict.h>
}

#include <QVariantMap>
#include <map>
#include <string>

namespace tessel {

// An FFmpeg dictionary of the options: integers and texts as they are, nested maps as CR LF
// joined "key=value" lines, text lists joined with "+"; other kinds are left out. Always holds
// "fflags". The caller frees it with av_dict_free.
AVDictionary* avOptions(const QVariantMap& options);
// Every entry of an FFmpeg dictionary (a repeated key keeps its last value).
std::map<std::string, std::string> toDictionary(const AVDictionary* dictionary);

}  // namespace tessel
