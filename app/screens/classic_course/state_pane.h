#pragma once

#include <QScrollArea>
#include <QWidget>
#include <vector>

namespace app {

// The body of a screen that draws one view per state: showing a view replaces the last one.
class StatePane : public QWidget {
    Q_OBJECT

public:
    explicit StatePane(QWidget* parent = nullptr);

    // Takes `view` over and shows it in place of the current one.
    void show(QWidget* view);
    QWidget* current() const { return m_current; }

    // The common views: `Loading` centred, `NoData` with `message`, `Offline`, a text centred.
    void showLoading();
    void showNoData(const QString& message);
    void showOffline();
    void showText(const QString& text);

    using QWidget::show;

private:
    QWidget* m_current = nullptr;
};

// A vertically scrolling column of `rows` (taken over) inside `margin`, `spacing` apart, on white.
QScrollArea* scrollingColumn(const std::vector<QWidget*>& rows, int margin = 10, int spacing = 8);

}  // namespace app
