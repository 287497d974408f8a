// A server address as players write it ("http://host:port/prefix/"), split
// into what an HTTP client connects to and the path prefix.
#pragma once

#include <optional>
#include <string>

struct ServerAddress {
  std::string origin;  // http://host:port
  std::string prefix;  // begins and ends with "/"
};

std::optional<ServerAddress> ParseServerAddress(const std::string& url);
