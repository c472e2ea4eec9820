#pragma once

// One blocking HTTP or HTTPS request through libcurl. Certificates are always verified, and
// a redirect never leads from HTTPS to plain HTTP.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace lunvexa {

class HttpClient;

// The method of a request ("delete" is a keyword, hence the underscore).
enum class HttpMethod { get, post, head, put, options, delete_, trace, connect };

// The bounds of an answer unless a request sets its own.
inline constexpr size_t defaultMaxBodyBytes = 8 * 1024 * 1024;
inline constexpr std::chrono::milliseconds defaultRequestDeadline = std::chrono::seconds(30);
// The longest header block of one response; a longer one ends the request.
inline constexpr size_t maxHeaderBlockBytes = 64 * 1024;
// Below this rate, kept up over the time-out of a phase, a transfer counts as stalled.
inline constexpr long minBytesPerSecond = 64;

// Why a request got no usable response.
enum class HttpFailure {
    none,
    failed, // no connection, a refused redirect, a certificate problem and the like
    timedOut, // past the deadline or the time-out of a phase
    stalled, // the answer came slower than minBytesPerSecond
    tooLarge, // a body or header block over its bound, or a declared body over the body's
    tooManyRedirects,
    incomplete, // the connection closed before the answer's end
};

// What to send. Every field but the address has the value a caller normally wants.
struct HttpRequest
{
    std::string address;
    // A value outside the enumeration, which only a cast can make, is sent as GET.
    HttpMethod method = HttpMethod::get;
    // The body, when dataBytes is empty.
    std::string dataText;
    // name=value pieces separated by "; ". Only when given is a Cookie header sent (also an
    // empty one) and are the response's cookies merged in; "Cookie:" inside it is removed.
    std::optional<std::string> cookies;
    // Extra "Name: value" lines separated by CR LF.
    std::string requestHeaders;
    bool noRedirects = false;
    // The body as bytes; sent instead of dataText when not empty.
    std::string dataBytes;
    // The proxy as libcurl takes it ("host:port"); empty means no proxy. The environment
    // (http_proxy, NO_PROXY) is never consulted.
    std::string proxy;
    // Seconds allowed for each phase: name resolution and connection together, then any
    // stretch of sending and receiving at less than minBytesPerSecond. Below 1 means 15; -1
    // keeps libcurl's own limits for the phases, though not past the deadline.
    int timeoutSeconds = 0;
    // The whole request, redirects included, ends by then; zero or less means the default.
    std::chrono::milliseconds deadline = defaultRequestDeadline;
    // The longest body kept. A longer one, or a declared Content-Length above it, ends the
    // request before more is read.
    size_t maxBodyBytes = defaultMaxBodyBytes;
    // A PEM file of the certificate authorities to trust instead of the system's; empty: the
    // system's. Certificates are verified either way.
    std::string certificateAuthorities;
    // Credentials, used only together with a proxy: for the server (target 0) or for the
    // proxy (target 1, which also sends them at once as Basic Proxy-Authorization).
    std::string userName;
    std::string password;
    int credentialTarget = 1;
    // A client that keeps its connections from one request to the next; none: a fresh one.
    HttpClient* client = nullptr;
    bool mergeCookies = true;
    bool addDefaultHeaders = true;
    bool normaliseHeaderNames = true;
};

// What came back. A request that got no response leaves status 0 and empty texts.
struct HttpResponse
{
    HttpFailure failure = HttpFailure::none;
    std::string body;
    // The final response's headers, one "Name: value" line each, every line ending in CR LF.
    std::string headers;
    int status = 0;
    // The cookies the response sets, as name=value pieces separated by "; "; merged with the
    // sent cookies when merging applies.
    std::string responseCookies;
    // The request's cookies afterwards: the text sent, or the merged cookies.
    std::optional<std::string> cookies;
};

// Blocks until the response is complete or the request has failed. Safe to call on any thread.
HttpResponse httpRequest(const HttpRequest& request);

} // namespace lunvexa
