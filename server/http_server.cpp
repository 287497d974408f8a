/*
 * Serves HTTP on one io_context. Shared's acceptor loop admits each connection against a global
 * ceiling and a per-address cap, then hands it to a Session. The Session takes one request at a
 * time through the idle wait, the head, an optional 100 Continue, the body, the handler and the
 * write. Every pending handler holds the Session through shared_from_this, and its destructor
 * gives the counts back, so Shared's mutex-guarded tallies follow live sockets. A kept connection
 * loops back for another request, and a refused one lingers before it closes.
 */
#include "server/http_server.h"

#include <sys/resource.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// After a refused request the client may still be sending; its bytes are
// read and dropped for a moment so that it sees the answer and not a reset.
constexpr std::chrono::seconds kLingerTime{2};
// Draining also stops after one mebibyte, before kLingerTime ends, so a client that sends fast
// cannot keep the socket for the whole linger.
constexpr size_t kLingerBytes = 1 << 20;
constexpr std::chrono::milliseconds kAcceptPause{50};
// Descriptors kept free of connections (the database, the log, replays).
constexpr rlim_t kSpareDescriptors = 64;

// Takes the soft descriptor limit, caps it at 1<<20, subtracts kSpareDescriptors and never goes
// below 16. A limit of 1024 gives 960. An unreadable or unlimited limit gives 4096.
int ConnectionCeiling() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 4096;
  return int(std::max<rlim_t>(16, std::min<rlim_t>(limit.rlim_cur, 1 << 20) - kSpareDescriptors));
}

std::string AddressText(const tcp::endpoint& endpoint) {
  net::ip::address address = endpoint.address();
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
  }
  return address.to_string();
}

ServerRequest ToRequest(http::request<http::string_body>&& message, const std::string& peer,
                      const std::vector<AddressRange>& trustedProxies) {
  ServerRequest request;
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  // Splits at the first '?'. Only the path is percent-decoded and the query stays raw. With no
  // '?', substr(0, npos) takes the whole target.
  const size_t mark = request.target.find('?');
  request.path = PercentDecoded(request.target.substr(0, mark));
  if (mark != std::string::npos) request.query = request.target.substr(mark + 1);
  for (const auto& field : message) {
    request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  request.body = std::move(message.body());
  request.peer = peer;
  // Only the first X-Forwarded-For line is used, and its name is matched without case. An empty
  // value leaves the client as the peer.
  request.remote_addr = ClientAddress(peer, request.get_header_value("X-Forwarded-For"), trustedProxies);
  return request;
}

}  // namespace

struct HttpServer::Shared {
  Shared(HttpLimits l, HttpHooks h)
      : limits(std::move(l)), hooks(std::move(h)), ceiling(ConnectionCeiling()) {}

  // Counts a new connection of `peer`; false when it is one too many.
  bool Admit(const std::string& peer) {
    // Trusted proxies skip the per-address cap but still count against the ceiling. The range
    // check runs before the lock is taken, so the mutex guards only the counts.
    const bool capped = !AnyContains(limits.trustedProxies, peer);
    std::lock_guard lock(mutex);
    if (open >= ceiling) return false;
    // operator[] inserts a zero entry for a new peer. When the cap refuses it, that entry is
    // erased again, so refused addresses leave nothing in the map.
    int& mine = perAddress[peer];
    if (capped && mine >= limits.connectionsPerAddress) {
      if (mine == 0) perAddress.erase(peer);
      return false;
    }
    ++mine;
    ++open;
    return true;
  }
  // Runs once for each admitted connection, from the Session destructor. An address whose count
  // reaches zero is erased, so the map holds only addresses with open connections.
  void Release(const std::string& peer) {
    std::lock_guard lock(mutex);
    --open;
    if (--perAddress[peer] == 0) perAddress.erase(peer);
  }

  void Accept();

