/*
 * Shows a doubt with its comments below and a bar that opens the compose sheet. Loading is request
 * and answer: refresh() adds an event to the bloc, and apply() turns the answering state into a
 * widget that showInArea() swaps into the comment area. A comment added or deleted leads back to
 * refresh(), so the list is loaded afresh and not patched in place.
 */
#include "app/screens/community/add_comments.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/bottom_sheet_helper.h"
#include "app/screens/community/add_comment_widget.h"
#include "app/screens/community/add_doubt_comment_card.h"
#include "app/screens/community/doubt_parts.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

AddComments::AddComments(DoubtData doubt, QWidget* parent) : QWidget(parent), m_doubt(std::move(doubt)) {
    setObjectName(u"AddComments"_qs);
    const DoubtParts::ScreenFrame frame = DoubtParts::signedInFrame(this);
    // Without a signed-in user nothing below is built and m_bloc stays null, which is why
    // refresh() tests it: routeShownAgain() can still call it.
    if (!frame.userId) return;
    m_userId = *frame.userId;
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The doubt on top, as on its card but without removal or divider.
    auto* box = new QWidget;
    box->setObjectName(u"doubtBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#doubtBox{background:white;border:1px solid #ddd;border-radius:10px;}"_qs);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->addWidget(
        DoubtParts::authorRow(QString::fromStdString(m_doubt.userName), m_doubt.datetime, {}));
    const QString teacher = QString::fromStdString(m_doubt.teacherName);
    if (!teacher.trimmed().isEmpty()) {
        auto* label = new QLabel(teacher);
        label->setStyleSheet(u"color:grey;font-size:12px;"_qs);
        boxColumn->addWidget(label);
    }
    auto* text = new QLabel(QString::fromStdString(m_doubt.doubt));
    text->setWordWrap(true);
    // Text that looks like HTML is shown as typed; by default a QLabel would render it as rich
    // text.
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(u"font-weight:bold;"_qs);
    boxColumn->addWidget(text);
    if (!m_doubt.image.empty())
        boxColumn->addWidget(DoubtParts::picture(QString::fromStdString(m_doubt.image)));
    column->addWidget(box);
    m_area = new QWidget;
    m_area->setObjectName(u"commentArea"_qs);
    m_areaLayout = new QVBoxLayout(m_area);
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_area);
    column->addStretch(1);
    pageColumn->addWidget(new VerticalScrollArea(content), 1);

    // Not an input: the bar opens the compose sheet.
    auto* bar = new QPushButton(u"Write about the problem"_qs);
    bar->setObjectName(u"composeBar"_qs);
    bar->setStyleSheet(u"text-align:left;color:grey;background:#eee;border-radius:10px;padding:10px;"_qs);
    connect(bar, &QPushButton::clicked, this, [this] { openAddCommentDialog(); });
    pageColumn->addWidget(bar);
    frame.layout->addWidget(
        new CustomScaffold({.body = page, .backgroundColor = QColor(0xF5, 0xF5, 0xF5)}, this));

    m_bloc = platform::BlocProvider::lookup<DoubtBloc>(this);
    m_subscription = m_bloc->listen([this](const DoubtState& state) { apply(state); });
    // Comes last, because the answer needs the subscription and m_areaLayout to be in place.
    refresh();
}

void AddComments::refresh() {
    if (m_bloc) m_bloc->add(LoadAddDoubtComment{QString::fromStdString(m_doubt.id), u"-1"_qs});
}

void AddComments::openAddCommentDialog() {
    const DoubtData doubt = m_doubt;
    // The lambda captures nothing and takes its values as parameters: these are kept in the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement, with the sheet still open.
    platform::fireAndForget(
        [](QPointer<AddComments> self, DoubtData shown) -> QCoro::Task<> {
            BottomSheetHelper sheets;
            const BottomSheetHelper::Builder build = [shown](QWidget* sheet) -> QWidget* {
                return new AddCommentWidget(shown, sheet);
            };
            (void)co_await sheets.showCustomBottomSheet(self, true, build);
        }(QPointer<AddComments>(this), doubt),
        u"AddComments.compose"_qs);
}

// Answers that carry a doubt's id are used only if it is this doubt's. A failure view counts as
// content too: after a failed first load, a second failure leaves it standing, and its retry calls
// refresh().
void AddComments::apply(const DoubtState& state) {
    const QString id = QString::fromStdString(m_doubt.id);
    if (const auto* added = std::get_if<CommentAdded>(&state); added && added->request.doubtId == id) {
        refresh();
    } else if (std::holds_alternative<CommentDeleted>(state)) {
        // No id is compared, so a deletion under another doubt also costs a reload.
        refresh();
    } else if (const auto* loaded = std::get_if<AddDoubtCommentLoaded>(&state);
               loaded && loaded->doubtId == id) {
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        for (const AddDoubtCommentData& comment : loaded->list)
            column->addWidget(new AddDoubtCommentCard(comment, m_userId));
        showInArea(list);
    } else if (const auto* none = std::get_if<AddDoubtCommentNoData>(&state); none && none->doubtId == id) {
        auto* empty = new QWidget;
        auto* column = new QVBoxLayout(empty);
        column->addSpacing(150);
        column->addWidget(new NoData(u"No data"_qs));
        showInArea(empty);
    } else if (const auto* error = std::get_if<AddDoubtCommentError>(&state); error && error->doubtId == id) {
        // A failed reload keeps the comments shown; with none shown yet, say what happened.
        if (!m_areaContent) showInArea(LoadFailureView::forMessage(error->message, [this] { refresh(); }));
    }
}

// Replaces the current content. The old one goes by deleteLater(), because the call may come from
// inside it: the retry of a failure view runs refresh(), and deleting the view at once could
// destroy it during its own click handler.
void AddComments::showInArea(QWidget* content) {
    if (m_areaContent) m_areaContent->deleteLater();
    m_areaContent = content;
    m_areaLayout->addWidget(content);
}

}  // namespace app
