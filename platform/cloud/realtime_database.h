#pragma once

#include "platform/bloc/subscription.h"
#include "platform/cloud/data_snapshot.h"
#include "platform/cloud/database_error.h"
#include "platform/cloud/database_event.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/query_spec.h"
#include "platform/cloud/transaction_result.h"

#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <vector>

namespace platform {

class DatabaseReference;

using DatabaseEventHandler = std::function<void(const DatabaseEvent&)>;
using DatabaseErrorHandler = std::function<void(const DatabaseError&)>;
// Gets the current value, answers the value to write, or nothing to abort. May run more than
// once when another writer gets in between.
using TransactionHandler = std::function<std::optional<nlohmann::ordered_json>(const DataSnapshot& current)>;

// One realtime database. Users hold references and queries (DatabaseReference, DatabaseQuery),
// which call the operations below; the database must outlive them. Events arrive on the thread
// that owns the database, never inside the call that caused them.
class RealtimeDatabase {
public:
    virtual ~RealtimeDatabase() = default;

    DatabaseReference root();
    DatabaseReference ref(const QString& path);

    virtual QCoro::Task<DataSnapshot> read(DatabasePath::Keys path, QuerySpec spec) = 0;
    // Replaces the node; null removes it.
    virtual QCoro::Task<> write(DatabasePath::Keys path, nlohmann::json value) = 0;
    // Writes the children named by `children` ("a" or "a/b") in one atomic step.
    virtual QCoro::Task<> merge(DatabasePath::Keys path, nlohmann::json children) = 0;
    // `eventMask` is an or of DatabaseEventType values.
    virtual Subscription listen(DatabasePath::Keys path, QuerySpec spec, int eventMask,
                                DatabaseEventHandler onEvent, DatabaseErrorHandler onError) = 0;

    // Reads, runs the handler and writes only if nobody wrote in between; tries again otherwise.
    QCoro::Task<TransactionResult> transact(DatabasePath::Keys path, TransactionHandler handler);

    // Writes to apply when this client's connection ends.
    void addOnDisconnect(DatabasePath::Keys path, std::optional<nlohmann::json> value, bool merge);
    void cancelOnDisconnect(const DatabasePath::Keys& path);

    // Ends this client's connection: applies its on-disconnect writes, then stops its listeners.
    virtual QCoro::Task<> goOffline() = 0;

    static constexpr int kMaxTransactionAttempts = 25;

protected:
    struct Tagged {
        nlohmann::json value;
        std::string tag;
    };
    virtual QCoro::Task<Tagged> readTagged(DatabasePath::Keys path) = 0;
    // Writes when the node still carries `tag`; otherwise answers its current value and tag.
    virtual QCoro::Task<std::optional<Tagged>> writeIfTag(DatabasePath::Keys path, std::string tag,
                                                          nlohmann::json value) = 0;

    struct PendingWrite {
        DatabasePath::Keys path;
        nlohmann::json value;
        bool merge = false;
    };
    std::vector<PendingWrite> takeOnDisconnectWrites();

private:
    std::vector<PendingWrite> m_onDisconnect;
};

}  // namespace platform
