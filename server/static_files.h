// The files of one folder over HTTP, as the web edition's build needs them:
// MIME types browsers insist on (application/wasm), revalidation by ETag and
// Last-Modified, and a precompressed "NAME.gz" beside a file sent to clients
// that take gzip. Nothing outside the folder is reached: no "..", no link
// leading out, no directory listing; a folder's path serves its index.html.
#pragma once

#include <string>

#include "server/http_message.h"

// Answers a GET or HEAD of `relative` (percent-decoded, under the folder
// `root`) into `response`: 200 (naming the file to send), 304 or 404.
void ServeStaticFile(const std::string& root, const std::string& relative, const ServerRequest& request,
                     ServerResponse& response);
