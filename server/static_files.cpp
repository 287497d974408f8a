/*
 * Serves one file from a folder for an HTTP request. The requested name is checked for plain
 * components, resolved with links followed, and accepted only when it lands on a regular file
 * inside the resolved root; an empty name or one ending in a slash becomes its folder's
 * index.html. A sibling NAME.gz, found the same way, replaces the file when the client's
 * Accept-Encoding takes gzip. The chosen file's size and nanosecond modification time form the
 * ETag, and a matching If-None-Match ends in a 304 with no body. Otherwise the response gets the
 * MIME type of the uncompressed name and the path of the file for the caller to send.
 */
#include "server/static_files.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct FoundFile {
  std::string path;
  struct stat info {};
};

const char* MimeType(const std::string& name) {
  static constexpr struct {
    const char* suffix;
    const char* type;
  } kTypes[] = {
      {".html", "text/html; charset=utf-8"},   {".js", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},           {".data", "application/octet-stream"},
      {".css", "text/css; charset=utf-8"},     {".png", "image/png"},
      {".ico", "image/vnd.microsoft.icon"},    {".txt", "text/plain; charset=utf-8"},
      {".json", "application/json"},           {".svg", "image/svg+xml"},
  };
  for (const auto& known : kTypes) {
    const size_t length = std::strlen(known.suffix);
    // The name must be strictly longer than the suffix, so a bare ".js" falls through to
    // octet-stream, and the comparison is case-sensitive, so "A.HTML" does too.
    if (name.size() > length && name.compare(name.size() - length, length, known.suffix) == 0) return known.type;
  }
  return "application/octet-stream";
}

// Plain names separated by single slashes: no "." or "..", no backslash or
// NUL, nothing that starts at the file system's root.
bool PlainPath(const std::string& relative) {
  if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos) return false;
  if (!relative.empty() && relative[0] == '/') return false;
  std::istringstream parts(relative);
  std::string part;
  while (std::getline(parts, part, '/')) {
    // An empty part rejects doubled slashes such as "a//b"; getline yields no final empty part for
    // a trailing slash, which ServeStaticFile has already turned into index.html.
    if (part.empty() || part == "." || part == "..") return false;
  }
  return true;
}

// `path` when it is, links followed, a regular file inside `root` (itself
// resolved); nothing otherwise.
std::optional<FoundFile> FileInside(const fs::path& root, const fs::path& path) {
  std::error_code fault;
  // canonical follows every link and fails on a path that does not exist, so a missing file ends
  // here as nothing.
  const fs::path real = fs::canonical(path, fault);
  if (fault) return std::nullopt;
  const std::string text = real.string(), inside = root.string() + "/";
  // The added "/" keeps a sibling such as "/srv/www-old" from passing as inside "/srv/www", and it
  // keeps the root itself from counting as inside.
  if (text.compare(0, inside.size(), inside) != 0) return std::nullopt;
  FoundFile found{text};
  // Directories and other non-regular files are refused here, which is why no listing is ever
  // produced.
  if (stat(text.c_str(), &found.info) != 0 || !S_ISREG(found.info.st_mode)) return std::nullopt;
  return found;
}

// Whether Accept-Encoding takes gzip (named or as "*", and not with q=0).
bool AcceptsGzip(const std::string& acceptEncoding) {
  std::istringstream items(acceptEncoding);
  std::string item;
  while (std::getline(items, item, ',')) {
    const size_t first = item.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const size_t semicolon = item.find(';', first);
    std::string coding = item.substr(first, semicolon == std::string::npos ? std::string::npos : semicolon - first);
    coding = coding.substr(0, coding.find_last_not_of(" \t") + 1);
    // "gzip" matches in any letter case, "*" only as itself; the first such item decides, so
    // "gzip;q=0, *" answers false.
    if (strcasecmp(coding.c_str(), "gzip") != 0 && coding != "*") continue;
    if (semicolon == std::string::npos) return true;
    std::string weight = item.substr(semicolon + 1);
    weight.erase(0, weight.find_first_not_of(" \t"));
    // A parameter other than a lower-case "q=" counts as acceptance.
    if (weight.compare(0, 2, "q=") != 0) return true;
    // An unparsable weight reads as 0 and refuses; "q=0.5" accepts.
    return std::strtod(weight.c_str() + 2, nullptr) > 0;
  }
  return false;
}

std::string HttpDate(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

std::string EntityTag(const FoundFile& file, bool gzip) {
  char tag[80];
  // Size, then modification time in nanoseconds, both in lower-case hex: 255 bytes at 1 s + 5 ns
  // gives "ff-3b9aca05", and the "-gz" suffix keeps the compressed and plain versions apart.
  std::snprintf(tag, sizeof tag, "\"%llx-%llx%s\"", static_cast<unsigned long long>(file.info.st_size),
                static_cast<unsigned long long>(file.info.st_mtim.tv_sec) * 1000000000ull +
                    static_cast<unsigned long long>(file.info.st_mtim.tv_nsec),
                gzip ? "-gz" : "");
  return tag;
}

void NotFound(ServerResponse& response) {
  response.status = 404;
  response.set_content("not found\n", "text/plain; charset=utf-8");
}

}  // namespace

void ServeStaticFile(const std::string& root, const std::string& relative, const ServerRequest& request,
                     ServerResponse& response) {
  // "" becomes "index.html" and "docs/" becomes "docs/index.html".
  const std::string name = relative.empty() || relative.back() == '/' ? relative + "index.html" : relative;
  std::error_code fault;
  // The root is resolved so the inside check compares real paths; a root that does not exist gives
  // a 404.
  const fs::path realRoot = fs::canonical(root, fault);
  if (fault || !PlainPath(name)) return NotFound(response);
  const std::optional<FoundFile> plain = FileInside(realRoot, realRoot / name);
  if (!plain) return NotFound(response);
  // The .gz is looked for even when the client refuses gzip, because its existence alone sets
  // Vary.
  const std::optional<FoundFile> packed = FileInside(realRoot, realRoot / (name + ".gz"));
  const bool gzip = packed && AcceptsGzip(request.get_header_value("Accept-Encoding"));
  const FoundFile& file = gzip ? *packed : *plain;

  // The build's file names stay the same from one build to the next, and its
  // .js and .wasm must match: browsers ask again every time and mostly get a
  // 304.
  response.set_header("Cache-Control", "no-cache");
  // Only when a compressed version exists does the answer depend on Accept-Encoding.
  if (packed) response.set_header("Vary", "Accept-Encoding");
  const std::string tag = EntityTag(file, gzip);
  response.set_header("ETag", tag);
  response.set_header("Last-Modified", HttpDate(file.info.st_mtim.tv_sec));
  // An exact string match: a list of tags or a weak "W/" tag does not match, and the full file is
  // sent. The headers set above go out with the 304 as well.
  if (request.get_header_value("If-None-Match") == tag) {
    response.status = 304;
    return;
  }
  if (gzip) response.set_header("Content-Encoding", "gzip");
  response.status = 200;
  // The type comes from the uncompressed name, so "app.js.gz" goes out as JavaScript with
  // Content-Encoding gzip.
  response.content_type = MimeType(name);
  response.file = file.path;
}
