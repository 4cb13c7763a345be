#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace app {

// The frame the three test cards share, top to bottom: the title (two lines at most), a row of
// minutes, questions and marks, the window message in red, the red-bordered start label, a row of
// buttons, a red footer line; and a grey lock in the middle of a locked card, above its buttons.
class TestCardFrame : public QFrame {
    Q_OBJECT

public:
    struct Figures {
        QString minutes;
        QString questions;
        QString marks;
        // Thin lines between the cells (the objective card's look).
        bool separated = false;
    };

    TestCardFrame(const QString& title, const Figures& figures, QWidget* parent = nullptr);

    // Each shows nothing for an empty text.
    void setMessage(const QString& message);
    void setLiveLabel(const QString& text);
    void setFooter(const QString& text);
    void addPrimary(const QString& text, std::function<void()> onTap);
    void addSecondary(const QString& text, std::function<void()> onTap);
    // An image button (`picture` a shipped asset), `side` square.
    void addImageButton(const QString& name, const QString& picture, int side, std::function<void()> onTap);
    void setLocked(bool locked, int lockSide);

    // Opens a test's PDF in the PDF viewer, saved copies listed under the group (its picture,
    // type and name).
    struct PdfViewing {
        QString groupThumbnail;
        QString groupType;
        QString groupName;
        QString title;
        QString id;
        QString url;
        QString saveFlag;
        QString imageLink;
    };
    void openPdfViewer(const PdfViewing& pdf);

    QString message() const;
    QString liveLabel() const;
    QString footer() const;
    bool locked() const { return m_lock != nullptr; }
    // The buttons' captions (an image button by its name), left to right.
    QStringList buttons() const;
    QAbstractButton* button(const QString& caption) const;

private:
    // `wraps`: a line of the card's width that wraps; else a one-line box as wide as its text.
    static QLabel* line(QBoxLayout* column, const QString& name, const QString& css, bool wraps);

    QLabel* m_message = nullptr;
    QLabel* m_liveLabel = nullptr;
    QLabel* m_footer = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    std::vector<std::pair<QString, QAbstractButton*>> m_buttons;
    QLabel* m_lock = nullptr;
};

}  // namespace app
