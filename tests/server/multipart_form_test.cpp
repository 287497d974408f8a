// The replay field of a browser's form upload, bytes as they were.
#include <gtest/gtest.h>

#include "server/multipart_form.h"

namespace {

const std::string kType = "multipart/form-data; boundary=----b0";

// Builds one part: each delimiter is two dashes before kType's boundary, and the CRLF after the
// content belongs to the next delimiter, so MultipartField must return the content without it.
std::string Part(const std::string& disposition, const std::string& content) {
  return "------b0\r\nContent-Disposition: form-data; " + disposition +
         "\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n";
}

TEST(MultipartField, FindsTheNamedFieldWithItsBytes) {
  // The value holds CR LF, dashes, NUL bytes and a run that stops one byte short of the delimiter,
  // so only the full delimiter may end the part.
  const std::string bytes("a\r\n--\0b\r\n------b", 17);
  // The first part's filename is "replay" but its name is "other", so the field must be found by
  // name and not by filename.
  const std::string body = Part("name=\"other\"; filename=\"replay\"", "no") +
                           Part("name=\"replay\"; filename=\"replay_01.dat\"", bytes) + "------b0--\r\n";
  EXPECT_EQ(MultipartField(kType, body, "replay"), bytes);
  EXPECT_EQ(MultipartField("multipart/form-data; boundary=\"----b0\"", body, "replay"), bytes);
  EXPECT_EQ(MultipartField(kType, body, "other"), "no");
}

TEST(MultipartField, NothingForOtherTypesMissingFieldsOrCutBodies) {
  const std::string body = Part("name=\"replay\"", "x") + "------b0--\r\n";
  EXPECT_FALSE(MultipartField("application/octet-stream", body, "replay"));
  EXPECT_FALSE(MultipartField("multipart/form-data", body, "replay"));
  EXPECT_FALSE(MultipartField(kType, body, "missing"));
  EXPECT_FALSE(MultipartField(kType, body.substr(0, 40), "replay"));
  EXPECT_FALSE(MultipartField(kType, "", "replay"));
}

}  // namespace
