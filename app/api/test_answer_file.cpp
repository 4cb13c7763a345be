#include "app/api/test_answer_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>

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
    return uploadJsonText(helper, std::move(notice), content, uploadPrefix(alias, paper, nowMs));
}

QCoro::Task<QString> TestAnswerFile::uploadJsonText(NetworkHelper& helper,
                                                    BucketFileUploadHelper::FailureNotice notice,
                                                    const std::string& content, QString prefix) {
    // The file holds the student's answers: it is written in a folder of its own that only this
    // user can enter, under a name nobody can guess or plant a link at, readable by the owner only.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid())
        throw CustomException(nlohmann::ordered_json(
            (u"Cannot make a folder for the answers: "_qs + folder->errorString()).toStdString()));
    QTemporaryFile file(folder->filePath(u"answers-XXXXXX.json"_qs));
    file.setAutoRemove(false);
    if (!file.open() || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size()) ||
        !file.flush())
        throw CustomException(
            nlohmann::ordered_json((u"Cannot write the answers: "_qs + file.errorString()).toStdString()));
    const QString path = file.fileName();
    file.close();
    return uploadAndRemove(helper, std::move(notice), std::move(folder), path, std::move(prefix));
}

QCoro::Task<QString> TestAnswerFile::uploadAndRemove(NetworkHelper& helper,
                                                     BucketFileUploadHelper::FailureNotice notice,
                                                     std::shared_ptr<QTemporaryDir> folder, QString filePath,
                                                     QString prefix) {
    // The folder, and the file in it, go once the upload has ended either way.
    const std::shared_ptr<QTemporaryDir> owned = std::move(folder);
    co_return co_await BucketFileUploadHelper::uploadFile(helper, std::move(notice), filePath, Mime::json,
                                                          std::move(prefix));
}

}  // namespace app
