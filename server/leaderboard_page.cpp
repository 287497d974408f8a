/*
 * Builds the leaderboard page by string concatenation: one section per ranking table, then a
 * section of recent verified replays, spliced into the fixed template at its {{tables}} and
 * {{upload}} markers. Text that comes from entries and stored replays is passed through
 * EscapeHtml. Character names are first converted from single-byte katakana to UTF-8. Replay ids
 * are formatted numbers and go into the links as they are.
 */
#include "server/leaderboard_page.h"

#include "records/ranking_screens.h"
#include "server/leaderboard_template.h"
#include "server/play_settings.h"

namespace {

// At most this many places per table on the page (the list files hold 100).
constexpr size_t kPagePlaces = 100;

std::string TableTitle(int table) {
  return table == 0 ? "Story mode" : "Score attack, stage " + std::to_string(table);
}

std::string ShortTableTitle(int table) {
  return table == 0 ? "Story" : "Stage " + std::to_string(table);
}

std::string CharacterName(int character) {
  return EscapeHtml(HalfWidthToUtf8(RankCharacterName(character, kLanguageJapanese)));
}

// Links are relative: the page lives under the server's prefix.
std::string DownloadLink(const std::string& id, const std::string& text) {
  return "<a href=\"replays/" + id + ".dat\" title=\"verified: download replay " + id + "\">" + text + "</a>";
}

std::string WatchLink(const std::string& id) {
  return "<a class=\"watch\" href=\"play/?watch=" + id + "\" title=\"watch replay " + id +
         " in the browser\">watch</a>";
}

// Replaces only the first occurrence of the marker. A marker that is absent leaves the text
// unchanged.
void Replace(std::string& text, std::string_view marker, const std::string& with) {
  const size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), with);
}

std::string Row(size_t place, const LeaderboardEntry& item) {
  const RankingEntry& e = item.entry;
  // place counts from zero, so the first row shows 1.
  std::string row = "<tr><td class=\"n\">" + std::to_string(place + 1) + "</td><td>" +
                    EscapeHtml(e.name) + "</td><td class=\"n\">" + std::to_string(e.score) +
                    "</td><td>" + CharacterName(e.character) +
                    "</td><td class=\"n wide\">" + std::to_string(e.frameRate) +
                    "</td><td class=\"wide\">" + EscapeHtml(e.date) + "</td>";
  // A replayId of zero or less means no verified replay, so the row shows a dash instead of links.
  if (item.replayId > 0) {
    const std::string id = std::to_string(item.replayId);
    row += "<td class=\"mark\">" + DownloadLink(id, "&#x2714;") + " " + WatchLink(id) + "</td>";
  } else {
    row += "<td class=\"none\" title=\"not verified\">&ndash;</td>";
  }
  return row + "</tr>\n";
}

std::string Section(int table, const std::vector<LeaderboardEntry>& entries) {
  // The count in the heading covers all entries, even when more than kPagePlaces exist and only
  // the first 100 become rows.
  std::string html = "<section id=\"table-" + std::to_string(table) + "\">\n<h2>" +
                     TableTitle(table) + " <small>(" + std::to_string(entries.size()) +
                     ")</small></h2>\n";
  if (entries.empty()) return html + "<p class=\"empty\">No scores yet.</p>\n</section>\n";
  html +=
      "<table>\n<tr><th class=\"n\">#</th><th>Name</th><th class=\"n\">Score</th><th>Character</th>"
      "<th class=\"n wide\">FPS</th><th class=\"wide\">Date</th><th>Replay</th></tr>\n";
  for (size_t place = 0; place < entries.size() && place < kPagePlaces; ++place) {
    html += Row(place, entries[place]);
  }
  return html + "</table>\n</section>\n";
}

std::string SettingsCell(const VerifiedReplay& r) {
  const PlaySettings settings{r.invulnSetting, r.shotPowerSetting};
  // A negative invuln value is shown as a copy of an earlier replay and is tested before the
  // default check.
  if (settings.invuln < 0) return "<td class=\"none\">copy of an earlier replay</td>";
  // Default and changed settings are described the same way. Only the cell's class and title
  // differ.
  if (settings.IsDefault()) return "<td>" + DescribePlaySettings(settings) + "</td>";
  return "<td class=\"changed\" title=\"not marked on the tables\">changed: " +
         DescribePlaySettings(settings) + "</td>";
}

std::string ReplayRow(const StoredReplay& stored) {
  const VerifiedReplay& r = stored.replay;
  const std::string id = std::to_string(stored.id);
  return "<tr><td class=\"n\">" + id + "</td><td>" + EscapeHtml(r.name) + "</td><td>" +
         ShortTableTitle(r.table) + "</td><td class=\"n\">" + std::to_string(r.score) + "</td><td>" +
         CharacterName(r.character) + "</td>" + SettingsCell(r) + "<td class=\"n wide\">" +
         std::to_string(r.frames) + "</td><td class=\"wide\">" + EscapeHtml(r.saved) +
         "</td><td class=\"mark\">" + DownloadLink(id, "download") + " " + WatchLink(id) + "</td></tr>\n";
}

std::string ReplaySection(const std::vector<StoredReplay>& replays) {
  std::string html = "<section id=\"replays\" class=\"replays\">\n<h2>Verified replays <small>(latest " +
                     std::to_string(replays.size()) + ")</small></h2>\n";
  if (replays.empty()) return html + "<p class=\"empty\">No verified replays yet.</p>\n</section>\n";
  html +=
      "<table>\n<tr><th class=\"n\">#</th><th>Name</th><th>Table</th><th class=\"n\">Score</th>"
      "<th>Character</th><th>Settings</th><th class=\"n wide\">Frames</th><th class=\"wide\">Saved</th>"
      "<th>Replay</th></tr>\n";
  // The heading counts every replay passed in, while at most kPageReplays rows are drawn.
  for (size_t i = 0; i < replays.size() && i < size_t(kPageReplays); ++i) html += ReplayRow(replays[i]);
  return html + "</table>\n</section>\n";
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      // Both quote characters are escaped along with &, < and >, so the output can go into single-
      // or double-quoted attributes as well as element text.
      default: escaped += c;
    }
  }
  return escaped;
}

std::string HalfWidthToUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const unsigned b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
      continue;
    }
    // Half-width katakana 0xA1..0xDF are U+FF61..U+FF9F in order.
    const unsigned code = (b >= 0xA1 && b <= 0xDF) ? 0xFF61 + (b - 0xA1) : 0xFFFD;
    // Every non-ASCII code here lies in U+0800..U+FFFF, so three UTF-8 bytes suffice. For example,
    // 0xB1 maps to U+FF71, which encodes as EF BD B1.
    utf8 += char(0xE0 | (code >> 12));
    utf8 += char(0x80 | ((code >> 6) & 0x3F));
    utf8 += char(0x80 | (code & 0x3F));
  }
  return utf8;
}

std::string RenderLeaderboard(const LeaderboardTables& tables, const std::vector<StoredReplay>& replays,
                              bool verification) {
  std::string sections;
  // Tables go in index order: 0 is story mode and the rest are numbered stages.
  for (int t = 0; t < kRankingTables; ++t) sections += Section(t, tables[size_t(t)]);
  sections += ReplaySection(replays);
  std::string page = kLeaderboardTemplate;
  Replace(page, "{{tables}}", sections);
  // Without verification the marker is replaced by nothing, so the page carries no upload form.
  Replace(page, "{{upload}}", verification ? kUploadForm : "");
  return page;
}
