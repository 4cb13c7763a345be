#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/core/errors/error_details.h"

namespace app {

// Shown in place of a screen or component that failed to build: the exception's text in white
// on a blue box. A long press copies a full report to the clipboard, for support.
class ErrorView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLongPressMs = 500;

    explicit ErrorView(ErrorDetails details, QWidget* parent = nullptr);

    const ErrorDetails& details() const { return m_details; }

    // Builds a component with `build`; when building throws, the failure goes to the error hook
    // and an ErrorView takes the component's place. `what` names the component in the report.
    static QWidget* guard(const std::function<QWidget*()>& build, const QString& what,
                          QWidget* parent = nullptr);

    // The report a long press copies: exception, library, context, stack and the whole record.
    static QString reportText(const ErrorDetails& details);
    // Puts the report on the clipboard; nothing else is shown or sent.
    static void handleErrorWidgetInteraction(const ErrorDetails& details);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ErrorDetails m_details;
    QTimer m_pressTimer;
};

}  // namespace app
