// The upload script's query as the client sends it and as anyone else might:
// what is stored, what is answered and ignored, and what is refused.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "records/net_ranking.h"
#include "server/upload_query.h"

namespace {

// One query with the verdict it must get; label becomes the test's name.
struct QueryCase {
  const char* label;
  std::string query;
  UploadVerdict verdict;
};

// gtest prints a failing parameter with this, showing only the quoted query.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << '"' << c.query << '"'; }

class UploadQueryCases : public testing::TestWithParam<QueryCase> {};

TEST_P(UploadQueryCases, Verdict) {
  const QueryCase& c = GetParam();
  const UploadQuery parsed = ParseUploadQuery(c.query);
  // Verdicts are compared as ints so a failure prints readable numbers, and the parser's reason is
  // added to the message.
  EXPECT_EQ(int(parsed.verdict), int(c.verdict)) << c.label << ": " << c.query << " (" << parsed.reason << ")";
}

// The base query is 22 bytes, so this is 233 'A's; "1&" plus these, "X" and the 20-byte tail make
// the 256-byte case.
const std::string k255(255 - std::string("1&&0&59&2009/03/05&0&0").size(), 'A');

// kIgnore covers only an empty place (score 0, no name, no date) on tables 0 to 6, while the same
// empty place on table 7 is refused, along with every malformed field, raw or percent-encoded.
INSTANTIATE_TEST_SUITE_P(
    Queries, UploadQueryCases,
    testing::Values(
        QueryCase{"the client's example", "1000&TEST&0&59&2009/03/05&0&0", UploadVerdict::kStore},
        QueryCase{"highest score, last table", "999999999&Z_9&7&99&2026/12/31&6&0", UploadVerdict::kStore},
        QueryCase{"score 0 with a name", "0&A&0&0&2026/01/01&0&0", UploadVerdict::kStore},
        QueryCase{"grid signs, encoded as the client does", "5&%3C%3D%3E%3F%40%3A%3B&0&1&2026/01/01&0&0",
                  UploadVerdict::kStore},
        QueryCase{"the name entry's stand-in", "5&Nanasi&0&1&2026/01/01&0&0", UploadVerdict::kStore},
        QueryCase{"encoded date separators", "5&AB&0&1&2026%2F01%2F01&0&0", UploadVerdict::kStore},
        QueryCase{"an empty place", "0&&0&0&&0&0", UploadVerdict::kIgnore},
        QueryCase{"an empty place of table 6", "0&&0&0&&6&0", UploadVerdict::kIgnore},

        QueryCase{"score above the limit", "1000000000&A&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"negative score", "-5&A&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"score with a leading zero", "0100&A&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"score that wraps an int", "4294967296&A&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"score with a plus", "+5&A&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"empty score", "&A&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"name too long", "5&ABCDEFGHI&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"empty name with a score", "5&&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"lower-case name", "5&abc&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"name with a space", "5&A%20B&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"name with a plus", "5&A+B&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"SQL in the name", "5&'%3BDROP%20TABLE%20entries--&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"HTML in the name", "5&%3Cscript%3E&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"encoded separator in the name", "5&A%26B&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"encoded separator adds a field", "5&A&0&0&2026/01/01&0&0%260", UploadVerdict::kRefuse},
        QueryCase{"NUL byte in the name", "5&AB%00C&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"line feed in the name", "5&AB%0A1,X&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"comma in the name", "5&A,B&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"Shift-JIS bytes in the name", "5&%B1%B2&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"stand-in of another case", "5&NANASi&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"broken escape", "5&A%4&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"escape cut at the end", "5&A&0&0&2026/01/01&0&%", UploadVerdict::kRefuse},
        QueryCase{"escape with no hex", "5&A%GG&0&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"character 8", "5&A&8&0&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"frame rate 100", "5&A&0&100&2026/01/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"date without separators", "5&A&0&0&20260101&0&0", UploadVerdict::kRefuse},
        QueryCase{"date with dashes", "5&A&0&0&2026-01-01&0&0", UploadVerdict::kRefuse},
        QueryCase{"month 13", "5&A&0&0&2026/13/01&0&0", UploadVerdict::kRefuse},
        QueryCase{"day 0", "5&A&0&0&2026/01/00&0&0", UploadVerdict::kRefuse},
        QueryCase{"date with a trailing byte", "5&A&0&0&2026/01/011&0&0", UploadVerdict::kRefuse},
        QueryCase{"table 7", "5&A&0&0&2026/01/01&7&0", UploadVerdict::kRefuse},
        QueryCase{"empty place of table 7", "0&&0&0&&7&0", UploadVerdict::kRefuse},
        QueryCase{"last field 1", "5&A&0&0&2026/01/01&0&1", UploadVerdict::kRefuse},
        QueryCase{"six fields", "5&A&0&0&2026/01/01&0", UploadVerdict::kRefuse},
        QueryCase{"eight fields", "5&A&0&0&2026/01/01&0&0&0", UploadVerdict::kRefuse},
        QueryCase{"key=value form", "score=5&name=A&c=0&f=0&d=2026/01/01&t=0&z=0", UploadVerdict::kRefuse},
        QueryCase{"empty query", "", UploadVerdict::kRefuse},
        QueryCase{"256 bytes", "1&" + k255 + "X&0&59&2009/03/05&0&0", UploadVerdict::kRefuse}),
    [](const testing::TestParamInfo<QueryCase>& info) {
      // Labels become test names, which gtest allows only in letters, digits and '_': "score 0
      // with a name" becomes "score_0_with_a_name". Labels must therefore stay distinct after this
      // mapping.
      std::string name = info.param.label;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// %3C and %3E decode to '<' and '>' in the name, and %2F to '/' in the date, before the fields are
// checked.
TEST(UploadQuery, EveryFieldOfAStoredEntryIsDecoded) {
  const UploadQuery parsed = ParseUploadQuery("123456789&%3CA_%3E&7&59&2009%2F03%2F05&4&0");
  ASSERT_EQ(int(parsed.verdict), int(UploadVerdict::kStore)) << parsed.reason;
  EXPECT_EQ(parsed.entry.score, 123456789);
  EXPECT_EQ(parsed.entry.name, "<A_>");
  EXPECT_EQ(parsed.entry.character, 7);
  EXPECT_EQ(parsed.entry.frameRate, 59);
  EXPECT_EQ(parsed.entry.date, "2009/03/05");
  EXPECT_EQ(parsed.entry.table, 4);
}

// Whatever name the grid can make, the game's own query builder sends it in
// a form the server stores as that name.
TEST(UploadQuery, EveryGridCharacterThroughTheClientEncoding) {
  // Bytes 0x30 to 0x5A are '0' to '9', ":;<=>?@" and 'A' to 'Z', which gives 43 characters; '_'
  // makes 44.
  std::string grid;
  for (int c = 0x30; c <= 0x5A; ++c) grid += char(c);
  grid += '_';
  // Chunks of 8 make five full names and a last one of 4, "XYZ_".
  for (size_t at = 0; at < grid.size(); at += 8) {
    const std::string name = grid.substr(at, 8);
    // The date is encoded as well, so its '/' separators arrive as %2F; character 1, frame rate 60
    // and table 2 are all within range.
    const std::string query = "77&" + EncodeQueryField(name) + "&1&60&" + EncodeQueryField("2026/12/14") + "&2&0";
    const UploadQuery parsed = ParseUploadQuery(query);
    ASSERT_EQ(int(parsed.verdict), int(UploadVerdict::kStore)) << query << " " << parsed.reason;
    // Storing alone is not enough: the decoded name must equal the one that was encoded.
    EXPECT_EQ(parsed.entry.name, name);
  }
}

}  // namespace
