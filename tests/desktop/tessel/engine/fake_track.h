/*
 * Supplies a track whose type, field order, frame rate, language, Dolby Vision record and format
 * come from public fields a test can set directly, while the remaining getters return constants.
 * The two setters write to those same fields, so a change made through the MediaPlayerTrack
 * interface can be read back from the field, and the reverse.
 */
#pragma once

#include "desktop/tessel/engine/demux/media_player_track.h"

// A track with settable fields, standing in for a demuxed stream.
class FakeTrack : public tessel::MediaPlayerTrack {
public:
    tessel::MediaType type = tessel::MediaType::video;
    tessel::FFmpegFieldOrder order = tessel::FFmpegFieldOrder::progressive;
    float frameRate = 25;
    bool enabled = true;
    std::optional<std::string> languageValue;
    std::optional<tessel::DOVIDecoderConfigurationRecord> doviRecord;
    std::optional<tessel::FormatDescription> format;

    int32_t trackID() const override { return 1; }
    std::string name() const override { return "track"; }
    std::optional<std::string> languageCode() const override { return languageValue; }
    tessel::MediaType mediaType() const override { return type; }
    float nominalFrameRate() const override { return frameRate; }
    void setNominalFrameRate(float rate) override { frameRate = rate; }
    int64_t bitRate() const override { return 0; }
    int32_t bitDepth() const override { return 8; }
    bool isEnabled() const override { return enabled; }
    void setIsEnabled(bool value) override { enabled = value; }
    bool isImageSubtitle() const override { return false; }
    int16_t rotation() const override { return 0; }
    std::optional<tessel::DOVIDecoderConfigurationRecord> dovi() const override { return doviRecord; }
    tessel::FFmpegFieldOrder fieldOrder() const override { return order; }
    const tessel::FormatDescription* formatDescription() const override {
        // The pointer leads into the optional itself, so it holds only while this track lives and
        // format isn't cleared. An unset format gives null.
        return format ? &*format : nullptr;
    }
    std::string description() const override { return "fake"; }
};
