#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/blocs/course_list/paid_courses_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class CourseListBody;

// The courses of one exam category and sub-category, from the server's list (asked for by
// sub-category when `askBySubCategory`), shown from the stored list while it loads.
class CategorizedAllCourses : public QWidget {
    Q_OBJECT

public:
    CategorizedAllCourses(QString category, QString subCategory, bool askBySubCategory,
                          QWidget* parent = nullptr);
    ~CategorizedAllCourses() override;

    // The courses of `category`: a comma list in `exam_category` matches one of its pieces
    // exactly, a single name matches in any case. A sub-category name that is not blank (and is
    // not the category itself, the page of a category without sub-categories) must also equal
    // the course's `sub_exam_category` or `exam_name`, ignoring case and outer blanks. A course
    // without a text `exam_category` never matches.
    static std::vector<AllCourseData> filter(const std::vector<AllCourseData>& courses,
                                             const QString& category, const QString& subCategory);
    // `text` split at "," in order, the pieces untrimmed.
    static QStringList separateString(const QString& text);

    CourseListBody* body() const { return m_body; }
    const std::vector<AllCourseData>& shown() const { return m_shown; }
    const std::string& request() const { return m_request; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const PaidCoursesState& state);
    void show(std::vector<AllCourseData> courses, bool emptyAsLoader);
    void showKeptUnlessAnswered();

    QString m_category;
    QString m_subCategory;
    bool m_askBySubCategory = false;
    std::shared_ptr<PaidCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    std::string m_request;
    CourseListBody* m_body = nullptr;
    std::vector<AllCourseData> m_kept;
    std::uint64_t m_keptReads = 0;  // the stored list is read afresh each time the page is shown
    std::vector<AllCourseData> m_shown;
};

}  // namespace app
