#pragma once

#include "platform/cloud/data_snapshot.h"

namespace platform {

// How a transaction ended: `committed` is false when the handler aborted it; `snapshot` holds
// the value it wrote, or the value it last saw when aborted.
struct TransactionResult {
    bool committed = false;
    DataSnapshot snapshot;
};

}  // namespace platform
