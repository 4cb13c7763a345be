/*
 * Lets the student search the categories, mark one card and save the choice. Bloc states arrive in
 * apply, which swaps between the failure view, the empty view and the page, and copies the loaded
 * lists into members. Typing in the search field or tapping a card changes only local state and
 * then rebuilds the cards from those copies. Saving sends an event to the bloc, and the screen
 * leaves for home when the updated state comes back. The choice lives in m_selection and not in
 * the cards, so it survives each rebuild.
 */
#include "app/screens/app_category/app_categories_screen.h"

#include "app/screens/routes/app_category_routes.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/primary_button.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

// Used on both the search term and the category name, so case and outer blanks do not matter: "
// Math " becomes "math" and is found in "Mathematics".
QString normalised(const QString& text) { return text.trimmed().toLower(); }

// One category: its name on the left, its picture on the right, the border marking the choice.
class CategoryCard : public QWidget {
public:
    CategoryCard(const AppCategoryData& category, bool selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_onTap(std::move(onTap)) {
        platform::Pressable::attach(this, [this] {
            if (m_onTap) m_onTap();
        });
        setObjectName(u"appCategoryCard"_qs);
        // The card type is local to this source file and cards() returns plain widgets, so these
        // two properties are how outside code can tell which category a card shows and whether it
        // is marked.
        setProperty("categoryId", QString::fromStdString(category.id));
        setProperty("selected", selected);
        // Makes a widget paint the background and border that its style sheet gives it.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        // An unselected card keeps a 2.5px border in white, so marking it changes the colour and
        // not the size. The object name in the selector keeps the border off the labels inside.
        setStyleSheet(
            u"#appCategoryCard { background: white; border: 2.5px solid %1; border-radius: 10px; }"_qs.arg(
                selected ? u"#FCBA1D"_qs : u"white"_qs));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        auto* name = new QLabel(QString::fromStdString(category.name), this);
        name->setFont(TextStyle{Qt::black, 16, 600}.font());
        name->setWordWrap(true);
        row->addWidget(name, 1);
        row->addWidget(new ImageBuilder({.photo = QString::fromStdString(category.image),
                                         .height = 60,
                                         .width = 60,
                                         .fit = BoxFit::cover},
                                        this));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release is delivered here even when the pointer has left the card, so the position
        // test lets the student cancel by dragging off. An empty std::function throws when called,
        // hence the test of m_onTap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

}  // namespace

AppCategoriesScreen::AppCategoriesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"AppCategoriesScreen"_qs);
    auto* body = new QWidget;
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    m_stack = stack;
    m_noData = new NoData(u"No categories found"_qs, NoDataScreenType::defaultType, body);
    m_page = new QWidget(body);
    stack->addWidget(m_noData);
    stack->addWidget(m_page);

    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(15, 5, 15, 15);
    auto* heading = new QLabel(u" Select Category"_qs, m_page);
    heading->setFont(TextStyle{Qt::black, 22, 500}.font());
    column->addWidget(heading);
    m_search = new QLineEdit(m_page);
    m_search->setPlaceholderText(u"Search Category"_qs);
    m_search->addAction(AssetHelper::searchIconImage(), QLineEdit::LeadingPosition);
    m_search->setStyleSheet(u"QLineEdit { border: 1px solid #D4D4D4; border-radius: 8px; padding: 8px; }"_qs);
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuildList(); });
    column->addWidget(m_search);
    auto* scroll = new QScrollArea(m_page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 8, 0, 8);
    m_rows->setSpacing(8);
    // This stretch keeps a short list at the top. It must stay the last item of m_rows, as
    // rebuildList counts on it.
    m_rows->addStretch();
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
    m_save =
        new PrimaryButton({.onPressed = [this] { save(); }, .text = u"Save"_qs, .isFullWidth = true}, m_page);
    column->addWidget(m_save);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .title = QString()}, this));

    m_bloc = platform::BlocProvider::lookup<AppCategoryBloc>(this);
    // Listening starts before the load is requested so that the states it causes reach apply. The
    // current state is applied by hand in between. The widgets above must exist by then, because
    // apply uses them.
    m_subscription = m_bloc->listen([this](const AppCategoryState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadAppCategories{});
}

