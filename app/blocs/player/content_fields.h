#pragma once

#include <optional>
#include <string>

#include <QString>

#include <nlohmann/json.hpp>

namespace app {

struct CourseRecordData;
struct LiveVideoPlayerModel;
struct VideoPlayerModel;

// How the video routers read an item's members, which stay as the server sent them.
class ContentFields {
public:
    using Value = std::optional<nlohmann::ordered_json>;

    // The text form: a text itself, a number its digits, absent "null".
    static std::string text(const Value& value);
    // The text form, absent staying absent.
    static std::optional<std::string> optText(const Value& value);
    // Absent, or a text form of nothing but white space.
    static bool isBlank(const Value& value);
    // The deciphered plain text; the empty text for an absent or blank member.
    static QString decipher(const Value& value);

    // True when the item lacks a usable pair of download links: either is blank, "0" or "'".
    static bool validateDownloadLinks(const CourseRecordData& item);

    // A recorded router's player record for `item` with `url`.
    static VideoPlayerModel videoModel(const CourseRecordData& item, std::string url);
};

// The outside services whose links the routers recognise, by a domain text in the link.
struct OutsideVideoSites {
    static constexpr const char* vimeo = "vimeo.com";
    static constexpr const char* zoom = "zoom.us";
    static constexpr const char* googleMeet = "meet.google.com";

    static bool isLinkOf(const QString& link, const char* domain) {
        return link.toLower().contains(QString::fromUtf8(domain));
    }
};

}  // namespace app
