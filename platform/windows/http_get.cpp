// HTTP GET for the net ranking, over WinHTTP: no cache, bounded waits, and
// at most `capacity` bytes of the answer kept. The proxy is the one the
// player set for Windows (WinHTTP's automatic proxy), as other Windows
// programs use it; with none set it connects directly.
#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/kit.h"
#include "platform/windows/wide_path.h"

#ifndef WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY
#define WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY 4
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr DWORD kMaxRedirects = 5;

// Closes a WinHTTP handle when it goes out of scope.
struct Handle {
  HINTERNET h = nullptr;
  ~Handle() {
    if (h != nullptr) WinHttpCloseHandle(h);
  }
};

struct Target {
  bool secure = false;
  INTERNET_PORT port = 0;
  std::wstring host;
  std::wstring path;
};

// Only http:// and https:// addresses are fetched.
bool ParseUrl(const char* url, Target* target) {
  std::wstring wide = WidePath(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = DWORD(-1);
  parts.dwUrlPathLength = DWORD(-1);
  parts.dwExtraInfoLength = DWORD(-1);
  if (wide.empty() || !WinHttpCrackUrl(wide.c_str(), DWORD(wide.size()), 0, &parts)) return false;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;
  target->secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  target->port = parts.nPort;
  target->host.assign(parts.lpszHostName, parts.dwHostNameLength);
  target->path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  if (parts.lpszExtraInfo != nullptr) target->path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (target->path.empty()) target->path = L"/";
  return !target->host.empty();
}

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

// The body after the headers: the first `capacity` bytes kept, the rest read
// and dropped so that the transfer completes; -1 when the transfer failed or
// outlasted its deadline.
int ReadBody(HINTERNET request, Clock::time_point deadline, char* buffer, int capacity) {
  int stored = 0;
  char chunk[16384];
  for (;;) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return -1;
    WinHttpSetTimeouts(request, left, left, left, left);
    DWORD got = 0;
    if (!WinHttpReadData(request, chunk, sizeof chunk, &got)) return -1;
    if (got == 0) return stored;
    const int take = int(got) < capacity - stored ? int(got) : capacity - stored;
    if (take > 0) {
      std::memcpy(buffer + stored, chunk, size_t(take));
      stored += take;
    }
  }
}

DWORD StatusOf(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof status;
  WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                      WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
  return status;
}

}  // namespace

int HttpGet(const HttpRequest& request, char* buffer, int capacity) {
  Target target;
  if (request.url == nullptr || capacity < 0 || !ParseUrl(request.url, &target)) return -1;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(request.transferTimeoutMs);
  Handle session{WinHttpOpen(WidePath(request.agent ? request.agent : "").c_str(),
                             WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0)};
  // Windows before 8.1 knows no automatic proxy: the configured one then.
  if (session.h == nullptr) {
    session.h = WinHttpOpen(WidePath(request.agent ? request.agent : "").c_str(),
                            WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                            WINHTTP_NO_PROXY_BYPASS, 0);
  }
  if (session.h == nullptr) return -1;
  const int connectMs = request.connectTimeoutMs;
  const int transferMs = request.transferTimeoutMs;
  WinHttpSetTimeouts(session.h, connectMs, connectMs, transferMs, transferMs);
  DWORD redirects = kMaxRedirects;
  WinHttpSetOption(session.h, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                   sizeof redirects);
  // Redirects may go between http and https, never to another scheme.
  DWORD redirectPolicy = WINHTTP_OPTION_REDIRECT_POLICY_ALWAYS;
  WinHttpSetOption(session.h, WINHTTP_OPTION_REDIRECT_POLICY, &redirectPolicy,
                   sizeof redirectPolicy);

  Handle connection{WinHttpConnect(session.h, target.host.c_str(), target.port, 0)};
  if (connection.h == nullptr) return -1;
  Handle get{WinHttpOpenRequest(connection.h, L"GET", target.path.c_str(), nullptr,
                                WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                target.secure ? WINHTTP_FLAG_SECURE : 0)};
  if (get.h == nullptr) return -1;
  const wchar_t* noCache = L"Cache-Control: no-cache\r\nPragma: no-cache\r\n";
  if (!WinHttpSendRequest(get.h, noCache, DWORD(-1), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(get.h, nullptr) || MillisecondsLeft(deadline) == 0) {
    return -1;
  }
  // An error page is not an answer: a missing list must not be read as one.
  if (StatusOf(get.h) >= 400) return -1;
  return ReadBody(get.h, deadline, buffer, buffer ? capacity : 0);
}
