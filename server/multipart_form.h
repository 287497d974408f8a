// One field of a browser's multipart/form-data body.
#pragma once

#include <optional>
#include <string>

// The content of the field `name`, or nothing when `contentType` is not a
// multipart form or the body has no such field.
std::optional<std::string> MultipartField(const std::string& contentType, const std::string& body,
                                          const std::string& name);
