#pragma once

namespace app {

// How the export of a document to the student's disk ended.
enum class ContentExportOutcome { saved, cancelled, failed };

}  // namespace app
