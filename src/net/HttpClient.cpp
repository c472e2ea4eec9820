#include "HttpClient.h"

#include "HttpHeaderText.h"
#include "common/TextPrimitives.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace lunvexa {

namespace {

// The names on the wire, indexed by HttpMethod.
constexpr std::array<const char*, 8> methodNames
    = {"GET", "POST", "HEAD", "PUT", "OPTIONS", "DELETE", "TRACE", "CONNECT"};
constexpr long defaultTimeoutSeconds = 15;
constexpr long maxRedirects = 10;
constexpr std::string_view lineBreak = "\r\n";

constexpr int serverCredentials = 0;
constexpr int proxyCredentials = 1;

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Header lines in the form libcurl's lists take. A header that could not travel as one line
// (an empty or invalid name, a line break or zero byte in the value) is left out.
class HeaderLines final
{
public:
    void add(std::string_view name, std::string_view value)
    {
        if (name.empty() || !std::all_of(name.begin(), name.end(), isTokenChar)
            || value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            return;
        m_names.emplace_back(name);
        // libcurl reads "Name:" as "drop this header" and sends "Name;" as an empty one.
        m_lines.push_back(std::string(name) + (value.empty() ? ";" : ": " + std::string(value)));
    }

    // Keeps libcurl from adding a header of that name on its own.
    void suppressUnlessNamed(std::string_view name)
    {
        if (std::none_of(
                m_names.begin(), m_names.end(), [&](const std::string& n) { return equalsIgnoringCase(n, name); }))
            m_lines.push_back(std::string(name) + ":");
    }

    HeaderList list() const
    {
        HeaderList list;
        for (const std::string& line : m_lines) {
            curl_slist* head = curl_slist_append(list.get(), line.c_str());
            if (!head)
                break;
            list.release();
            list.reset(head);
        }
        return list;
    }

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_lines;
};

// What one transfer has received so far, and why it was cut short. The callbacks below
// run inside curl_easy_perform on the caller's thread.
struct Transfer
{
    using Clock = std::chrono::steady_clock;

    bool countsDeclaredLength = true; // false for HEAD, whose Content-Length names no body of its own
    size_t maxBodyBytes = defaultMaxBodyBytes;
    std::string body;
    // The current response's header lines; a status line starts a new response.
    std::string headers;
    size_t headerBlockBytes = 0;
    // A response counts only once its header block has ended.
    bool headerBlockEnded = false;
    HttpFailure cutShort = HttpFailure::none;

    // The stall rule: at least minBytesPerSecond over every window of stallWindow.
    Clock::duration stallWindow = Clock::duration::zero(); // set when the rule applies
    Clock::time_point windowStart = Clock::now();
    curl_off_t movedAtWindowStart = 0;
    curl_off_t received = 0; // header and body bytes of all responses

