#include "app/api/test_answer_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "app/api/custom_exception.h"
#include "app/api/network_helper.h"
#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_helper.h"

namespace app {

QString TestAnswerFile::uploadPrefix(const QString& alias, const TestAnswerPaper& paper, qint64 nowMs) {
    return alias + u'/' + QString::fromStdString(paper.testSeriesId) + u'/' +
           QString::fromStdString(paper.id) + u'/' + QString::number(nowMs) + u'/';
}

QCoro::Task<QString> TestAnswerFile::createAndUploadJsonFile(
    NetworkHelper& helper, BucketFileUploadHelper::FailureNotice notice, const QString& alias,
    const TestAnswerPaper& paper, std::string_view partialMarking, const Rows& questions,
    const Rows& translatedQuestions) {
    // Everything that reads the caller's values runs here, before the upload's coroutine starts.
    const qint64 nowMs = helper.client().environment().nowMs();
    const std::string content =
        TestHelper::answerFileJson(paper, partialMarking, questions, translatedQuestions).dump();
    return uploadJsonText(helper, std::move(notice), content, nowMs, uploadPrefix(alias, paper, nowMs));
}

QCoro::Task<QString> TestAnswerFile::uploadJsonText(NetworkHelper& helper,
                                                    BucketFileUploadHelper::FailureNotice notice,
                                                    const std::string& content, qint64 nowMs,
                                                    QString prefix) {
    const QString path = QDir::tempPath() + u'/' + QString::number(nowMs) + u".json"_qs;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size()) ||
        !file.commit())
        throw CustomException(nlohmann::ordered_json(
            (u"Cannot write "_qs + path + u": "_qs + file.errorString()).toStdString()));
    return uploadAndRemove(helper, std::move(notice), path, std::move(prefix));
}

QCoro::Task<QString> TestAnswerFile::uploadAndRemove(NetworkHelper& helper,
                                                     BucketFileUploadHelper::FailureNotice notice,
                                                     QString filePath, QString prefix) {
    try {
        QString stored = co_await BucketFileUploadHelper::uploadFile(helper, std::move(notice), filePath,
                                                                     Mime::json, std::move(prefix));
        QFile::remove(filePath);
        co_return stored;
    } catch (...) {
        QFile::remove(filePath);
        throw;
    }
}

}  // namespace app
