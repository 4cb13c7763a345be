#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "app/models/telegram_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The item whose messenger groups are asked for: a course ("1"), a folder course ("10") or a test
// series ("3").
struct TelegramItem {
    QString itemId;
    QString itemType;
    bool operator==(const TelegramItem&) const = default;
};

struct LoadTelegram {
    QString itemId;
    QString itemType;
    bool operator==(const LoadTelegram&) const = default;
};
using TelegramEvent = std::variant<LoadTelegram>;

// Every state but the first names the item it answers, so that tabs of two items open at once
// each show their own groups.
struct TelegramInitial {
    bool operator==(const TelegramInitial&) const = default;
};
struct TelegramLoading {
    TelegramItem item;
    bool operator==(const TelegramLoading&) const = default;
};
struct TelegramLoaded {
    TelegramItem item;
    std::vector<TelegramData> groups;  // in the order received, never empty
    bool operator==(const TelegramLoaded&) const = default;
};
struct NoTelegram {
    TelegramItem item;
    bool operator==(const NoTelegram&) const = default;
};
struct TelegramError {
    TelegramItem item;
    QString message;
    bool operator==(const TelegramError&) const = default;
};
using TelegramState =
    std::variant<TelegramInitial, TelegramLoading, TelegramLoaded, NoTelegram, TelegramError>;

// The messenger groups of an item, at the root for every tab that lists them. A reply to a request
// that a newer one for the same item has replaced is dropped.
class TelegramBloc : public platform::Bloc<TelegramEvent, TelegramState> {
public:
    // `network` must outlive the state machine.
    explicit TelegramBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(TelegramBloc* self, LoadTelegram event, Emit emit);

    NetworkHelper& m_network;
    std::map<std::pair<QString, QString>, std::uint64_t> m_latest;
};

}  // namespace app
