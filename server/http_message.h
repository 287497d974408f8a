// A request as the ranking service sees it and the answer it gives, apart
// from the HTTP library that carries them.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ServerRequest {
  std::string method;       // "GET", "HEAD", "POST", ...
  std::string target;       // as sent: path and query
  std::string path;         // the target before "?", percent-decoded
  std::string query;        // the target after "?", as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string peer;         // the address the connection comes from
  std::string remote_addr;  // the client: `peer`, or what a trusted proxy says

  // The first value of a header (names compare without case), or "".
  std::string get_header_value(const std::string& name) const;
  bool has_header(const std::string& name) const;
};

struct ServerResponse {
  int status = 200;
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string file;  // when set, the body is this file's content, sent from the disk

  void set_content(std::string text, std::string type) {
    body = std::move(text);
    content_type = std::move(type);
  }
  void set_header(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
  void set_redirect(const std::string& location) {
    status = 302;
    set_header("Location", location);
  }
  std::string get_header_value(const std::string& name) const;
};

// "%41" as "A"; a "%" without two hex digits stays as it is.
std::string PercentDecoded(const std::string& text);
