#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace app {

struct FreeCourseLiveUpcomingData;
struct FreeCourseRecordedData;

// Where the free classes' buttons lead, decided from the enciphered links of a class.
class FreeClassLinks {
public:
    FreeClassLinks() = delete;

    enum class Opens { recordedPlayer, webPage, videoSitePlayer, refused };

    // The screen a deciphered video link opens: an empty link the recorded player (when the class
    // has a file to fall back on), a link of the web video site the in-app web page, anything
    // else the video-site player. Links are server data: only http and https addresses (or a
    // bare video id, for the video-site player) are opened.
    static Opens opens(const QString& link, bool hasFileFallback);

    // The live card's picture: the thumbnail, else the still of the deciphered video link.
    static QString livePicture(const FreeCourseLiveUpcomingData& live);

    // "Watch " of a live class and of a recorded class.
    static void watch(QWidget* context, const FreeCourseLiveUpcomingData& live);
    static void watch(QWidget* context, const FreeCourseRecordedData& item);
    // "View PDF": the class's notes in the PDF viewer.
    static void viewPdf(QWidget* context, const QString& id, const QString& title, const QString& thumbnail,
                        const std::string& ypdfLink, const QString& saveFlag);

    // The deciphered text of an enciphered field; empty when it does not decipher.
    static QString plain(const std::string& enciphered);
};

}  // namespace app
