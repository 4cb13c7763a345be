/*
 * Declares the event, the states and the machine that loads the note categories. Each load emits
 * Notes2CategoriesLoading, then exactly one of no data, loaded or error.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/notes2_category_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Has no fields, so any two of these events compare equal.
struct LoadNotes2CategoriesList {
    bool operator==(const LoadNotes2CategoriesList&) const = default;
};

struct Notes2Initial {
    bool operator==(const Notes2Initial&) const = default;
};
struct Notes2CategoriesLoading {
    bool operator==(const Notes2CategoriesLoading&) const = default;
};
struct Notes2CategoriesNoData {
    // load relies on this default and sets no text of its own.
    QString text = QStringLiteral("No Notes Available");
    bool operator==(const Notes2CategoriesNoData&) const = default;
};
struct Notes2CategoriesLoaded {
    // Not empty when emitted by load.
    std::vector<Notes2CategoryData> categories;
    bool operator==(const Notes2CategoriesLoaded&) const = default;
};
struct Notes2CategoriesError {
    // The sentence NetworkFailure gives for the exception caught in load.
    QString message;
    bool operator==(const Notes2CategoriesError&) const = default;
};

using Notes2State = std::variant<Notes2Initial, Notes2CategoriesLoading, Notes2CategoriesNoData,
                                 Notes2CategoriesLoaded, Notes2CategoriesError>;

// The note categories of the notes-by-category pages (every page asks the same question).
class Notes2Bloc : public platform::Bloc<LoadNotes2CategoriesList, Notes2State> {
public:
    // `network` must outlive the state machine.
    explicit Notes2Bloc(NetworkHelper& network);

private:
    // Static, so it reaches the network through its argument and not through this.
    static QCoro::Task<> load(NetworkHelper* network, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
