/*
 * Declares the PDF variant of DownloadedList, which adds just a constructor and its empty-list
 * text.
 */
#pragma once

#include "app/screens/downloads/downloaded_list.h"

namespace app {

// The downloaded PDFs.
class DownloadedPdf : public DownloadedList {
    Q_OBJECT
public:
    static constexpr const char* kEmpty = "You have no PDFs downloaded at the moment";
    explicit DownloadedPdf(QWidget* parent = nullptr);
};

}  // namespace app
