#pragma once

#include <QFrame>
#include <QString>
#include <functional>

namespace app {

// One option of a quiz question: its text (as HTML) or its picture, and after a tap the check:
// green for the correct option, red for a wrong choice.
class QuizQuestionOptionCard : public QFrame {
    Q_OBJECT
public:
    struct Params {
        QString text;   // the option's HTML; empty: the picture is shown
        QString image;  // the option's picture address
        std::function<void()> onTap;
        QString status = u"0"_qs;  // "0" not chosen, "1" chosen and correct, "2" chosen and wrong
        bool isCorrectOption = false;
    };

    explicit QuizQuestionOptionCard(Params params, QWidget* parent = nullptr);

    const QString& status() const { return m_params.status; }
    bool isCorrectOption() const { return m_params.isCorrectOption; }
    bool showsPicture() const { return m_params.text.isEmpty(); }
    // "correct", "wrong" or "plain": the look the card has.
    QString look() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Params m_params;
};

}  // namespace app
