#pragma once

#include <QPushButton>

namespace app {

// The red warning button beside a video's title, shown only in review mode. The reason is asked;
// with no server operation to take it, the dialog tells the student that it was not sent.
class ReportContentButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr const char* kNotSent =
        "Reports cannot be sent from this app yet. Please contact your institute about this video.";

    explicit ReportContentButton(QWidget* parent = nullptr);

    // The "Report Content" dialog.
    void openDialog();
};

}  // namespace app
