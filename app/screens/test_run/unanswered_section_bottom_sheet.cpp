/*
 * Builds a sheet from a list of sections: a sentence with the summed count, then a row for each
 * section, then a button that pops the sheet. The content is fixed at construction, so a changed
 * count needs a new sheet.
 */
#include "app/screens/test_run/unanswered_section_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/primary_button.h"
#include "platform/ui/navigator.h"

namespace app {

// Only a total of exactly 1 drops the "s": 1 gives "1 unanswered question", while 0 and 3 give
// "questions".
QString UnansweredSectionBottomSheet::summary(std::int64_t total) {
    return u"You have "_qs + QString::number(total) + u" unanswered question"_qs +
           (total == 1 ? u""_qs : u"s"_qs) + u". Please attempt all questions before submitting."_qs;
}

QString UnansweredSectionBottomSheet::pill(std::int64_t count) {
    return QString::number(count) + u" unanswered"_qs;
}

UnansweredSectionBottomSheet::UnansweredSectionBottomSheet(
    std::vector<TestHelper::UnansweredSection> sections, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 20);
    // Created without a parent, like the other widgets here; the layout hands them to the sheet,
    // which then owns and deletes them.
    auto* handle = new QWidget;
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: #cccccc; border-radius: 2px;"));
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    auto* heading = new QLabel(u"Unanswered Questions"_qs);
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    layout->addWidget(heading);
    std::int64_t total = 0;
    // Summed before the rows are built, because the sentence stands above them: sections with 2
    // and 3 left give 5.
    for (const auto& section : sections) total += section.unansweredCount;
    auto* text = new QLabel(summary(total));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);
    for (const auto& section : sections) {
        auto* row = new QHBoxLayout;
        auto* title = new QLabel(QString::fromStdString(section.sectionTitle));
        title->setWordWrap(true);
        // Caps a wrapped title at two lines of its font, so a long one is cut off rather than
        // stretching the row.
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2);
        row->addWidget(title, 1);
        auto* count = new QLabel(pill(section.unansweredCount));
        count->setObjectName(QStringLiteral("unansweredPill"));
        count->setStyleSheet(
            QStringLiteral("background: #fdecea; color: #d32f2f; border-radius: 10px; padding: 2px 8px;"));
        row->addWidget(count);
        layout->addLayout(row);
    }
    layout->addWidget(new PrimaryButton({.onPressed =
                                             [this] {
                                                 // The navigator is looked up at the press, not at
                                                 // construction, when the sheet is not yet shown in
                                                 // one.
                                                 if (auto* navigator = platform::Navigator::of(this))
                                                     navigator->pop();
                                             },
                                         .text = u"Go Back & Attempt"_qs,
                                         .isFullWidth = true}));
}

}  // namespace app
