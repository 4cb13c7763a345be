#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>

class QLabel;

namespace platform {

// Shows one short message at a time along the bottom edge of the widget it is attached to.
// A new message replaces the one on show and restarts the time; the message hides by itself
// when its time is up.
class SnackBarHost : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultDuration{2000};

    // Attaches to `host` (normally a navigator or a window) and follows its size.
    explicit SnackBarHost(QWidget* host);

    // The host for messages of `widget`'s screen: the one on its navigator (or on `widget` when
    // it is a navigator), else on its window; for no widget, the global navigator's. Made on
    // first use; null when there is nowhere to show.
    static SnackBarHost* of(QWidget* widget);

    void showMessage(const QString& text, std::chrono::milliseconds duration = kDefaultDuration);
    void hideCurrent();

    QString currentMessage() const;
    bool isShowing() const;

Q_SIGNALS:
    void messageShown(const QString& text);
    void messageHidden(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPointer<QWidget> m_host;
    QLabel* m_label = nullptr;
    QTimer m_timer;
    QString m_message;
    bool m_showing = false;
};

}  // namespace platform
