#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "app/blocs/course_list/paid_courses_bloc.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// The sub-categories of one exam, each a page of its courses: one page alone, several as tabs,
// the exam itself when it has none. The loader shows until the answer, the error's text when the
// request fails.
class SubCategoryPage : public QWidget {
    Q_OBJECT

public:
    ~SubCategoryPage() override;

    const std::string& request() const { return m_request; }
    // The sub-category names the page shows, in order; empty while it loads.
    const QStringList& subCategories() const { return m_names; }
    QString errorText() const { return m_error; }

protected:
    // `title`: the single page's app-bar title. `askBySubCategory`: the course lists ask the
    // server by sub-category.
    SubCategoryPage(PaidCoursesEvent event, QString exam, QString title, bool askBySubCategory,
                    QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    void apply(const PaidCoursesState& state);
    void showBody(QWidget* body);

    PaidCoursesEvent m_event;
    QString m_exam;
    QString m_title;
    bool m_askBySubCategory = false;
    bool m_answered = false;
    std::shared_ptr<PaidCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    std::string m_request;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QStringList m_names;
    QString m_error;
};

// The sub-categories of an exam category of the catalogue.
class CategorizedTab : public SubCategoryPage {
    Q_OBJECT

public:
    explicit CategorizedTab(const QString& category, QWidget* parent = nullptr);
};

// The Korvel exam filter: the sub-categories of a tile's exam, whose lists ask the server by
// sub-category.
class KorvelFilterCourses : public SubCategoryPage {
    Q_OBJECT

public:
    explicit KorvelFilterCourses(const QString& exam, QWidget* parent = nullptr);
};

}  // namespace app
