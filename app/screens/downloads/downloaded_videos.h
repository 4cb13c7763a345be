#pragma once

#include "app/screens/downloads/downloaded_list.h"

namespace app {

// The downloaded videos; standing alone it has an app bar of its own.
class DownloadedVideos : public DownloadedList {
    Q_OBJECT
public:
    static constexpr const char* kEmpty = "You have no videos downloaded at the moment";
    explicit DownloadedVideos(bool standAlone = false, const std::optional<QString>& heading = std::nullopt,
                              QWidget* parent = nullptr);
};

}  // namespace app
