// HTTP GET for the net ranking in a browser, over emscripten's fetch: no
// cache, a bounded wait, and at most `capacity` bytes of the answer kept.
// The browser owns the connection: it sends its own User-Agent, uses its own
// proxy, and lets the page ask only the server that served it unless that
// server allows more. The game waits as on other hosts; the page's event
// loop runs meanwhile (the wait naps through Asyncify).
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/kit.h"

namespace {

struct Outcome {
  bool done = false;
  emscripten_fetch_t* fetch = nullptr;
};

void NoteDone(emscripten_fetch_t* fetch) {
  Outcome* outcome = static_cast<Outcome*>(fetch->userData);
  outcome->fetch = fetch;
  outcome->done = true;
}

}  // namespace

int HttpGet(const HttpRequest& request, char* buffer, int capacity) {
  if (request.url == nullptr || capacity < 0) return -1;
  static const char* const kHeaders[] = {"Cache-Control", "no-cache", "Pragma", "no-cache", nullptr};
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.requestHeaders = kHeaders;
  attributes.timeoutMSecs = unsigned(request.connectTimeoutMs + request.transferTimeoutMs);
  Outcome outcome;
  attributes.userData = &outcome;
  attributes.onsuccess = NoteDone;
  attributes.onerror = NoteDone;
  if (emscripten_fetch(&attributes, request.url) == nullptr) return -1;
  while (!outcome.done) emscripten_sleep(1);
  emscripten_fetch_t* fetch = outcome.fetch;
  // An error page is not an answer: a missing list must not be read as one.
  int stored = -1;
  if (fetch->status > 0 && fetch->status < 400) {
    stored = buffer != nullptr ? int(std::min<uint64_t>(fetch->numBytes, uint64_t(capacity))) : 0;
    if (stored > 0) std::memcpy(buffer, fetch->data, size_t(stored));
  }
  emscripten_fetch_close(fetch);
  return stored;
}