// The closing stretch is a layout item without a widget, so the null test leaves it out.
QList<QWidget*> AppCategoriesScreen::cards() const {
    QList<QWidget*> shown;
    for (int i = 0; i < m_rows->count(); ++i)
        if (QWidget* card = m_rows->itemAt(i)->widget()) shown.append(card);
    return shown;
}

void AppCategoriesScreen::apply(const AppCategoryState& state) {
    // Later: a Retry of this view is what may have brought the new state.
    if (m_failure) {
        // deleteLater keeps the widget until control returns to the event loop, so it is hidden
        // now to keep it from showing beside the new content. The pointer is cleared because
        // m_failure also tells the code below whether this state is an error.
        m_failure->hide();
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    if (const auto* error = std::get_if<AppCategoriesError>(&state)) {
        m_failure = LoadFailureView::forMessage(error->message, [this] { m_bloc->add(LoadAppCategories{}); });
        m_stack->insertWidget(0, m_failure);
    }
    m_noData->setVisible(std::holds_alternative<NoAppCategories>(state));
    m_page->setVisible(!m_failure && !m_noData->isVisible());
    const auto* loaded = std::get_if<AppCategoriesLoaded>(&state);
    // A state that is neither an error, empty nor loaded keeps the page but shows only its heading
    // and the Save button.
    m_search->setVisible(loaded);
    // QScrollArea puts its widget inside a viewport, so the scroll area is the grandparent of
    // m_list.
    m_list->parentWidget()->parentWidget()->setVisible(loaded);  // the list's scroll area
    if (loaded) {
        m_all = loaded->all;
        m_stored = loaded->stored;
        // The student's current category is preselected, as the server now describes it.
        if (!m_selection && !m_stored.empty()) {
            // Runs only while nothing is chosen, so a later load does not undo the student's tap.
            // Only the first stored category counts. If its id is not in the loaded list, the
            // stored copy remains the selection, although no card is marked.
            m_selection = m_stored.front();
            for (const AppCategoryData& category : m_all)
                if (category.id == m_selection->id) m_selection = category;
        }
        rebuildList();
    }
    if (std::holds_alternative<UserAppCategoryUpdated>(state)) {
        UIHelper::showMessage(this, u"Category updated successfully"_qs);
        navigateClearing(this, HomeRoute{});
    }
}

void AppCategoriesScreen::rebuildList() {
    // Stops at one item to spare the stretch. takeAt passes ownership of the layout item to the
    // caller, hence the delete. The card itself goes through deleteLater, because this rebuild may
    // have been started by that card's own tap handler, which is still running.
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        if (QWidget* card = item->widget()) card->deleteLater();
        delete item;
    }
    const QString term = normalised(m_search->text());
    int position = 0;
    for (const AppCategoryData& category : m_all) {
        if (!term.isEmpty() && !normalised(QString::fromStdString(category.name)).contains(term)) continue;
        // Marked by id: the stored copy may differ from the server's in fields the card does not show.
        const bool selected = m_selection && m_selection->id == category.id;
        // The handler holds its own copy of the category, since a later state can replace m_all
        // while the card is still shown.
        auto* card = new CategoryCard(
            category, selected,
            [this, category] {
                m_selection = category;
                rebuildList();
            },
            m_list);
        // position counts only the cards that match, which keeps list order ahead of the stretch.
        // With three matches out of five, they take places 0, 1 and 2 and the stretch ends at 3.
        m_rows->insertWidget(position++, card);
    }
}

void AppCategoriesScreen::save() {
    if (!m_selection) {
        UIHelper::showMessage(this, u"Please select a category"_qs);
        return;
    }
    // Sends the last choice even when the search currently hides its card. The outcome arrives as
    // a state, so leaving the screen is handled in apply.
    m_bloc->add(UpdateUserAppCategory{{*m_selection}});
}

QWidget* makeScreen(const AppCategoriesRoute&) { return new AppCategoriesScreen; }

}  // namespace app
