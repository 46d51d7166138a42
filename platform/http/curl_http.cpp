/*
 * Runs HTTP requests side by side through one libcurl multi handle. Start sets up a transfer and
 * returns its request at once; the transfers advance when Poll is called, which drives them all,
 * settles the finished ones through Finish and frees them. WaitForActivity can be called between
 * polls to sleep until there is something to do. Each transfer owns the buffers its curl handle
 * points to, and a request still open when the client is destroyed fails as cancelled.
 */
#include "platform/http/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "core/log.h"

namespace ps {
namespace {

// The easy handle keeps raw pointers to this struct and its buffers, so it is held by unique_ptr:
// its address stays put while the vector of transfers grows.
struct Transfer {
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
  std::string postData;
  std::string noProxy;
  char errorText[CURL_ERROR_SIZE] = {};
};

// Keeps nothing past the cap: the transfer is aborted at the first byte over.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 10 and 8 bytes
  // held, a chunk of 3 is refused whole; returning less than was offered makes curl abort.
  if (n > t->cap - t->body.size()) {
    t->overCap = true;
    return 0;
  }
  t->body.append(data, n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string FormEncode(CURL* easy, const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    for (const std::string* part : {&name, &value}) {
      char* escaped = curl_easy_escape(easy, part->data(), static_cast<int>(part->size()));
      if (escaped) out += escaped;
      curl_free(escaped);
      if (part == &name) out += '=';
    }
  }
  return out;
}

// At least 1 ms, as 0 would make curl fall back to its own default: 0.0004 s is cut to 0 and
// raised to 1.
long Millis(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

struct CurlHttp::Impl {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  HttpRequestPtr Start(std::string method, const std::string& url, const HttpFields* fields,
                       HttpLimits limits);
  void Finish(Transfer& t, CURLcode result);
};

CurlHttp::CurlHttp() : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) log::Error("http: curl could not start; every request fails");
}

CurlHttp::~CurlHttp() {
  for (auto& t : impl_->transfers) {
    curl_multi_remove_handle(impl_->multi, t->easy);
    curl_easy_cleanup(t->easy);
    t->request->Fail("cancelled");
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequestPtr CurlHttp::Get(const std::string& url, HttpLimits limits) {
  return impl_->Start("GET", url, nullptr, limits);
}

HttpRequestPtr CurlHttp::PostForm(const std::string& url, const HttpFields& fields,
                                  HttpLimits limits) {
  return impl_->Start("POST", url, &fields, limits);
}

std::size_t CurlHttp::inFlight() const { return impl_->transfers.size(); }

void CurlHttp::WaitForActivity(double seconds) {
  if (impl_->transfers.empty() || !impl_->multi) return;
  // Sleeps until a socket is ready or the time is up; handling the transfers is left to Poll.
  curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(seconds * 1000), nullptr);
}

HttpRequestPtr CurlHttp::Impl::Start(std::string method, const std::string& url,
                                     const HttpFields* fields, HttpLimits limits) {
  auto request = std::make_shared<HttpRequest>(std::move(method), url);
  CURL* easy = multi ? curl_easy_init() : nullptr;
  // Failure is told through the request itself, so the caller gets a request in every case and
  // never null.
  if (!easy) {
    request->Fail("curl could not start the request");
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->easy = easy;
  t->cap = limits.maxBytes;

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "ParkShift");
  // A proxy set for the machine is used, but never for this machine itself
  // (the option replaces no_proxy, so that list is kept on).
  t->noProxy = "127.0.0.1,localhost,::1";
  // The first that is set and not empty is used, the lower case one before the other.
  for (const char* name : {"no_proxy", "NO_PROXY"})
    if (const char* more = std::getenv(name); more && *more) {
      t->noProxy = t->noProxy + "," + more;
      break;
    }
  curl_easy_setopt(easy, CURLOPT_NOPROXY, t->noProxy.c_str());
  // Nothing but http and https, where the request starts and where it is sent.
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                   static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   Millis(std::min(kConnectSeconds, limits.totalSeconds)));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(limits.totalSeconds));
  // A declared length past the cap fails before any byte is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  if (fields) {
    // curl does not copy POSTFIELDS, so the encoded text lives in the transfer; setting that
    // option is also what makes the request a POST.
    t->postData = FormEncode(easy, *fields);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postData.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postData.c_str());
  }

  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->Fail("curl could not start the request");
    return request;
  }
  transfers.push_back(std::move(t));
  return request;
}

void CurlHttp::Impl::Finish(Transfer& t, CURLcode result) {
  if (result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Any final HTTP status counts as an answer, 404 and 500 included; Fail is for transfers that
    // did not complete.
    t.request->Answer(static_cast<int>(status), std::move(t.body));
  } else if (t.overCap || result == CURLE_FILESIZE_EXCEEDED) {
    // Write's refusal comes back as a plain write error, so overCap tells it apart; a declared
    // length over the cap has a code of its own.
    t.request->Fail("body over the cap of " + std::to_string(t.cap) + " bytes");
  } else {
    // curl may leave the buffer empty, and then its general text for the code is used.
    t.request->Fail(t.errorText[0] ? t.errorText : curl_easy_strerror(result));
  }
}

void CurlHttp::Poll() {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    // Copied now, as `msg` does not stay valid once the handle is removed from the multi.
    const CURLcode result = msg->data.result;
    auto it = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                           [&](const auto& t) { return t->easy == easy; });
    curl_multi_remove_handle(impl_->multi, easy);
    if (it != impl_->transfers.end()) {
      // Finish comes before erase, which frees the transfer.
      impl_->Finish(**it, result);
      impl_->transfers.erase(it);
    }
    curl_easy_cleanup(easy);
  }
}

}  // namespace ps
