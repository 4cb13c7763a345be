#pragma once

#include <QLineEdit>

namespace app {

// The OTP field: four digits, drawn as four rounded boxes of 50 by 50 (at most 300 wide).
class OtpInput : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kLength = 4;

    explicit OtpInput(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace app
