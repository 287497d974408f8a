/*
 * Parses the server's command line as option/value pairs. Setters maps each option name to a
 * function that parses its value into a ServerOptions field. ParseServerOptions walks the
 * arguments two at a time, and Inconsistency then checks rules that span fields. An option not
 * given keeps its default from the ServerOptions initializers.
 */
#include "server/server_options.h"

#include <charconv>
#include <functional>
#include <map>

const char* const kServerUsage =
    "usage: pellunato-ranking-server [options]\n"
    "  --listen HOST:PORT     address to listen on; port 0 takes a free one (127.0.0.1:8080)\n"
    "  --prefix /PATH/        path under which everything is served (/)\n"
    "  --db sqlite:PATH | postgresql://...   the database (sqlite:pellunato-ranking.sqlite)\n"
    "  --game-data DIR        game folder with data/ and sound/: enables replay verification\n"
    "  --web-root DIR         the web edition's build, served under PREFIX/play/\n"
    "  --threads N            request threads (8)\n"
    "  --rate-limit N         reads per minute and client address, 0 for none (60)\n"
    "  --upload-limit N       score uploads per minute and client address, 0 for none (30)\n"
    "  --replay-limit N       replay uploads per minute and client address, 0 for none (6)\n"
    "  --max-connections N    connections open at once per address (32)\n"
    "  --trusted-proxy ADDR[/BITS]  a reverse proxy whose X-Forwarded-For names the\n"
    "                         client (repeatable)\n"
    "  --timeout SECONDS      deadline for a request's head and body, and for the answer (10)\n"
    "  --verify-seconds N     time budget of one replay playback (120)\n"
    "  --verify-queue N       replays that may wait for verification; below --threads - 1 (4)\n";

namespace {

bool ParseInt(const std::string& text, int low, int high, int* value) {
  int parsed = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Refuses trailing characters and values outside [low, high], such as "12x", or 0 for --threads.
  // from_chars accepts no leading plus sign or spaces.
  if (fault != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
    return false;
  }
  *value = parsed;
  return true;
}

bool ParseListen(const std::string& text, ServerOptions* options) {
  // rfind takes the last colon, so the port is what follows it even when the host holds colons. An
  // empty host is refused.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  options->host = text.substr(0, colon);
  return ParseInt(text.substr(colon + 1), 0, 65535, &options->port);
}

bool ParsePrefix(std::string text, ServerOptions* options) {
  // A prefix must start with a slash and contain no "..". A missing trailing slash is added, so /r
  // and /r/ give the same prefix.
  if (text.empty() || text[0] != '/' || text.find("..") != std::string::npos) return false;
  for (const char c : text) {
    // Bytes up to 0x20 cover the control characters and space; bytes above 0x7F pass.
    if (static_cast<unsigned char>(c) <= 0x20 || c == '?' || c == '#' || c == '%') return false;
  }
  if (text.back() != '/') text += '/';
  options->prefix = text;
  return true;
}

bool AddTrustedProxy(const std::string& text, ServerOptions* options) {
  const std::optional<AddressRange> range = AddressRange::Parse(text);
  if (range) options->trustedProxies.push_back(*range);
  return range.has_value();
}

// Replays waiting and the one playing each hold a request thread: at least
// one must stay free for everything else.
std::string Inconsistency(const ServerOptions& options) {
  // Checked only when verification is on. With the defaults, 4 waiting plus 1 playing is 5, which
  // is below 8 threads and passes; 7 waiting with 8 threads is refused.
  if (!options.gameData.empty() && options.verifyWaiting + 1 >= options.threads) {
    return "--verify-queue must be below --threads - 1 (" + std::to_string(options.threads) +
           " threads, one replay playing, " + std::to_string(options.verifyWaiting) + " waiting)";
  }
  return "";
}

using Setter = std::function<bool(const std::string&, ServerOptions*)>;

Setter Number(int ServerOptions::*field, int low, int high) {
  // A pointer to member lets one lambda serve every int field, each with its own range.
  return [=](const std::string& text, ServerOptions* o) { return ParseInt(text, low, high, &(o->*field)); };
}

Setter Text(std::string ServerOptions::*field) {
  return [=](const std::string& text, ServerOptions* o) {
    o->*field = text;
    // The field is assigned before the check, but an empty value still fails the whole parse.
    return !text.empty();
  };
}

const std::map<std::string, Setter>& Setters() {
  // Built once, on first use. Its keys are the only options accepted.
  static const std::map<std::string, Setter> setters = {
      {"--listen", ParseListen},
      {"--prefix", ParsePrefix},
      {"--db", Text(&ServerOptions::database)},
      {"--game-data", Text(&ServerOptions::gameData)},
      {"--threads", Number(&ServerOptions::threads, 1, 256)},
      {"--web-root", Text(&ServerOptions::webRoot)},
      {"--rate-limit", Number(&ServerOptions::rateLimit, 0, 1000000)},
      {"--upload-limit", Number(&ServerOptions::uploadLimit, 0, 1000000)},
      {"--replay-limit", Number(&ServerOptions::replayLimit, 0, 1000000)},
      {"--max-connections", Number(&ServerOptions::connectionsPerAddress, 1, 100000)},
      {"--trusted-proxy", AddTrustedProxy},
      {"--timeout", Number(&ServerOptions::timeoutSeconds, 1, 3600)},
      {"--verify-seconds", Number(&ServerOptions::verifySeconds, 1, 3600)},
      {"--verify-queue", Number(&ServerOptions::verifyWaiting, 1, 1000)},
  };
  return setters;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string* error) {
  ServerOptions options;
  // Steps by two because every option takes exactly one value. A repeated option overwrites the
  // earlier value, except --trusted-proxy, which appends.
  for (size_t i = 0; i < args.size(); i += 2) {
    const auto setter = Setters().find(args[i]);
    if (setter == Setters().end()) {
      *error = "unknown option " + args[i];
      return std::nullopt;
    }
    // A trailing option with no value is reported as a bad value, not as an unknown option.
    if (i + 1 >= args.size() || !setter->second(args[i + 1], &options)) {
      *error = "bad value for " + args[i];
      return std::nullopt;
    }
  }
  *error = Inconsistency(options);
  // Inconsistency returns an empty string when the options agree, so error is also cleared on
  // success.
  if (!error->empty()) return std::nullopt;
  return options;
}
