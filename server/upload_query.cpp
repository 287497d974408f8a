/*
 * Parses the query of a score upload: seven '&'-separated fields (score, name, character, frame
 * rate, date, table, and a last field that must be "0"), each percent-decoded before any check.
 * The checks run in a fixed order, and the first one that fails returns a refusal carrying its
 * reason. An empty place, score 0 with no name, is marked to be ignored; anything else that passes
 * becomes an entry to store.
 */
#include "server/upload_query.h"

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int kFields = 7;
constexpr int32_t kMaxScore = 999999999;
constexpr int kMaxNameLength = 8;
constexpr int kCharacters = 8;
constexpr int kMaxFrameRate = 99;
// The name entry turns an empty or filtered name into this one; it holds
// lower-case letters, which the grid itself does not offer.
constexpr std::string_view kReplacementName = "Nanasi";

std::vector<std::string_view> SplitFields(std::string_view raw) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t stop = raw.find('&', start);
    // Empty fields are kept: "a&&b" gives three fields, an empty query one, and a trailing '&'
    // adds an empty last field, so the count check sees them all.
    fields.push_back(raw.substr(start, stop == std::string_view::npos ? raw.npos : stop - start));
    if (stop == std::string_view::npos) return fields;
    start = stop + 1;
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "%XX" becomes its byte; a "%" without two hex digits makes the field invalid.
std::optional<std::string> PercentDecode(std::string_view field) {
  std::string decoded;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      decoded += field[i];
      continue;
    }
    // A '%' needs two characters after it: "%4" at the end is refused, while "%41" in a
    // three-character field is read.
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = HexValue(field[i + 1]);
    const int low = HexValue(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // Any byte may come out here, NUL included; the name and date checks later refuse the ones
    // they do not allow.
    decoded += char(high * 16 + low);
    // The decoded output is not scanned again, so "%2541" becomes "%41", not "A".
    i += 2;
  }
  return decoded;
}

// A decimal as the client writes it: "0", or digits without a leading zero.
std::optional<int32_t> CanonicalDecimal(std::string_view text, int32_t max) {
  // At most ten digits keeps the int64 sum from overflowing; "0" passes, but "07" and "0123" are
  // refused.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return int32_t(value);
}

bool IsDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// YYYY/MM/DD with a month 01..12 and a day 01..31.
bool IsRankingDate(std::string_view date) {
  if (date.size() != 10 || date[4] != '/' || date[7] != '/') return false;
  const std::string_view year = date.substr(0, 4), month = date.substr(5, 2), day = date.substr(8, 2);
  if (!IsDigits(year) || !IsDigits(month) || !IsDigits(day)) return false;
  const int m = (month[0] - '0') * 10 + (month[1] - '0');
  const int d = (day[0] - '0') * 10 + (day[1] - '0');
  // The day is not checked against the month, so "2026/02/31" passes.
  return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

UploadQuery Refused(std::string reason) {
  UploadQuery query;
  query.reason = std::move(reason);
  return query;
}

}  // namespace

bool IsRankingName(std::string_view name) {
  // The replacement name is taken before the length and character checks because its lower-case
  // letters lie outside the allowed range.
  if (name == kReplacementName) return true;
  if (name.empty() || name.size() > size_t(kMaxNameLength)) return false;
  for (const char c : name) {
    // 0x30 to 0x5A covers the digits, ": ; < = > ? @" and the upper-case letters.
    if (!((c >= 0x30 && c <= 0x5A) || c == '_')) return false;
  }
  return true;
}

UploadQuery ParseUploadQuery(std::string_view raw) {
  // The length is checked before any splitting or decoding.
  if (raw.size() > kMaxUploadQueryBytes) return Refused("query too long");
  const std::vector<std::string_view> rawFields = SplitFields(raw);
  if (rawFields.size() != size_t(kFields)) return Refused("not seven fields");
  std::array<std::string, kFields> field;
  for (int i = 0; i < kFields; ++i) {
    std::optional<std::string> decoded = PercentDecode(rawFields[size_t(i)]);
    if (!decoded) return Refused("bad percent escape");
    field[size_t(i)] = std::move(*decoded);
  }

  const std::optional<int32_t> score = CanonicalDecimal(field[0], kMaxScore);
  const std::optional<int32_t> table = CanonicalDecimal(field[5], kRankingTables - 1);
  if (!score) return Refused("bad score");
  if (!table) return Refused("bad table");
  // Score, table and last field are checked before the empty-place shortcut, so even an ignored
  // upload must be well formed in those fields.
  if (field[6] != "0") return Refused("bad last field");
  // The client sends its empty places too: score 0 and no name.
  if (*score == 0 && field[1].empty()) {
    UploadQuery ignored;
    ignored.verdict = UploadVerdict::kIgnore;
    return ignored;
  }
  // The name is checked after decoding, so "%41" arrives as the name "A".
  if (!IsRankingName(field[1])) return Refused("bad name");
  const std::optional<int32_t> character = CanonicalDecimal(field[2], kCharacters - 1);
  const std::optional<int32_t> frameRate = CanonicalDecimal(field[3], kMaxFrameRate);
  if (!character) return Refused("bad character");
  if (!frameRate) return Refused("bad frame rate");
  if (!IsRankingDate(field[4])) return Refused("bad date");

  UploadQuery query;
  query.verdict = UploadVerdict::kStore;
  query.entry = RankingEntry{*table, *score, field[1], *character, *frameRate, field[4]};
  return query;
}
