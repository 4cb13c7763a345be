/*
 * Builds the pieces that sit around a recorded video: action chips, comments or marks, and the PDF
 * panel. The chip makers decide from the item and the course block whether their action applies
 * and return null when it does not, and actionRow() skips those nulls, so their results can be
 * passed to it unchecked. Click handlers keep their own copies of what they need and hold the
 * context widget weakly, as they may run long after the maker has returned.
 */
#include "app/screens/embedded_player/player_attachments.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>

#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/screens/player/mark_as_complete_button.h"
#include "app/screens/player/pdf_on_player_actions.h"
#include "app/screens/player/player_theme_config.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/comments_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "platform/bloc/fire_and_forget.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace app {
namespace {

QString textOf(const CourseRecordData::Value& value) {
    return QString::fromStdString(ContentFields::optText(value).value_or(""));
}

// Only the exact text "1" switches a setting on; an absent value or any other text leaves it off.
bool isOneText(const std::optional<std::string>& value) { return value && *value == "1"; }

}  // namespace

QWidget* PlayerAttachments::pdfAction(const CourseRecordData& item, const CourseRemoteConfig& courseConfig,
                                      std::shared_ptr<PdfOnPlayerBloc> pdfBloc, QWidget* context) {
    if (!isOneText(courseConfig.OPEN_PDF_BELOW_VIDEO) || !PdfOnPlayerActions::isPdfExist(item))
        return nullptr;
    // A weak pointer, so a click after the context widget is destroyed passes on null and not a
    // dangling address.
    QPointer<QWidget> owner(context);
    return PlayerThemeConfig().buildActionWidget(
        PlayerActionType::viewPdf,
        [item, pdfBloc, owner] {
            platform::fireAndForget(PdfOnPlayerActions::clickOnPdf(item, pdfBloc, owner), u"View PDF"_qs);
        },
        QString::fromStdString(playerActionLabel(PlayerActionType::viewPdf)));
}

// Tests for blank first, then for "-1", so an item with a blank id and one with the "-1" mark both
// get no chip.
bool PlayerAttachments::hasQuiz(const CourseRecordData& item) {
    return !ContentFields::isBlank(item.quizTitleId) && ContentFields::text(item.quizTitleId) != "-1";
}

QWidget* PlayerAttachments::quizAction(const CourseRecordData& item, QWidget* context) {
    if (!hasQuiz(item)) return nullptr;
    QPointer<QWidget> owner(context);
    // The quiz's id goes as the opener's "quizId": it fetches the questions by it.
    const OpenQuizRoute quiz{textOf(item.quizTitleId), textOf(item.title)};
    return PlayerThemeConfig().buildActionWidget(
        PlayerActionType::attemptQuiz,
        [owner, quiz] {
            // With the owner gone there is nowhere to navigate from, and the click does nothing.
            if (owner) navigate(owner, quiz);
        },
        QString::fromStdString(playerActionLabel(PlayerActionType::attemptQuiz)));
}

QWidget* PlayerAttachments::markAsCompleteAction(const CourseRecordData& item, const AllCourseData& course,
                                                 const CourseRemoteConfig& courseConfig) {
    if (courseConfig.VIDEO_MARK_AS_COMPLETE != "1") return nullptr;
    // The box has no parent yet, so the caller must place it in a layout or delete it. It exists
    // to carry the 10 pixel gap on the button's right.
    auto* box = new QWidget;
    box->setObjectName(u"markAsCompleteBox"_qs);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 10, 0);
    row->addWidget(new MarkAsCompleteButton(item, course, box));
    return box;
}

// The chips become children of the strip, and the strip belongs to the scroll area, so deleting
// the returned widget deletes them all.
QWidget* PlayerAttachments::actionRow(const std::vector<QWidget*>& chips, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(u"playerActionRow"_qs);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 4, 8, 4);
    for (QWidget* chip : chips)
        if (chip) row->addWidget(chip);
    // Takes up the spare width so that a few chips stay together at the start of the row.
    row->addStretch(1);
    scroll->setWidget(strip);
    // Measured after the chips are in, because the hint depends on them: a tallest chip of 36 plus
    // margins of 4 and 4 makes a strip of 44 and a row of 48.
    scroll->setFixedHeight(strip->sizeHint().height() + 4);
    return scroll;
}

// Returns one of the two and never null. The tap callback is used only by the marks; with comments
// shown it is dropped.
QWidget* PlayerAttachments::commentsOrTimestamps(const CourseRecordData& item,
                                                 const CourseRemoteConfig& courseConfig,
                                                 bool folderWiseCourse, VideoTimestamp::OnTap onTimestampTap,
                                                 QWidget* parent) {
    if (isOneText(courseConfig.SHOW_CHAT_IN_RECORDED_VIDEOS)) {
        QWidget* comments = screenFor(CommonCommentsRoute{
            .itemId = textOf(item.id), .folderWiseCourse = folderWiseCourse, .title = textOf(item.title)});
        comments->setParent(parent);
        return comments;
    }
    return new VideoTimestamp(ContentFields::optText(item.courseId).value_or(""),
                              ContentFields::optText(item.id).value_or(""), folderWiseCourse,
                              std::move(onTimestampTap), parent);
}

// The bloc must not be null, since the back arrow sends it the closing event without a check.
// MacTessel::drawPanel() keeps to this by calling only when an open state was read from that bloc.
QWidget* PlayerAttachments::pdfPanel(const OpenPdfState& state, const CourseRecordData& item,
                                     const std::optional<AllCourseData>& course,
                                     std::shared_ptr<PdfOnPlayerBloc> pdfBloc, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"playerPdfPanel"_qs);
    auto* stack = new QGridLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    QWidget* viewer = screenFor(MyPDFViewerRoute{
        .group = course ? std::optional(CourseWiseDownloadData::fromCourse(*course)) : std::nullopt,
        .title = textOf(item.title),
        .id = textOf(item.id),
        .url = ContentFields::decipher(nlohmann::ordered_json(state.link)),
        .saveFlag = textOf(item.saveFlag),
        .forceHideSaveOptions = true,
        .summaryLink = textOf(item.pdfSummaryLink),
        .showAppbar = false});
    stack->addWidget(viewer, 0, 0);
    // Shares the grid cell with the viewer and is created after it, so it is stacked on top; in
    // the other order the viewer would cover it.
    auto* back = new QToolButton(panel);
    back->setObjectName(u"closePdf"_qs);
    back->setText(u"←"_qs);
    // Only sends the event: the panel stays until its owner reacts to the bloc's new state. The
    // captured pointer keeps the bloc alive as long as this connection.
    QObject::connect(back, &QToolButton::clicked, panel, [pdfBloc] { pdfBloc->add(ClosePdfEvent{}); });
    stack->addWidget(back, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    return panel;
}

// Spaces around the number are ignored: " 12.5 " gives 12.5, while "1:30" and an empty text give
// 0.
double PlayerAttachments::realSeconds(const std::string& fromTime) {
    bool ok = false;
    const double seconds = QString::fromStdString(fromTime).trimmed().toDouble(&ok);
    return ok ? seconds : 0;
}

// A fraction is not rounded but refused: "90" gives 90, "90.5" gives 0, where realSeconds() gives
// 90.5. A number too large for 64 bits gives 0 too.
std::int64_t PlayerAttachments::wholeSeconds(const std::string& fromTime) {
    bool ok = false;
    const qlonglong seconds = QString::fromStdString(fromTime).trimmed().toLongLong(&ok);
    return ok ? seconds : 0;
}

}  // namespace app
