#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;

namespace app {

// The body of a course list or page: the loader, the no-data view, an error text centred, or the
// content, one at a time.
class CourseListBody : public QWidget {
    Q_OBJECT

public:
    enum class Shown { loading, noData, error, content };

    explicit CourseListBody(QString noDataMessage, QWidget* parent = nullptr);

    void showLoading();
    void showNoData();
    // The failure view for an error state's `text` (never shown as such), whose Retry runs
    // `retry` (without one it loads the page again).
    void showError(const QString& text, std::function<void()> retry = {});
    // Any other view instead of the error text (the offline view, the shared error message).
    void showErrorView(QWidget* view);
    // Takes `content` and shows it in place of the previous content.
    void showContent(QWidget* content);

    Shown shown() const { return m_shown; }
    QString errorText() const;
    QWidget* content() const { return m_content; }

private:
    void replace(QWidget*& slot, QWidget* widget);

    QString m_noDataMessage;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_noData = nullptr;
    QWidget* m_error = nullptr;
    QWidget* m_content = nullptr;
    Shown m_shown = Shown::loading;
};

}  // namespace app
