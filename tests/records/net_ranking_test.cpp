// The net ranking client against a real HTTP server on this machine: the
// upload queries as they arrive, list downloads short and long, failures and
// the addresses that are refused before any request.
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/net_ranking.h"
#include "records/records.h"
#include "tests/records/records_harness.h"

namespace {

// ｱｯﾌﾟﾛｰﾄﾞｶﾝﾘｮｳ!!, ｱｯﾌﾟﾛｰﾄﾞｼｯﾊﾟｲ, ﾌｧｲﾙｵｰﾌﾟﾝｼｯﾊﾟｲ, ｾﾂｿﾞｸｼｯﾊﾟｲ, ｾﾂｿﾞｸﾁｭｳ...
const std::string kUploadDone = "\xB1\xAF\xCC\xDF\xDB\xB0\xC4\xDE\xB6\xDD\xD8\xAE\xB3!!";
const std::string kUploadFailed = "\xB1\xAF\xCC\xDF\xDB\xB0\xC4\xDE\xBC\xAF\xCA\xDF\xB2";
const std::string kOpenFailed = "\xCC\xA7\xB2\xD9\xB5\xB0\xCC\xDF\xDD\xBC\xAF\xCA\xDF\xB2";
const std::string kConnectFailed = "\xBE\xC2\xBF\xDE\xB8\xBC\xAF\xCA\xDF\xB2";
const std::string kConnecting = "\xBE\xC2\xBF\xDE\xB8\xC1\xAD\xB3...";

// python3 ranking_server.py on a free port of 127.0.0.1, serving `root`.
class LocalServer {
 public:
  // Reads the port the server prints as the first number on its standard output. Port() stays 0
  // when the pipe or the start fails, and SetUp turns that into a failed assertion.
  LocalServer(const std::string& root, const std::string& log) : log_(log) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The child's standard output becomes the pipe's write end, so the port number the script
      // prints reaches the parent.
      dup2(out[1], 1);
      close(out[0]);
      const std::string script = PELLUNATO_SOURCE_DIR "/tests/records/ranking_server.py";
      execlp("python3", "python3", script.c_str(), root.c_str(), log.c_str(), nullptr);
      // Reached only when execlp could not start python3. _exit leaves without flushing the stdio
      // buffers the child copied from the parent.
      _exit(127);
    }
    // Closing the parent's copy of the write end lets fscanf see end of file when the child exits
    // before printing, instead of waiting forever.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    // Blocks until the script writes a number or the pipe closes. Anything that is not a number
    // leaves the port at 0.
    if (lines && std::fscanf(lines, "%d", &port_) != 1) port_ = 0;
    if (lines) std::fclose(lines);
  }
  ~LocalServer() {
    if (pid_ > 0) {
      // SIGTERM stops the server and waitpid reaps it, so no child outlives the fixture.
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  int Port() const { return port_; }
  std::string Address(const std::string& folder) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + folder;
  }
  // "<agent> <path>" of every request so far.
  std::vector<std::string> Requests() const {
    // The log is read again on each call, so counts taken before and after a call show what that
    // call sent.
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::string log_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A port on which nothing listens: bound once, then let go.
int DeadPort() {
  // The zeroed sin_port asks the kernel for any free port, and getsockname reads which one it
  // gave. After close nothing listens there, so a connection to it is refused.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t size = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  close(s);
  return ntohs(a.sin_port);
}

// The proxy variables of the environment, cleared for a test and put back
// after it, so that a proxy set on the machine running the tests does not
// stand between the client and the local server.
class ProxyEnvironment {
 public:
  ProxyEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The optional tells an unset variable from one set to an empty string, so the destructor
      // restores each exactly.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~ProxyEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
 private:
  // Both spellings of each variable are cleared, since either may be set on the machine.
  static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                           "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class NetRankingTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // The upload script must exist under www/rank for uploads to be answered. A test that points
    // at another folder gets 404.
    folder.Write("www/rank/save_korvu_v101.cgi", "script");
    server_ = std::make_unique<LocalServer>(folder.Path("www"), folder.Path("requests.log"));
    ASSERT_GT(server_->Port(), 0) << "the test server did not start";
    // Every test starts aimed at the folder that holds the script and the lists. Tests that need
    // another address set it themselves.
    RankingServerAddress = server_->Address("rank/");
  }

  void WriteList(int t, const std::string& text) {
    // Table t is a single digit, so table 3 reads korvu_v101_03.log, the path the downloads
    // request.
    folder.Write("www/rank/korvu_v101_0" + std::to_string(t) + ".log", text);
  }

  // Declared before server_, so the proxy variables are cleared before SetUp runs and restored
  // only after the server is stopped.
  ProxyEnvironment proxy_;
  std::unique_ptr<LocalServer> server_;
  // Zeroed for each test, so a test sees exactly what a download wrote into it.
  RankRow list_[kRankPlaces] = {};
};

TEST_F(NetRankingTest, UploadSendsTheFirstPlaceOfEveryTableEncodedWhereNeeded) {
  SetEntry(0, 0, 1000, "TEST", 0, 59, "2009/03/05");
  SetEntry(0, 1, 250, "A&B%C", 3, 60, "2010/01/02");
  SetEntry(0, 2, 7, ":;=?@_09", 7, 61);
  SetEntry(0, 3, 8, "<#+ >", 1, 62);
  SetEntry(0, 4, 9, "\xB1\x7F\x01Z", 2, 58);
  SetEntry(0, 6, 0, "Z", 4, 57);  // table 5 stays empty
  folder.Write("save/url.txt", server_->Address("rank/") + "\n");
  LoadPlayerSettings();
  RecordFrames();
  UploadHighScores();
  // Uploads arrive as the query of the script path, one request per table from 0 to 6 in order.
  // The fields are score, name, character, frame rate, date, table and a trailing 0.
  const std::string script = "data_up_down_test /rank/save_korvu_v101.cgi?";
  // Name bytes such as &, %, ?, #, +, space, < and bytes outside printable ASCII become %XX in
  // uppercase hex, so A&B%C gives A%26B%25C, while : ; = @ _ and digits pass as they are. The
  // empty table 5 is still sent, with an empty name and date.
  EXPECT_EQ(server_->Requests(), (std::vector<std::string>{
                                     script + "1000&TEST&0&59&2009/03/05&0&0",
                                     script + "250&A%26B%25C&3&60&2010/01/02&1&0",
                                     script + "7&:;=%3F@_09&7&61&2009/03/05&2&0",
                                     script + "8&%3C%23%2B%20%3E&1&62&2009/03/05&3&0",
                                     script + "9&%B1%7F%01Z&2&58&2009/03/05&4&0",
                                     script + "0&&0&0&&5&0",
                                     script + "0&Z&4&57&2009/03/05&6&0",
                                 }));
  // One frame of the connecting notice comes before 60 frames of the success notice, 61 in all.
  EXPECT_EQ(FramesShowing(kConnecting, 16, 16), 1);
  EXPECT_EQ(FramesShowing(kUploadDone, 16, 16), 60);
  EXPECT_EQ(RecordedFrames(), 61);
}

TEST_F(NetRankingTest, AFailedUploadStopsAtTheFirstTable) {
  RankingServerAddress = server_->Address("elsewhere/");  // no script there: 404
  RecordFrames();
  UploadHighScores();
  // Only the request for table 0 was made: the first failure ends the upload.
  EXPECT_EQ(server_->Requests().size(), 1u);
  // The failure shows 30 frames of one notice and then 60 of another, and the success notice never
  // appears.
  EXPECT_EQ(FramesShowing(kOpenFailed, 16, 16), 30);
  EXPECT_EQ(FramesShowing(kUploadFailed, 16, 16), 60);
  EXPECT_EQ(FramesShowing(kUploadDone, 16, 16), 0);
}

// Without an address there is nothing to try: instead of a failure flashing
// by, the player reads what to write where until a button is pressed.
TEST_F(NetRankingTest, WithoutAnAddressThePlayerIsToldWhatToDoUntilAButton) {
  folder.Remove("save/url.txt");
  LoadPlayerSettings();
  const std::string urlFile = folder.Path("save/url.txt");
  const struct {
    const char* item;
    void (*run)();
  } cases[] = {{"upload", UploadHighScores}, {"net ranking", [] { ShowNetRanking(0); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    int frames = 0;
    int framesNamingTheFile = 0;
    // Counts the frames that show the URL file's path as system text, stopping at the first match
    // so that a frame counts once.
    WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
      ++frames;
      for (const std::string& text : SystemTexts(draws)) {
        if (text == urlFile) {
          ++framesNamingTheFile;
          break;
        }
      }
    });
    // 90 idle frames plus the frame with the button give 91 shown frames. The 30 idle frames after
    // it must stay queued, which shows that the screen ended on the button.
    headless::QueueIdle(90);
    headless::QueuePad(ButtonMap[1]);
    headless::QueueIdle(30);
    c.run();
    EXPECT_EQ(framesNamingTheFile, 91);
    EXPECT_EQ(frames, 91) << "nothing else is shown: no failure notice";
    EXPECT_EQ(headless::QueuedFrames(), 30);
    // Dropping the 30 leftover frames keeps the second case from starting with them.
    headless::ClearInputQueue();
  }
  // Neither case sent a request.
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(NetRankingTest, AShortListFillsItsPlacesAndEmptiesTheRest) {
  SetEntry(0, 2, 55, "OTHER");
  // Copying the whole table lets the test check that a download writes only column 3 and keeps
  // table 2's entry.
  std::memcpy(list_, RankTable, sizeof list_);  // another table's data stays
  // Marks every place of table 3, so places the list does not reach read 0 only if the download
  // empties them.
  for (int r = 0; r < kRankPlaces; ++r) list_[r].score[3] = 999;
  // The CR of the second line is dropped from its date. In the third line the numbers are read
  // from their leading digits: x12 and abc give 0, and -7 stays negative.
  WriteList(3,
            "5000,LONGNAME123,2,59,2009/03/05\n"
            "4000,CRLF,1,60,2009/03/04\r\n"
            "x12,NONUM,abc,-7,2009/03/03/extra\n");
  ASSERT_EQ(DownloadNetRanking(3, list_), 0);
  // Downloads carry a different agent from uploads and request the table's list file by its path.
  EXPECT_EQ(server_->Requests(), (std::vector<std::string>{"qev_v100 /rank/korvu_v101_03.log"}));
  EXPECT_EQ(list_[0].score[3], 5000);
  EXPECT_STREQ(list_[0].name[3], "LONGNAME") << "8 characters kept";
  EXPECT_EQ(list_[0].character[3], 2);
  EXPECT_EQ(list_[0].frameRate[3], 59);
  EXPECT_STREQ(list_[0].date[3], "2009/03/05");
  EXPECT_STREQ(list_[1].date[3], "2009/03/04");
  EXPECT_EQ(list_[2].score[3], 0) << "no leading digits read as 0";
  EXPECT_EQ(list_[2].character[3], 0);
  EXPECT_EQ(list_[2].frameRate[3], -7);
  EXPECT_STREQ(list_[2].date[3], "2009/03/03/") << "11 characters kept";
  for (int r = 3; r < kRankPlaces; ++r) {
    ASSERT_EQ(list_[r].score[3], 0) << r;
    ASSERT_EQ(list_[r].name[3][0], '\0') << r;
    ASSERT_EQ(list_[r].date[3][0], '\0') << r;
  }
  EXPECT_EQ(list_[0].score[2], 55);
  EXPECT_STREQ(list_[0].name[2], "OTHER");
}

TEST_F(NetRankingTest, OnlyTheFirst8191BytesOfALongListAreRead) {
  // 100 lines of 92 bytes: 89 whole lines fit, the 90th is cut after 3 bytes.
  std::string text;
  for (int r = 0; r < kRankPlaces; ++r) {
    std::string score = std::to_string(900000 - r);
    score.resize(70, ' ');
    char line[128];
    std::snprintf(line, sizeof line, "%s,N%03d,1,60,2009/03/05\n", score.c_str(), r);
    text += line;
  }
  ASSERT_EQ(text.size(), 9200u);
  WriteList(1, text);
  ASSERT_EQ(DownloadNetRanking(1, list_), 0);
  EXPECT_EQ(list_[88].score[1], 899912);
  EXPECT_STREQ(list_[88].name[1], "N088");
  // 8191 - 89 * 92 = 3, so only the 899 of that score arrived.
  EXPECT_EQ(list_[89].score[1], 899) << "the cut line keeps the bytes that arrived";
  EXPECT_STREQ(list_[89].name[1], "");
  EXPECT_EQ(list_[90].score[1], 0);
}

TEST_F(NetRankingTest, AMissingListFailsWithTheConnectionNotice) {
  list_[0].score[4] = 77;
  RecordFrames();
  // No list file exists for table 4, so the server has nothing to send. The download returns -1
  // after its one request.
  EXPECT_EQ(DownloadNetRanking(4, list_), -1);
  EXPECT_EQ(FramesShowing(kConnectFailed, 16, 16), 60);
  // A failed download leaves the caller's list as it was.
  EXPECT_EQ(list_[0].score[4], 77);
  EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(NetRankingTest, RequestsLongerThan255CharactersAreRefused) {
  // "korvu_v101_00.log" is 17 characters.
  const std::string start = server_->Address("");
  // start already holds the scheme, host, port and slash. Padding it to 255 - 17 characters,
  // ending with a slash, makes the address plus the file name exactly 255.
  const std::string fits = start + std::string(255 - 17 - start.size() - 1, 'a') + "/";
  ASSERT_EQ((fits + "korvu_v101_00.log").size(), 255u);
  RankingServerAddress = fits;
  EXPECT_EQ(DownloadNetRanking(0, list_), -1) << "sent, but there is no such list";
  EXPECT_EQ(server_->Requests().size(), 1u);
  // One more 'a' after start makes the request 256 characters long.
  RankingServerAddress = start + "a" + fits.substr(start.size());  // one character more
  EXPECT_EQ(DownloadNetRanking(0, list_), -1);
  // The upload query is refused with the same address as well.
  EXPECT_EQ(SendRankingRequest("0&&0&0&&0&0"), -1);
  EXPECT_EQ(server_->Requests().size(), 1u) << "the longer ones never left";
}

TEST_F(NetRankingTest, OnlyHttpAddressesAreAsked) {
  const std::string hostAndPort = "127.0.0.1:" + std::to_string(server_->Port()) + "/rank/";
  // Addresses without a scheme, with another scheme, or empty are each refused before any
  // connection.
  for (const std::string& address :
       std::vector<std::string>{hostAndPort, "ftp://" + hostAndPort, "file:///etc/",
                                 "gopher://" + hostAndPort, ""}) {
    RankingServerAddress = address;
    EXPECT_EQ(SendRankingRequest("1&A&0&60&2009/03/05&0&0"), -1) << address;
  }
  EXPECT_TRUE(server_->Requests().empty());
  // The scheme is matched without regard to case. The upload script exists under rank/, so this
  // request succeeds.
  RankingServerAddress = "HTTP://" + hostAndPort;
  EXPECT_EQ(SendRankingRequest("1&A&0&60&2009/03/05&0&0"), 0);
}

TEST_F(NetRankingTest, ADeadPortFailsFast) {
  RankingServerAddress = "http://127.0.0.1:" + std::to_string(DeadPort()) + "/";
  // Both calls against the refused port must end within 5 seconds together.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(DownloadNetRanking(0, list_), -1);
  EXPECT_EQ(SendRankingRequest("0&&0&0&&0&0"), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// An empty value unsets the variable rather than setting it to an empty string.
void SetOrClear(const char* name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
}

// The local server doubles as the proxy: a request sent through a proxy
// names the whole address ("http://host/path"), a direct one the path only.
TEST_F(NetRankingTest, TheProxyOfTheEnvironmentIsUsedUnlessTheHostIsExempt) {
  WriteList(3, "5000,VIAPROXY,2,59,2009/03/05\n");
  // The .invalid host never resolves. Success in the first case therefore shows that the request
  // went through the proxy, which logs the full address.
  const std::string viaServer = "http://127.0.0.1:" + std::to_string(server_->Port());
  const std::string deadProxy = "http://127.0.0.1:" + std::to_string(DeadPort());
  struct ProxyCase {
    const char* what;
    std::string proxy, noProxy, address;
    int result;
    std::string request;  // as the server saw it; "" for none
  };
  const ProxyCase cases[] = {
      {"through the proxy", viaServer, "", "http://ranking.invalid/rank/", 0,
       "qev_v100 http://ranking.invalid/rank/korvu_v101_03.log"},
      {"a proxy that is down fails the request", deadProxy, "", server_->Address("rank/"), -1, ""},
      {"an exempt host is asked directly", deadProxy, "localhost,127.0.0.1",
       server_->Address("rank/"), 0, "qev_v100 /rank/korvu_v101_03.log"},
      {"no proxy: directly, as always", "", "", server_->Address("rank/"), 0,
       "qev_v100 /rank/korvu_v101_03.log"},
  };
  // The server log only grows, so each case compares against the count left by the cases before
  // it.
  size_t seen = 0;
  for (const ProxyCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetOrClear("http_proxy", c.proxy);
    SetOrClear("no_proxy", c.noProxy);
    RankingServerAddress = c.address;
    // Cleared before each case, so a 5000 can only come from this case's download.
    list_[0].score[3] = 0;
    EXPECT_EQ(DownloadNetRanking(3, list_), c.result);
    EXPECT_EQ(list_[0].score[3], c.result == 0 ? 5000 : 0);
    const auto requests = server_->Requests();
    if (c.request.empty()) {
      EXPECT_EQ(requests.size(), seen);
    } else {
      ASSERT_EQ(requests.size(), seen + 1);
      EXPECT_EQ(requests.back(), c.request);
    }
    seen = requests.size();
  }
}

TEST_F(NetRankingTest, TheDownloadedListIsShownInNetMode) {
  WriteList(5, "31415,PI,5,60,2009/03/05\n");
  RecordFrames();
  Press(kPadRight);  // does nothing in a downloaded list
  Press(kPadButton1);
  ShowNetRanking(5);
  // The downloaded name shows where the first entry's name sits in the list.
  EXPECT_GT(FramesShowing("PI", 72, 64), 0);
  EXPECT_GT(FramesShowing("\xCE\xDF\xDD\xC0", 312, 64), 0);  // ﾎﾟﾝﾀ
  EXPECT_GT(FramesShowing("\xBD\xBA\xB1\xB1\xC0\xAF\xB8 5\xD2\xDD", 194, 8), 0);
  // Table 6's title never appears, so Right did not switch tables in the downloaded list.
  EXPECT_EQ(FramesShowing("\xBD\xBA\xB1\xB1\xC0\xAF\xB8 6\xD2\xDD", 194, 8), 0);
  EXPECT_EQ(RankTable[0].score[5], 0) << "the local table is not touched";
}

}  // namespace