    // A callback that returns other than the count handed in ends the transfer.
    size_t refuse(HttpFailure reason)
    {
        cutShort = reason;
        return 0;
    }
};

size_t receiveBody(char* data, size_t size, size_t count, void* userData)
{
    auto& transfer = *static_cast<Transfer*>(userData);
    const size_t length = size * count;
    if (length > transfer.maxBodyBytes - transfer.body.size())
        return transfer.refuse(HttpFailure::tooLarge);
    transfer.body.append(data, length);
    transfer.received += static_cast<curl_off_t>(length);
    return length;
}

// The value of a Content-Length line, or -1 for any other line or an unreadable value.
long long declaredLength(std::string_view line)
{
    constexpr std::string_view name = "Content-Length:";
    if (line.size() < name.size() || !equalsIgnoringCase(line.substr(0, name.size()), name))
        return -1;
    std::string_view value = line.substr(name.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    long long length = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // A number too large to read declares too much all the same.
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<long long>::max();
    return error == std::errc() && end != value.data() ? length : -1;
}

// libcurl hands over the header lines of every response, redirects and interim answers
// included, each as a whole line; only the final response's lines stay.
size_t receiveHeaderLine(char* data, size_t size, size_t count, void* userData)
{
    auto& transfer = *static_cast<Transfer*>(userData);
    const size_t length = size * count;
    std::string_view line(data, length);
    transfer.received += static_cast<curl_off_t>(length);
    if (line.starts_with("HTTP/")) {
        transfer.headers.clear();
        transfer.headerBlockBytes = 0;
        transfer.headerBlockEnded = false;
    }
    transfer.headerBlockBytes += length;
    if (transfer.headerBlockBytes > maxHeaderBlockBytes)
        return transfer.refuse(HttpFailure::tooLarge);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.empty()) {
        transfer.headerBlockEnded = true;
        return length;
    }
    if (line.starts_with("HTTP/"))
        return length;
    const long long declared = declaredLength(line);
    if (transfer.countsDeclaredLength && declared >= 0
        && static_cast<unsigned long long>(declared) > transfer.maxBodyBytes)
        return transfer.refuse(HttpFailure::tooLarge);
    transfer.headers.append(line).append(lineBreak);
    return length;
}

// The stall rule; libcurl calls this at least once a second while the transfer runs.
int checkProgress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto& transfer = *static_cast<Transfer*>(userData);
    const Transfer::Clock::time_point now = Transfer::Clock::now();
    if (now - transfer.windowStart < transfer.stallWindow)
        return 0;
    const curl_off_t moved = transfer.received + uploaded;
    const double seconds = std::chrono::duration<double>(now - transfer.windowStart).count();
    if (static_cast<double>(moved - transfer.movedAtWindowStart) < minBytesPerSecond * seconds) {
        transfer.cutShort = HttpFailure::stalled;
        return 1;
    }
    transfer.windowStart = now;
    transfer.movedAtWindowStart = moved;
    return 0;
}

void setTransportOptions(CURL* curl, const std::string& address)
{
    // Requests run on worker threads, where a signal for a name-resolution time-out is unsafe.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect from HTTPS to plain HTTP would throw the certificate check away.
    const bool secure = address.size() >= 6 && equalsIgnoringCase(std::string_view(address).substr(0, 6), "https:");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // Header names keep their case and "Connection" means something only in HTTP/1.1.
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
}

void setTimeouts(CURL* curl, const HttpRequest& request, Transfer& transfer)
{
    const std::chrono::milliseconds deadline
        = request.deadline > std::chrono::milliseconds::zero() ? request.deadline : defaultRequestDeadline;
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline.count()));
    if (request.timeoutSeconds == -1)
        return;
    const long seconds = request.timeoutSeconds < 1 ? defaultTimeoutSeconds : request.timeoutSeconds;
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, seconds * 1000);
    // A long download that keeps moving is not cut off; one that merely trickles is.
    transfer.stallWindow = std::chrono::seconds(seconds);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

// The body must outlive the transfer: libcurl does not copy it.
void setMethod(CURL* curl, HttpMethod method, const std::string& body)
{
    if (method == HttpMethod::head) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        return;
    }
    const bool sendsBody = method == HttpMethod::post || !body.empty();
    if (sendsBody) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    }
    // libcurl sends a body as a POST and makes a GET otherwise; other methods are named.
    if (sendsBody ? method != HttpMethod::post : method != HttpMethod::get)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodNames[static_cast<size_t>(method)]);
}

void setCredentials(CURL* curl, const HttpRequest& request, HeaderLines& proxyHeaders)
{
    if (request.proxy.empty() || request.userName.empty())
        return;
    if (request.credentialTarget == serverCredentials) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.userName.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    } else if (request.credentialTarget == proxyCredentials) {
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, request.userName.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, request.password.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        proxyHeaders.add("Proxy-Authorization", "Basic " + base64Encode(request.userName + ":" + request.password));
    }
}

// The caller's header lines with the defaults added and the names normalised as asked.
std::string requestHeaderText(const HttpRequest& request, HttpMethod method)
{
    std::string headers = request.requestHeaders;
    if (request.addDefaultHeaders)
        headers = withDefaultHeaders(headers, request.address, method == HttpMethod::post);
    if (request.normaliseHeaderNames)
        headers = normaliseHeaderNames(headers);
    return headers;
}

// A one-line text is sent as it is. Among several lines, "Connection: keep-alive" is left
// out: HTTP/1.1 keeps the connection open anyway.
void addHeaderLines(HeaderLines& lines, std::string_view headers)
{
    if (findText(headers, lineBreak) == -1) {
        lines.add(headerName(headers), headerValue(headers));
        return;
    }
    for (std::string_view line : splitTextViews(headers, lineBreak)) {
        if (line.empty())
            continue;
        const std::string name = headerName(line);
        const std::string value = headerValue(line);
        if (name != "Connection" || value != "keep-alive")
            lines.add(name, value);
    }
}

// The request's method, a method of no known name read as GET.
HttpMethod knownMethod(HttpMethod method)
{
    const auto index = static_cast<size_t>(method);
    return index < methodNames.size() ? method : HttpMethod::get;
}

// The cookies as they are sent, without any "Cookie:" written inside them.
std::optional<std::string> cookiesSent(const HttpRequest& request)
{
    if (!request.cookies)
        return std::nullopt;
    return replaceText(*request.cookies, "Cookie:", {}, 1, -1, Qt::CaseInsensitive);
}

