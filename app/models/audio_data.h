#pragma once

#include <optional>
#include <string>

#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// One recorded audio class; every member a text or absent. "download_link" stays enciphered.
struct AudioData {
    std::optional<std::string> id;
    std::optional<std::string> link;
    std::optional<std::string> title;
    std::optional<std::string> dateAndTime;
    std::optional<std::string> liveStatus;
    std::optional<std::string> downloadLink;

    static AudioData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AudioData&) const = default;
};

}  // namespace app

// Cards receive their item inside their arguments.
Q_DECLARE_METATYPE(app::AudioData)
