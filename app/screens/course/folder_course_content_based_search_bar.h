#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace app {

class Debouncer;

// The search field above a folder's list, shown when the configuration switches content search
// on. Text of three UTF-16 units or more searches 700 ms after the last change, Enter at once;
// clearing the field gives the listing back. It sends to the nearest machine above it: the first
// level's or the sub-folder's.
class FolderCourseContentBasedSearchBar : public QWidget {
    Q_OBJECT

public:
    // `field`: the text field to use (the bar takes it over), else one of its own.
    FolderCourseContentBasedSearchBar(bool firstLevel, QString courseId, QString parentId,
                                      QLineEdit* field = nullptr, QWidget* parent = nullptr);
    // A search still waiting in the debouncer is dropped with the bar.
    ~FolderCourseContentBasedSearchBar() override;

    static constexpr int kDebounceMs = 700;

    QLineEdit* field() const { return m_field; }
    QToolButton* suffixButton() const { return m_suffix; }
    // Whether the configuration lets the bar show.
    bool enabled() const { return m_enabled; }

    void onSearchInitiated();
    void resetSearch();

private:
    void textChanged(const QString& text);
    void updateSuffix();

    bool m_firstLevel;
    QString m_courseId;
    QString m_parentId;
    bool m_enabled = false;
    QLineEdit* m_field = nullptr;
    QToolButton* m_suffix = nullptr;
    Debouncer* m_debouncer = nullptr;
    QString m_typed;
};

}  // namespace app
