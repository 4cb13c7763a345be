#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

// The keyboard rule of every screen and dialog: its first text field (a line or a box of several
// lines one can type into) has focus once it is shown (the screen itself when it has none, so its
// keys still reach it), Tab moves through fields and buttons with a visible mark around the one in
// focus, Return presses the focused button (a field's Return submits its form), and Escape,
// Alt+Left and the mouse's back button go back where the back button would. Dialogs opened
// through showDialog have it from the start.
class KeyboardNavigation : public QObject {
    Q_OBJECT

public:
    // Gives `screen` the rule; a second call changes nothing.
    static void attach(QWidget* screen);

    // The mark drawn around the focused field or button of `screen`, or null.
    static QWidget* focusMark(const QWidget* screen);

    // A widget that paints buttons of its own and moves the focus through them keeps the one in
    // focus in this property (a QRect in its coordinates; none: the widget itself), and calls
    // focusPartMoved when it changes: the mark goes round that part.
    static constexpr const char* kFocusPart = "focusPart";
    static void focusPartMoved(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardNavigation(QWidget* screen);
    void focusFirstField();
    bool isOnTop() const;
    // The back action (Escape, Alt+Left, the mouse's back button): a back request to the
    // navigator while this screen is its top page. False when there is nothing to go back to.
    bool goBack();
    bool keepInside(QWidget* old, QWidget* now);
    void follow(QWidget* focused);

    QPointer<QWidget> m_screen;
    QWidget* m_mark = nullptr;
    QList<QMetaObject::Connection> m_scrollFollows;
};

}  // namespace platform
