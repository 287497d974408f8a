// Requests block the game while they run; the screen keeps the notice drawn
// last. Every field is percent-encoded where needed, so a name edited by hand
// cannot change the request, and the answer is read within its buffer only.
#include "records/net_ranking.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/bitmap_font.h"
#include "core/frame_service.h"
#include "core/notice.h"
#include "core/text.h"
#include "platform/kit.h"
#include "records/player_name.h"
#include "records/ranking_screens.h"
#include "ui/message.h"

namespace {

constexpr const char* RankingScriptName = "save_korvu_v101.cgi?";
constexpr const char* kListPrefix = "korvu_v101_0";
constexpr const char* kListSuffix = ".log";
constexpr const char* kUploadAgent = "data_up_down_test";
constexpr const char* kDownloadAgent = "qev_v100";
constexpr size_t kMaxRequestLength = 255;
constexpr int kListBytes = 8191;
constexpr int kTimeoutMs = 30000;
constexpr int kNoticeFont = 2;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Only a plain http or https address of printable characters is asked.
bool UsableAddress(const std::string& address) {
  if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://")) return false;
  return std::all_of(address.begin(), address.end(),
                     [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; });
}

// Without an address there is nothing to try: the player is told what to
// write where, and reads it for as long as they need. False then.
bool HaveServerAddress() {
  if (UsableAddress(RankingServerAddress)) return true;
  char text[512];
  const std::string file = ShownPath(HostPath(kRankingAddressFile));
  std::snprintf(text, sizeof text, Text("net_ranking.no_address"), file.c_str());
  ShowMessageUntilButton(text);
  return false;
}

// The full request text, or "" when it may not be sent.
std::string RequestUrl(const std::string& path) {
  if (!UsableAddress(RankingServerAddress)) return "";
  const std::string url = RankingServerAddress + path;
  return url.size() <= kMaxRequestLength ? url : "";
}

int Get(const std::string& url, const char* agent, char* buffer, int capacity) {
  if (url.empty()) return -1;
  const HttpRequest request{url.c_str(), agent, kTimeoutMs, kTimeoutMs};
  return HttpGet(request, buffer, capacity);
}

// Never negative in practice; a damaged table sends its sign along.
std::string FormatDecimal(int32_t value) { return std::to_string(value); }

// The field up to `separator`, taken off the front of the text together with
// the separator; the whole rest when there is none.
std::string TakeField(const char*& text, const char* end, char separator) {
  const char* stop = std::find(text, end, separator);
  std::string field(text, stop);
  text = stop == end ? end : stop + 1;
  return field;
}

// As the C library reads an int: leading blanks, a sign, digits; 0 when
// there are none. Out-of-range values are held at the ends of the range.
int32_t LeadingInt(const std::string& field) {
  const long long value = std::strtoll(field.c_str(), nullptr, 10);
  return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string EncodeQueryField(const std::string& field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : field) {
    const unsigned char b = static_cast<unsigned char>(c);
    const bool alphanumeric = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    // "?" is allowed in a query, but HTTP servers (the ranking server's
    // library among them) refuse a second one in the request target.
    const bool plain = alphanumeric || (b != 0 && std::strchr("-._~:;=@/!$'()*,", c) != nullptr);
    if (plain) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[b >> 4];
      encoded += kHex[b & 15];
    }
  }
  return encoded;
}

std::string BuildUploadQuery(int t) {
  t = SafeRankTable(t);
  const RankRow& first = RankTable[0];
  const RankEntryTexts texts = EntryTexts(first, t);
  return FormatDecimal(first.score[t]) + "&" + EncodeQueryField(texts.name) + "&" +
         FormatDecimal(first.character[t]) + "&" + FormatDecimal(first.frameRate[t]) + "&" +
         EncodeQueryField(texts.date) + "&" + FormatDecimal(t) + "&0";
}

int SendRankingRequest(const std::string& query) {
  const std::string url = RequestUrl(RankingScriptName + query);
  if (Get(url, kUploadAgent, nullptr, 0) < 0) {
    ShowNotice(kNoticeFont, Text("net_ranking.open_failed"), nullptr, 30);
    return -1;
  }
  return 0;
}

void UploadHighScores() {
  if (!HaveServerAddress()) return;
  ClearScreen();
  DrawFontText(kNoticeFont, 16, 16, Text("net_ranking.connecting"));
  EndFrame();
  for (int t = 0; t < kRankTables; ++t) {
    if (SendRankingRequest(BuildUploadQuery(t)) != 0) {
      ShowNotice(kNoticeFont, Text("net_ranking.upload_failed"), nullptr, 60);
      return;
    }
  }
  ShowNotice(kNoticeFont, Text("net_ranking.upload_done"), nullptr, 60);
}

void ParseRankingList(const char* text, int length, int t, RankRow* table) {
  t = SafeRankTable(t);
  const char* end = std::find(text, text + std::max(length, 0), '\0');
  for (int r = 0; r < kRankPlaces; ++r) {
    const std::string score = TakeField(text, end, ',');
    const std::string name = TakeField(text, end, ',');
    const std::string character = TakeField(text, end, ',');
    const std::string frameRate = TakeField(text, end, ',');
    std::string date = TakeField(text, end, '\n');
    // A list saved with CR LF line ends keeps no CR in its dates.
    if (!date.empty() && date.back() == '\r') date.pop_back();
    RankRow& row = table[r];
    row.score[t] = LeadingInt(score);
    CopyRankText(row.name[t], kRankNameBytes, name.c_str(), kRankNameBytes - 1);
    row.character[t] = LeadingInt(character);
    row.frameRate[t] = LeadingInt(frameRate);
    CopyRankText(row.date[t], kRankDateBytes, date.c_str(), kRankDateBytes - 1);
  }
}

int DownloadNetRanking(int t, RankRow* table) {
  t = SafeRankTable(t);
  static char buffer[kListBytes + 1];
  std::memset(buffer, 0, sizeof buffer);
  const std::string file = kListPrefix + std::to_string(t) + kListSuffix;
  const int stored = Get(RequestUrl(file), kDownloadAgent, buffer, kListBytes);
  if (stored < 0) {
    ShowNotice(kNoticeFont, Text("net_ranking.connect_failed"), nullptr, 60);
    return -1;
  }
  ParseRankingList(buffer, stored, t, table);
  return 0;
}

void ShowNetRanking(int t) {
  if (!HaveServerAddress()) return;
  static RankRow downloaded[kRankPlaces];
  std::memset(downloaded, 0, sizeof downloaded);
  if (DownloadNetRanking(t, downloaded) == 0) ShowRankingTable(downloaded, t, 1);
}
