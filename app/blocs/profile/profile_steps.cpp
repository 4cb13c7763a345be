/*
 * Hands the picture's path and the failure notice on to the bucket upload, marked as an image.
 */
#include "app/blocs/profile/profile_steps.h"

#include "app/api/bucket_file_upload_helper.h"

namespace app {

QCoro::Task<QString> ProfileSteps::uploadImage(FailureNotice notice, QString filePath) {
    co_return co_await BucketFileUploadHelper::uploadFile(std::move(notice), std::move(filePath),
                                                          Mime::image);
}

}  // namespace app
