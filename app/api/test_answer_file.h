#pragma once

#include <memory>

#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/api/bucket_file_upload_helper.h"

class QTemporaryDir;

namespace app {

class NetworkHelper;
struct TestAnswerPaper;
struct TestQuestionPaperResponse;

// The answer file of an objective test: the answer paper with its section statistics, written to
// a private temporary folder and uploaded to the document store.
class TestAnswerFile {
public:
    using Rows = std::vector<TestQuestionPaperResponse>;

    // Scores the paper (failing at once, before anything is written, when it cannot be scored),
    // writes the file and uploads it under `uploadPrefix`; yields the stored file's address. The
    // local copy is removed once the upload has ended: it holds the paper's answers.
    static QCoro::Task<QString> createAndUploadJsonFile(NetworkHelper& helper,
                                                        BucketFileUploadHelper::FailureNotice notice,
                                                        const QString& alias, const TestAnswerPaper& paper,
                                                        std::string_view partialMarking,
                                                        const Rows& questions,
                                                        const Rows& translatedQuestions);

    // Writes `content` to a private temporary file and uploads it under `prefix` (failing at once, before the
    // upload, when it cannot be written); the local copy is removed once the upload has ended.
    static QCoro::Task<QString> uploadJsonText(NetworkHelper& helper,
                                               BucketFileUploadHelper::FailureNotice notice,
                                               const std::string& content, QString prefix);
    // alias "/" series "/" test "/" milliseconds "/".
    static QString uploadPrefix(const QString& alias, const TestAnswerPaper& paper, qint64 nowMs);

private:
    static QCoro::Task<QString> uploadAndRemove(NetworkHelper& helper,
                                                BucketFileUploadHelper::FailureNotice notice,
                                                std::shared_ptr<QTemporaryDir> folder, QString filePath,
                                                QString prefix);
};

}  // namespace app
