// HTTP GET for the net ranking, over libcurl: no cache, bounded waits, and
// at most `capacity` bytes of the answer kept. libcurl takes the proxy from
// the environment (http_proxy, https_proxy, all_proxy, no_proxy) as every
// other Linux program does; with none set it connects directly.
#include <curl/curl.h>

#include <cstring>

#include "platform/kit.h"

namespace {

struct Sink {
  char* buffer;
  int capacity;
  int stored;
};

size_t KeepPrefix(char* data, size_t size, size_t count, void* user) {
  Sink* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  const size_t room = size_t(sink->capacity - sink->stored);
  const size_t take = bytes < room ? bytes : room;
  if (take > 0) {
    std::memcpy(sink->buffer + sink->stored, data, take);
    sink->stored += int(take);
  }
  return bytes;  // the rest is read and dropped, so the transfer completes
}

bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

}  // namespace

int HttpGet(const HttpRequest& request, char* buffer, int capacity) {
  if (!CurlReady() || request.url == nullptr || capacity < 0) return -1;
  CURL* curl = curl_easy_init();
  if (!curl) return -1;
  Sink sink{buffer, buffer ? capacity : 0, 0};
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, request.url);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent ? request.agent : "");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.transferTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepPrefix);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // An error page is not an answer: a missing list must not be read as one.
  if (result != CURLE_OK || status >= 400) return -1;
  return sink.stored;
}
