#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

class QPlainTextEdit;

namespace app {

// Edits the typed answer of a question: a number (letters are dropped as they are typed or
// pasted) or, in the text layout, any text. "Save" hands a non-blank answer to the test engine;
// so does Return in a number (Ctrl+Return in a text, where Return breaks the line).
class SubjectiveQuestionInputDialog : public QWidget {
    Q_OBJECT
public:
    SubjectiveQuestionInputDialog(QString text, std::int64_t pageIndex, bool textMode,
                                  QWidget* parent = nullptr);

    // Opens the dialog (dismissible) over the navigator of `context`.
    static SubjectiveQuestionInputDialog* open(QWidget* context, QString text, std::int64_t pageIndex,
                                               bool textMode);
    // `text` without the letters a to z and A to Z.
    static QString withoutLetters(const QString& text);

    QPlainTextEdit* editor() const { return m_editor; }
    void save();
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close();

    QPlainTextEdit* m_editor = nullptr;
    std::int64_t m_pageIndex;
    bool m_textMode;
    bool m_filtering = false;
};

}  // namespace app
