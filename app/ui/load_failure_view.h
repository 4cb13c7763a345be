#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "app/api/network_failure.h"

class QLabel;
class QPushButton;

namespace app {

// What a page shows where its load failed: a plain sentence of what happened and a "Retry"
// that repeats that load. Pages keep their app bar above it. Without a retry of its own, Retry
// loads the page it stands on again, as the page does when it is shown again.
class LoadFailureView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kRetry = "Retry";

    LoadFailureView(NetworkFailureKind kind, std::function<void()> retry, QWidget* parent = nullptr);
    // A sentence of NetworkFailure (for a failure that carried one as its text).
    LoadFailureView(const QString& sentence, std::function<void()> retry, QWidget* parent = nullptr);

    // Loads the page this view stands on again (its route's shown-again load); false when it
    // stands on none.
    bool reloadPage();
    // The view of a failed load whose error state carries `message`: its sentence as
    // sentenceForMessage gives it, and a Retry that runs `retry` (the screen's same load again).
    static LoadFailureView* forMessage(const QString& message, std::function<void()> retry,
                                       QWidget* parent = nullptr);
    // The kind of the exception being handled (inside a catch block).
    static LoadFailureView* forCurrentException(std::function<void()> retry, QWidget* parent = nullptr);
    // For a failure known only by its text: the text when it is one of the plain sentences, else
    // "No internet connection" when the machine is offline, else a fault on our side. Other
    // texts (the server's, the network's) are never shown.
    static QString sentenceForMessage(const QString& message);
    // For a caught failure: by its kind, or its own text when that is one of the sentences.
    static QString sentenceOf(const std::exception& error) { return NetworkFailure::sentenceOf(error); }

    NetworkFailureKind kind() const { return m_kind; }
    QString sentence() const;
    QPushButton* retryButton() const { return m_retry; }

private:
    NetworkFailureKind m_kind;
    QLabel* m_sentence = nullptr;
    QPushButton* m_retry = nullptr;
};

}  // namespace app
