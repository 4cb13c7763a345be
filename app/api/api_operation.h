#pragma once

#include "app/api/request_type.h"

namespace app {

// Which API base an operation is sent to.
enum class ApiBase {
    current,   // FlavorConfig.baseUrl: the home base, or a linked institute's while one is open
    home,      // the institute's own base, also while a linked course is open
    testPass,  // the separate test-pass API
};

// What an answer other than the accepted status makes of an operation.
enum class OtherAnswer {
    statusText,     // BadRequestException: a blank and the status text (the common pattern)
    bodyAsMessage,  // BadRequestException carrying the decoded body
    bodyMessage,    // BadRequestException carrying the body's "message"
    noMessage,      // BadRequestException without a message: the empty text
    customMessage,  // CustomException with the body's "message"
    customEmpty,    // CustomException with the empty text
};

// One endpoint operation as data: how it is sent and where it deviates from the common pattern
// (one request; 200 is read; any other answer fails as `otherAnswer` says; a failure of the HTTP
// client is logged under `name` and becomes FetchDataException).
struct ApiOperation {
    const char* name;
    RequestType mode;
    const char* path;
    ApiBase base = ApiBase::current;
    OtherAnswer otherAnswer = OtherAnswer::statusText;
    bool viaRequestWithResponse = false;
    bool skipHeaders = false;  // no review-account headers
    int alsoAccepted = 0;      // a second status that counts as success
    bool noLog = false;
    // A document of the store, fetched without the session's "Authorization" header.
    bool noAuthorization = false;
    // A POST whose parameters go into the query; its form body stays empty.
    bool queryInPost = false;
};

}  // namespace app
