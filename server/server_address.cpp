#include "server/server_address.h"

std::optional<ServerAddress> ParseServerAddress(const std::string& url) {
  const std::string scheme = "http://";
  if (url.compare(0, scheme.size(), scheme) != 0 || url.size() == scheme.size()) return std::nullopt;
  const size_t slash = url.find('/', scheme.size());
  ServerAddress address;
  address.origin = url.substr(0, slash);
  address.prefix = slash == std::string::npos ? "/" : url.substr(slash);
  if (address.prefix.back() != '/') address.prefix += '/';
  return address;
}
