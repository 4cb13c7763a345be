#pragma once

#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

namespace app {

// The body of a screen that draws one view per state: showing a view replaces the last one.
class StatePane : public QWidget {
    Q_OBJECT

public:
    explicit StatePane(QWidget* parent = nullptr);

    // Takes `view` over and shows it in place of the current one.
    void show(QWidget* view);
    QWidget* current() const { return m_current; }

    // The common views: `Loading` centred, `NoData` with `message`, `Offline`.
    void showLoading();
    void showNoData(const QString& message);
    void showOffline();
    // A failed load: the plain sentence for the failure's `message` (never the raw text) and a
    // "Retry" that runs `retry`.
    void showError(const QString& message, std::function<void()> retry);

    using QWidget::show;

private:
    QWidget* m_current = nullptr;
};

// How a pane shows the states of a list load, named by their types: `Loaded` as `showLoaded`
// draws it, `Empty` as "no data" with the screen's text, any of `Loading` as the indicator,
// `Error` as the failure view with its plain sentence and a Retry that loads the page again
// (`void` where the screen has no error state), anything else as offline.
template <class Loaded, class Empty, class Error, class... Loading>
struct ListStates {
    template <class State, class ShowLoaded>
    static void show(StatePane& pane, const State& state, const QString& emptyText, ShowLoaded&& showLoaded) {
        if (const auto* loaded = std::get_if<Loaded>(&state)) return showLoaded(*loaded);
        if (std::holds_alternative<Empty>(state)) return pane.showNoData(emptyText);
        if ((std::holds_alternative<Loading>(state) || ...)) return pane.showLoading();
        if constexpr (!std::is_void_v<Error>)
            if (const auto* error = std::get_if<Error>(&state)) return pane.showError(error->message, {});
        pane.showOffline();
    }
};

// A vertically scrolling column of `rows` (taken over) inside `margin`, `spacing` apart, on white.
QScrollArea* scrollingColumn(const std::vector<QWidget*>& rows, int margin = 10, int spacing = 8);
// The same for `cards` in the kit's responsive card grid: more cards to a row on a wider window,
// never a card wider than the kit's card width (one to a row on a phone).
QScrollArea* scrollingGrid(const std::vector<QWidget*>& cards, int margin = 10, int spacing = 8);

// `form` (taken over) at the forms' reading width, centred in a wider window; its buttons keep to
// its column.
QWidget* formColumn(QWidget* form);
// The same, scrolled up and down.
QScrollArea* scrollingForm(QWidget* form);

}  // namespace app
