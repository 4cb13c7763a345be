#pragma once

#include <QWidget>
#include <functional>

namespace app {

// The confirmation sheet of an OMR submission, with the values of the moment it opened.
class OmrSubmitSheet : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString timeRemaining;  // formatted
        QString questions;
        QString answered;
        std::function<void()> submit;  // runs after the sheet has closed
    };

    static constexpr const char* kRouteName = "OmrSubmitSheet";

    explicit OmrSubmitSheet(Params params, QWidget* parent = nullptr);

    // Opens the sheet over the navigator of `context`.
    static OmrSubmitSheet* open(QWidget* context, Params params);

    void confirm();

private:
    Params m_params;
};

}  // namespace app
