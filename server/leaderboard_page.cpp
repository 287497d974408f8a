#include "server/leaderboard_page.h"

#include "records/ranking_screens.h"
#include "server/leaderboard_template.h"

namespace {

// At most this many places per table on the page (the list files hold 100).
constexpr size_t kPagePlaces = 100;

std::string TableTitle(int table) {
  return table == 0 ? "Story mode" : "Score attack, stage " + std::to_string(table);
}

void Replace(std::string& text, std::string_view marker, const std::string& with) {
  const size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), with);
}

std::string Row(size_t place, const LeaderboardEntry& item) {
  const RankingEntry& e = item.entry;
  std::string row = "<tr><td class=\"n\">" + std::to_string(place + 1) + "</td><td>" +
                    EscapeHtml(e.name) + "</td><td class=\"n\">" + std::to_string(e.score) +
                    "</td><td>" + EscapeHtml(HalfWidthToUtf8(RankCharacterName(e.character, kLanguageJapanese))) +
                    "</td><td class=\"n wide\">" + std::to_string(e.frameRate) +
                    "</td><td class=\"wide\">" + EscapeHtml(e.date) + "</td>";
  if (item.replayId > 0) {
    const std::string id = std::to_string(item.replayId);
    row += "<td class=\"mark\"><a href=\"replays/" + id + ".dat\" title=\"verified: download replay " +
           id + "\">&#x2714;</a></td>";
  } else {
    row += "<td class=\"none\" title=\"not verified\">&ndash;</td>";
  }
  return row + "</tr>\n";
}

std::string Section(int table, const std::vector<LeaderboardEntry>& entries) {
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
    utf8 += char(0xE0 | (code >> 12));
    utf8 += char(0x80 | ((code >> 6) & 0x3F));
    utf8 += char(0x80 | (code & 0x3F));
  }
  return utf8;
}

std::string RenderLeaderboard(const LeaderboardTables& tables, bool verification) {
  std::string sections;
  for (int t = 0; t < kRankingTables; ++t) sections += Section(t, tables[size_t(t)]);
  std::string page = kLeaderboardTemplate;
  Replace(page, "{{tables}}", sections);
  Replace(page, "{{upload}}", verification ? kUploadForm : "");
  return page;
}
