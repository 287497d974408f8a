/*
 * Finds one named field in a multipart/form-data body. Boundary reads the delimiter from the
 * content type. MultipartField then steps from delimiter to delimiter and takes each part's header
 * block up to the blank line. When NamesField finds the field's name in that block, it returns the
 * content up to the CRLF before the next delimiter.
 */
#include "server/multipart_form.h"

#include <strings.h>

namespace {

// The boundary parameter of a multipart/form-data content type, or "".
std::string Boundary(const std::string& contentType) {
  static const std::string kType = "multipart/form-data";
  if (strncasecmp(contentType.c_str(), kType.c_str(), kType.size()) != 0) return "";
  const size_t at = contentType.find("boundary=");
  if (at == std::string::npos) return "";
  // 9 is the length of "boundary=". For `boundary="ab"; x=1` the ';' cut leaves `"ab"`, and
  // unquoting leaves `ab`.
  std::string boundary = contentType.substr(at + 9);
  boundary = boundary.substr(0, boundary.find(';'));
  if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"') {
    boundary = boundary.substr(1, boundary.size() - 2);
  }
  return boundary;
}

// `name="..."` of the part's Content-Disposition (not its `filename="..."`).
bool NamesField(const std::string& partHead, const std::string& name) {
  const std::string wanted = "name=\"" + name + "\"";
  for (size_t at = partHead.find(wanted); at != std::string::npos; at = partHead.find(wanted, at + 1)) {
    // Requiring a space or ';' before the match rules out `filename="x"` for a field named x,
    // because there the character before is 'e'.
    if (at > 0 && (partHead[at - 1] == ' ' || partHead[at - 1] == ';')) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> MultipartField(const std::string& contentType, const std::string& body,
                                          const std::string& name) {
  const std::string boundary = Boundary(contentType);
  if (boundary.empty()) return std::nullopt;
  const std::string delimiter = "--" + boundary;
  size_t part = body.find(delimiter);
  while (part != std::string::npos) {
    const size_t headStart = part + delimiter.size() + 2;  // past the line end
    const size_t headEnd = body.find("\r\n\r\n", headStart);
    if (headEnd == std::string::npos) return std::nullopt;
    const size_t next = body.find("\r\n" + delimiter, headEnd);
    if (next == std::string::npos) return std::nullopt;
    if (NamesField(body.substr(headStart, headEnd - headStart), name)) {
      // The +4 skips the blank line, and `next` points at the CRLF before the delimiter, so that
      // CRLF is left out of the content.
      return body.substr(headEnd + 4, next - headEnd - 4);
    }
    part = next + 2;
  }
  return std::nullopt;
}
