#pragma once

#include <QPushButton>

namespace app {

// The red warning button beside a video's title, shown only in review mode: the reason is asked
// and acknowledged on this device only (nothing is sent).
class ReportContentButton : public QPushButton {
    Q_OBJECT

public:
    explicit ReportContentButton(QWidget* parent = nullptr);

    // The "Report Content" dialog.
    void openDialog();
};

}  // namespace app
