/*
 * Builds a scrollable list of buttons from the stored exam categories, each leading to the tab
 * route of its category. The store is read once, in the constructor, so categories stored later
 * appear only on a newly built page.
 */
#include "app/screens/course_list/categorized_courses.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/course_list/course_lists.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/image_builder.h"

namespace app {

CategorizedCourses::CategorizedCourses(QWidget* parent) : QWidget(parent) {
    setObjectName(u"CategorizedCourses"_qs);
    std::vector<CourseCategoryData> categories;
    try {
        categories = LocalRepo::getCourseCategories();
    } catch (...) {
    }
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(10, 10, 10, 10);
    for (const CourseCategoryData& category : categories) {
        const QString name = QString::fromStdString(category.examCategory);
        auto* row = new QPushButton;
        row->setObjectName(u"categoryRow"_qs);
        // The button has no text of its own, as the name sits in a child label, so assistive tools
        // need it set here.
        row->setAccessibleName(name);
        row->setFlat(true);
        // A push button sizes itself by its own text and icon, not by a layout placed inside it,
        // so this height makes the room for the 60-pixel logo.
        row->setMinimumHeight(72);
        row->setStyleSheet(u"QPushButton { text-align: left; border: none; background: white; }"_qs);
        auto* line = new QHBoxLayout(row);
        ImageBuilder::Params logo;
        logo.photo = QString::fromStdString(category.examLogo);
        logo.width = 60;
        logo.height = 60;
        logo.radius = 30;
        line->addWidget(new ImageBuilder(std::move(logo)));
        auto* title = new QLabel(name);
        // Lets clicks on the label reach the button beneath; the chevron needs the same.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(title, 1);
        auto* chevron = new QLabel(QString::fromUtf8("\u203A"));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        chevron->setStyleSheet(u"font-size: 22px; color: grey;"_qs);
        line->addWidget(chevron);
        // The name is captured by value, because the loop variable is gone by the time of a click.
        connect(row, &QPushButton::clicked, this,
                [this, name] { navigate(this, CategorizedTabRoute{.examCategory = name}); });
        column->addWidget(row);
        ++m_rows;
    }
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rows);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(CourseLists::page(u"Select Category"_qs, scroll));
}

}  // namespace app