  HttpLimits limits;
  HttpHooks hooks;
  const int ceiling;
  std::mutex mutex;
  int open = 0;
  std::unordered_map<std::string, int> perAddress;
  // Last, so that the loop goes first and the connections it still holds
  // release their counts while these are alive.
  net::io_context context;
  tcp::acceptor acceptor{context};
  net::steady_timer acceptPause{net::make_strand(context)};
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::string peer, HttpServer::Shared* shared)
      : stream_(std::move(socket)), peer_(std::move(peer)), shared_(shared) {}
  // Runs when the last handler that holds the Session ends without starting another. This pairs
  // each successful Admit with exactly one Release.
  ~Session() { shared_->Release(peer_); }

  void Start() {
    // The socket was accepted onto a strand, so dispatching through its executor serializes every
    // handler of this session.
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->AwaitRequest(); });
  }

 private:
  const HttpLimits& Limits() const { return shared_->limits; }

  // Waits (briefly) for the first byte of the next request; its deadline
  // then runs from that byte.
  void AwaitRequest() {
    parser_.emplace();
    parser_->header_limit(std::uint32_t(Limits().maxHead));
    parser_->body_limit(Limits().maxBody);
    // Bytes left over from the previous read mean the next head has already begun. Its deadline
    // therefore starts now, with no idle wait.
    if (buffer_.size() > 0) return ReadHead();
    buffer_.shrink_to_fit();
    stream_.expires_after(Limits().idle);
    stream_.async_read_some(buffer_.prepare(1024), [self = shared_from_this()](beast::error_code ec, size_t n) {
      self->buffer_.commit(n);
      // A timeout before any kept-alive answer is reported as a dropped slow client. An idle
      // connection that has already been served closes quietly.
      if (ec == beast::error::timeout && self->served_ == 0) self->shared_->hooks.dropped(self->peer_);
      if (ec) return self->Close();
      self->ReadHead();
    });
  }

  void ReadHead() {
    stream_.expires_after(Limits().requestDeadline);
    http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->ReadFailed(ec);
      const auto& head = self->parser_->get();
      if (head.target().size() > self->Limits().maxTarget) return self->Refuse(414, "request target too long");
      if (size_t(std::distance(head.begin(), head.end())) > self->Limits().maxHeaderLines) {
        return self->Refuse(431, "too many header lines");
      }
      // Only a client that sent Expect: 100-continue and still owes a body gets the interim answer
      // before its body is read.
      if (head[http::field::expect] == "100-continue" && !self->parser_->is_done()) {
        return self->SendContinue();
      }
      self->ReadBody();
    });
  }

  void SendContinue() {
    continue_ = http::response<http::empty_body>(http::status::continue_, 11);
    http::async_write(stream_, continue_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      self->ReadBody();
    });
  }

  void ReadBody() {
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->ReadFailed(ec);
      self->Answer();
    });
  }

  void ReadFailed(beast::error_code ec) {
    if (ec == beast::error::timeout) {
      shared_->hooks.dropped(peer_);
      return Close();
    }
    if (ec == http::error::header_limit) return Refuse(431, "request head too large");
    if (ec == http::error::body_limit) return Refuse(413, "request too large");
    // Errors in Beast's HTTP category count as malformed input, except end_of_stream and
    // partial_message, which mean the client went away. Those and socket errors just close.
    const bool malformed = ec.category() == http::make_error_code(http::error::bad_target).category() &&
                           ec != http::error::end_of_stream && ec != http::error::partial_message;
    if (malformed) return Refuse(400, "bad request");
    Close();
  }

  void Answer() {
    const bool head = parser_->get().method() == http::verb::head;
    // served_ grows only while keep-alive holds. With the default of 20, the 20th request on a
    // connection is answered with keep-alive off and then closed. The method is read before
    // release() empties the parser.
    const bool keepAlive = parser_->get().keep_alive() && ++served_ < Limits().keepAliveRequests;
    ServerRequest request = ToRequest(parser_->release(), peer_, Limits().trustedProxies);
    Send(shared_->hooks.handle(request), keepAlive, head, false);
  }

  void Refuse(int status, const std::string& text) {
    shared_->hooks.refused(peer_, status);
    Send(Text(status, text), false, false, true);
  }

  void Send(ServerResponse answer, bool keepAlive, bool head, bool linger) {
    if (!answer.file.empty()) return SendFile(std::move(answer), keepAlive, head);
    response_ = {};
    Fill(response_, answer, keepAlive);
    response_.body() = std::move(answer.body);
    // Sets the length header from the body, so it must run before the 304 and HEAD adjustments
    // below.
    response_.prepare_payload();
    if (answer.status == 304) response_.erase(http::field::content_length);  // it has no body of its own
    if (head) response_.body().clear();  // the length stays that of the body a GET gets
    WriteResponse(keepAlive, linger);
  }

  void WriteResponse(bool keepAlive, bool linger) {
    stream_.expires_after(Limits().requestDeadline);
    http::async_write(stream_, response_, [self = shared_from_this(), keepAlive, linger](beast::error_code ec, size_t) {
      self->response_ = {};
      self->Sent(ec, keepAlive, linger);
    });
  }

  // A file goes out from the disk a piece at a time; the deadline is for
  // each piece, so a large file reaches a slow reader, which holds no thread.
  void SendFile(ServerResponse answer, bool keepAlive, bool head) {
    beast::error_code ec;
    http::file_body::value_type file;
    file.open(answer.file.c_str(), beast::file_mode::scan, ec);
    // A file that cannot be opened becomes a 404 text answer on the same connection, with the same
    // keep-alive and HEAD handling.
    if (ec) return Send(Text(404, "not found"), keepAlive, head, false);
    if (head) {
      response_ = {};
      Fill(response_, answer, keepAlive);
      response_.content_length(file.size());
      return WriteResponse(keepAlive, false);
    }
    fileResponse_ = {};
    Fill(fileResponse_, answer, keepAlive);
    fileResponse_.body() = std::move(file);
    fileResponse_.prepare_payload();
    // The serializer refers to fileResponse_, so both stay members until the last piece is
    // written.
    fileWriter_.emplace(fileResponse_);
    WriteFilePiece(keepAlive);
  }

  void WriteFilePiece(bool keepAlive) {
    stream_.expires_after(Limits().requestDeadline);
    http::async_write_some(stream_, *fileWriter_, [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
      // Each piece gets a fresh requestDeadline. After the last piece or an error, the serializer
      // is reset before the response it refers to is cleared.
      if (!ec && !self->fileWriter_->is_done()) return self->WriteFilePiece(keepAlive);
      self->fileWriter_.reset();
      self->fileResponse_ = {};
      self->Sent(ec, keepAlive, false);
    });
  }

  template <typename Body>
  static void Fill(http::response<Body>& message, const ServerResponse& answer, bool keepAlive) {
    message.version(11);
    message.result(unsigned(answer.status));
    if (!answer.content_type.empty()) message.set(http::field::content_type, answer.content_type);
    for (const auto& [name, value] : answer.headers) message.insert(name, value);
    message.keep_alive(keepAlive);
  }

  static ServerResponse Text(int status, const std::string& text) {
    ServerResponse answer;
    answer.status = status;
    answer.set_content(text + "\n", "text/plain; charset=utf-8");
    return answer;
  }

  void Sent(beast::error_code ec, bool keepAlive, bool linger) {
    if (ec) return Close();
    if (keepAlive) return AwaitRequest();
    if (linger) return Linger();
    Close();
  }

  void Linger() {
    beast::error_code ignored;
    // Half-closes the sending side so the client sees the whole answer, while its remaining bytes
    // are still read and dropped.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    drain_.resize(16384);
    stream_.expires_after(kLingerTime);
    DrainSome();
  }

  void DrainSome() {
    stream_.async_read_some(net::buffer(drain_), [self = shared_from_this()](beast::error_code ec, size_t n) {
      self->drained_ += n;
      // Ends on the linger timeout, on the client's close or an error, or once more than
      // kLingerBytes has arrived. With full 16384-byte reads that is the 65th read.
      if (ec || self->drained_ > kLingerBytes) return self->Close();
      self->DrainSome();
    });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  std::string peer_;
  HttpServer::Shared* shared_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::empty_body> continue_;
  http::response<http::string_body> response_;
  http::response<http::file_body> fileResponse_;
  std::optional<http::response_serializer<http::file_body>> fileWriter_;
  int served_ = 0;
  std::string drain_;
  size_t drained_ = 0;
};

}  // namespace