// Where the request goes and how: the address, transport, time limits, proxy, method and
// redirects. The body must outlive the transfer.
void setRequestOptions(
    CURL* curl, const HttpRequest& request, HttpMethod method, const std::string& body, Transfer& transfer)
{
    curl_easy_setopt(curl, CURLOPT_URL, request.address.c_str());
    setTransportOptions(curl, request.address);
    if (!request.certificateAuthorities.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.certificateAuthorities.c_str());
    setTimeouts(curl, request, transfer);
    // An empty proxy also keeps libcurl from taking one from the environment, and an empty
    // exception list keeps NO_PROXY from sending requests around a given one.
    curl_easy_setopt(curl, CURLOPT_PROXY, request.proxy.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    setMethod(curl, method, body);
    if (!request.noRedirects) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    }
}

// The header lists handed to libcurl, which must outlive the transfer.
struct HeaderLists
{
    HeaderList server;
    HeaderList proxy;
};

// The headers for the server and for the proxy, credentials and cookies included.
HeaderLists setHeaders(
    CURL* curl, const HttpRequest& request, HttpMethod method, const std::optional<std::string>& cookies)
{
    HeaderLines serverHeaders;
    HeaderLines proxyHeaders;
    setCredentials(curl, request, proxyHeaders);
    if (cookies)
        serverHeaders.add("Cookie", *cookies);
    addHeaderLines(serverHeaders, requestHeaderText(request, method));
    // The server sees the headers asked for, not libcurl's additions of the same kind.
    for (std::string_view name : {"Accept", "Content-Type", "Expect"})
        serverHeaders.suppressUnlessNamed(name);
    HeaderLists lists {serverHeaders.list(), proxyHeaders.list()};
    // Proxy credentials go to the proxy only, never through a tunnel to the server.
    curl_easy_setopt(curl, CURLOPT_HEADEROPT, static_cast<long>(CURLHEADER_SEPARATE));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lists.server.get());
    curl_easy_setopt(curl, CURLOPT_PROXYHEADER, lists.proxy.get());
    return lists;
}

void setReceivers(CURL* curl, Transfer& transfer)
{
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, receiveHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
}

HttpFailure failureOf(CURLcode code, const Transfer& transfer)
{
    if (transfer.cutShort != HttpFailure::none)
        return transfer.cutShort;
    switch (code) {
    case CURLE_OK:
        return transfer.headerBlockEnded ? HttpFailure::none : HttpFailure::incomplete;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::timedOut;
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpFailure::tooManyRedirects;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return HttpFailure::incomplete;
    default:
        return HttpFailure::failed;
    }
}

// The response of a finished transfer, with the cookies sent merged into those it sets when
// the request asks for it.
HttpResponse responseOf(CURL* curl, Transfer& transfer, const HttpRequest& request, std::optional<std::string> cookies)
{
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.body = std::move(transfer.body);
    response.headers = std::move(transfer.headers);
    response.responseCookies = responseCookies(response.headers);
    response.cookies = std::move(cookies);
    if (request.mergeCookies && response.cookies) {
        response.responseCookies = mergeCookies(*response.cookies, response.responseCookies);
        response.cookies = response.responseCookies;
    }
    return response;
}

HttpResponse failed(HttpFailure failure, std::optional<std::string> cookies)
{
    HttpResponse response;
    response.failure = failure;
    response.cookies = std::move(cookies);
    return response;
}

} // namespace

HttpClient::HttpClient()
{
    initialiseCurl();
    m_handle = curl_easy_init();
}

HttpClient::~HttpClient()
{
    curl_easy_cleanup(m_handle);
}

HttpResponse HttpClient::send(const HttpRequest& request)
{
    std::lock_guard lock(m_mutex);
    CURL* curl = m_handle;
    if (!curl)
        return failed(HttpFailure::failed, request.cookies);
    // Options of an earlier request go; open connections stay.
    curl_easy_reset(curl);

    const HttpMethod method = knownMethod(request.method);
    const std::string& body = request.dataBytes.empty() ? request.dataText : request.dataBytes;
    std::optional<std::string> cookies = cookiesSent(request);
    Transfer transfer;
    transfer.countsDeclaredLength = method != HttpMethod::head;
    transfer.maxBodyBytes = request.maxBodyBytes;
    setRequestOptions(curl, request, method, body, transfer);
    const HeaderLists headers = setHeaders(curl, request, method, cookies);
    setReceivers(curl, transfer);

    const HttpFailure failure = failureOf(curl_easy_perform(curl), transfer);
    if (failure != HttpFailure::none)
        return failed(failure, std::move(cookies));
    return responseOf(curl, transfer, request, std::move(cookies));
}

} // namespace lunvexa
