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
    // Red cells, for a code the server refused.
    void setErrorState(bool error);
    bool isInErrorState() const { return m_error; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_error = false;
};

}  // namespace app