void HttpServer::Shared::Accept() {
  acceptor.async_accept(net::make_strand(context), [self = this](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (ec) {  // out of descriptors, most likely: let connections end first
      self->acceptPause.expires_after(kAcceptPause);
      self->acceptPause.async_wait([self](beast::error_code) { self->Accept(); });
      return;
    }
    beast::error_code peerFault;
    const tcp::endpoint endpoint = socket.remote_endpoint(peerFault);
    if (!peerFault) {
      const std::string peer = AddressText(endpoint);
      if (self->Admit(peer)) {
        std::make_shared<Session>(std::move(socket), peer, self)->Start();
      } else {
        self->hooks.dropped(peer);
      }
    }
    self->Accept();
  });
}

HttpServer::HttpServer(HttpLimits limits, HttpHooks hooks)
    : shared_(std::make_unique<Shared>(std::move(limits), std::move(hooks))) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Listen(const std::string& host, int port) {
  beast::error_code ec;
  tcp::resolver resolver(shared_->context);
  const auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
  if (ec || endpoints.empty()) return -1;
  tcp::acceptor& acceptor = shared_->acceptor;
  // Only the first resolved endpoint is bound, so a host name with several addresses listens on
  // just one of them.
  const tcp::endpoint endpoint = endpoints.begin()->endpoint();
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) return -1;
  return acceptor.local_endpoint().port();
}

void HttpServer::Run() {
  shared_->Accept();
  std::vector<std::thread> others;
  // The threads limit counts the calling thread, so 8 starts 7 helpers. Each helper returns from
  // run() once Stop() stops the context.
  for (int i = 1; i < shared_->limits.threads; ++i) others.emplace_back([this] { shared_->context.run(); });
  shared_->context.run();
  for (std::thread& thread : others) thread.join();
}

// io_context::stop may be called from any thread and makes every run() return. Handlers still
// pending are destroyed with the context, which ends their sessions.
void HttpServer::Stop() { shared_->context.stop(); }
