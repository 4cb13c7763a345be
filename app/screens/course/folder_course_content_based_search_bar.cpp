/*
 * Turns typing in a search field into events for the state machine above it. A change of the text
 * goes through textChanged(), which resets the listing, starts the debounce wait or drops a
 * waiting search. Enter, the button and the end of the wait all meet in onSearchInitiated(), which
 * builds the query. m_typed mirrors the field's text after each change and decides both the
 * button's icon and what its click does.
 */
#include "app/screens/course/folder_course_content_based_search_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <chrono>

#include "app/blocs/course/content_folder_bloc.h"
#include "app/config/configuration_model.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/debouncer.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

bool blankText(const QString& text) { return text.trimmed().isEmpty(); }

// True only for the stored text "1"; a null configuration or an unset option compares unequal and
// gives false.
bool contentSearchOn() {
    try {
        const ConfigurationHandle config = LocalRepo::getConfiguration();
        return config && config->course.CONTENT_SEARCH_IN_FOLDER_COURSES == std::optional<std::string>("1");
    } catch (const std::exception&) {
        return false;  // a stored configuration that does not read switches nothing on
    }
}

// The lookup runs at each send and not once in the constructor, so the bar may be placed under its
// provider after it is made.
template <typename Machine, typename Event>
void sendTo(const QObject* from, Event event) {
    try {
        platform::BlocProvider::lookup<Machine>(from)->add(std::move(event));
    } catch (const std::logic_error&) {
        // No machine above the bar: nothing to search.
    }
}

}  // namespace

FolderCourseContentBasedSearchBar::FolderCourseContentBasedSearchBar(bool firstLevel, QString courseId,
                                                                     QString parentId, QLineEdit* field,
                                                                     QWidget* parent)
    : QWidget(parent),
      m_firstLevel(firstLevel),
      m_courseId(std::move(courseId)),
      m_parentId(std::move(parentId)) {
    m_enabled = contentSearchOn();
    m_debouncer = new Debouncer(std::chrono::milliseconds(kDebounceMs), this);
    m_field = field ? field : new QLineEdit;
    // setParent() hides a widget, and the caller may have hidden the field already, so show() has
    // to follow.
    m_field->setParent(this);
    m_field->show();
    m_field->setPlaceholderText(u"Search"_qs);
    m_field->setFixedHeight(50);
    m_suffix = new QToolButton;
    m_suffix->setAutoRaise(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(0);
    row->addWidget(m_field, 1);
    row->addWidget(m_suffix);
    updateSuffix();
    connect(m_field, &QLineEdit::textChanged, this, &FolderCourseContentBasedSearchBar::textChanged);
    connect(m_field, &QLineEdit::returnPressed, this, &FolderCourseContentBasedSearchBar::onSearchInitiated);
    // m_typed stays empty until the first change, so a field handed over with text in it is
    // searched by a click, not cleared.
    connect(m_suffix, &QToolButton::clicked, this, [this] {
        if (blankText(m_typed)) {
            onSearchInitiated();
            return;
        }
        if (m_field->text().isEmpty()) return;
        m_field->clear();  // its change runs the reset
        m_typed.clear();
        updateSuffix();
    });
    setVisible(m_enabled);
}

// The waiting callback uses this bar. The debouncer is a child object and still alive here, as
// QObject deletes children only after this body.
FolderCourseContentBasedSearchBar::~FolderCourseContentBasedSearchBar() { m_debouncer->cancel(); }

void FolderCourseContentBasedSearchBar::updateSuffix() {
    const bool searching = !blankText(m_typed);
    m_suffix->setIcon(searching ? style()->standardIcon(QStyle::SP_DialogCloseButton)
                                : AssetHelper::searchIconImage());
    m_suffix->setAccessibleName(searching ? u"Clear search"_qs : u"Search"_qs);
}

// The length counts the text as typed, spaces included: "ab" has 2 units and cancels, "abc" has 3
// and waits, and so does "ab ". Spaces alone count as a cleared field and reset the listing.
void FolderCourseContentBasedSearchBar::textChanged(const QString& text) {
    m_typed = text;
    updateSuffix();
    if (blankText(text)) {
        m_debouncer->cancel();
        resetSearch();
        return;
    }
    // Under 3 characters nothing is searched, not even a search the longer text left waiting.
    if (m_field->text().size() > 2)
        platform::fireAndForget(m_debouncer->call([this] { onSearchInitiated(); }), u"content search"_qs);
    else
        m_debouncer->cancel();
}

void FolderCourseContentBasedSearchBar::onSearchInitiated() {
    const QString text = m_field->text();
    if (blankText(text)) return;
    // Without this, Enter pressed during the wait would be followed by the same search a second
    // time.
    m_debouncer->cancel();
    nlohmann::ordered_json query{{"course_id", m_courseId.toStdString()},
                                 {"parent_id", m_parentId.toStdString()},
                                 {"start", "-1"},
                                 {"search", text.toStdString()}};
    if (m_firstLevel)
        sendTo<FolderInitialContentBloc>(this, FolderInitialContentSearch{std::move(query)});
    else
        sendTo<SubFolderContentBloc>(this, FolderContentSearch{std::move(query)});
}

void FolderCourseContentBasedSearchBar::resetSearch() {
    if (m_firstLevel)
        sendTo<FolderInitialContentBloc>(this, RefreshFolderInitialContent{});
    else
        sendTo<SubFolderContentBloc>(this, RefreshSubFolderContent{});
}

}  // namespace app
