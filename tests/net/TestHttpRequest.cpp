/*
 * Tests httpRequest against LocalHttpServer, which records each request it receives and answers
 * each route with a configured response. initTestCase starts the shared server and its fixed
 * routes, and init clears the recorded requests so that each test reads only what it sent. The
 * checks cover the request line, headers, body and cookies the server receives, and how status,
 * headers, body and cookies come back. They also cover redirects, credentials through a proxy,
 * connection reuse through an HttpClient, and size and time bounds that turn hostile answers into
 * an HttpFailure with empty outputs. Finally, HTTPS must refuse an unknown authority and a
 * redirect to plain HTTP.
 */
#include "GbkPrinting.h"
#include "LocalHttpServer.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"

#include <QTest>

#include <chrono>
#include <string>

using namespace lunvexa;

using namespace std::string_literals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(HttpMethod)

// Header lines, one per entry, without CR LF.
using Lines = QList<QByteArray>;

namespace QTest {
// Prints an HttpFailure by name in QCOMPARE messages, indexing the names by the enum's integer
// value.
template <> char* toString(const HttpFailure& failure)
{
    static constexpr const char* names[]
        = {"none", "failed", "timedOut", "stalled", "tooLarge", "tooManyRedirects", "incomplete"};
    return qstrdup(names[static_cast<int>(failure)]);
}
} // namespace QTest

namespace {

// The User-Agent line that the default headers are expected to add, compared byte for byte.
const QByteArray userAgentLine = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// The header lines the request itself added: libcurl's Host and Content-Length left out.
Lines addedHeaderLines(const LocalHttpServer::Request& request)
{
    Lines lines;
    for (const QByteArray& line : request.headerLines) {
        if (!line.startsWith("Host:") && !line.startsWith("Content-Length:"))
            lines.append(line);
    }
    return lines;
}

// Returns the first Cookie line exactly as sent, or an empty array when there was none, so that no
// header can be told apart from a bare Cookie: header.
QByteArray cookieLine(const LocalHttpServer::Request& request)
{
    for (const QByteArray& line : request.headerLines) {
        if (line.startsWith("Cookie:"))
            return line;
    }
    return {};
}

// Builds a route's answer from a status, header lines and body; the other response fields keep
// their defaults.
LocalHttpServer::Response respond(int status, const Lines& headers, const QByteArray& body = {})
{
    LocalHttpServer::Response response;
    response.status = status;
    response.headers = headers;
    response.body = body;
    return response;
}

} // namespace

class TestHttpRequest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sendsEachMethod_data();
    void sendsEachMethod();
    void sendsHeaders_data();
    void sendsHeaders();
    void sendsBody_data();
    void sendsBody();
    void keepsZeroBytesOfResponseBody();
    void sendsAndMergesCookies_data();
    void sendsAndMergesCookies();
    void followsRedirects_data();
    void followsRedirects();
    void failedRequestLeavesOutputsEmpty_data();
    void failedRequestLeavesOutputsEmpty();
    void usesProxyCredentials_data();
    void usesProxyCredentials();
    void answersServerChallengeWithCredentials();
    void clientKeepsItsConnection();
    void boundsHostileAnswers_data();
    void boundsHostileAnswers();
    void usesTheGivenProxyDespiteNoProxy();
    void keepsHttpsAcrossRedirects_data();
    void keepsHttpsAcrossRedirects();

private:
    // Started once and shared by every test; a route set by one test stays for later ones unless
    // it is set again.
    LocalHttpServer m_server;
};

void TestHttpRequest::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setRoute("/page", respond(200, {}, "page"));
    // A body holding a zero byte and a 0xFF byte, to show that the body is returned as raw bytes
    // of full length.
    m_server.setRoute("/bytes", respond(200, {}, QByteArray("a\0b\xFF", 4)));
    m_server.setRoute("/from", respond(302, {"Location: /to"}, "moved"));
    m_server.setRoute("/to", respond(200, {"X-Final: yes"}, "arrived"));
    m_server.setRoute("/secret", respond(401, {"WWW-Authenticate: Basic realm=\"test\""}));
    // A route that never answers, used by the time-out tests.
    LocalHttpServer::Response silent;
    silent.silent = true;
    m_server.setRoute("/silent", silent);
}

void TestHttpRequest::init()
{
    // Because of this, requests().first() is always the request of the running test.
    m_server.clearRequests();
}

void TestHttpRequest::sendsEachMethod_data()
{
    QTest::addColumn<HttpMethod>("method");
    QTest::addColumn<QByteArray>("name");

    const std::pair<HttpMethod, QByteArray> methods[] = {{HttpMethod::get, "GET"}, {HttpMethod::post, "POST"},
        {HttpMethod::head, "HEAD"}, {HttpMethod::put, "PUT"}, {HttpMethod::options, "OPTIONS"},
        {HttpMethod::delete_, "DELETE"}, {HttpMethod::trace, "TRACE"}, {HttpMethod::connect, "CONNECT"}};
    for (const auto& [method, name] : methods)
        QTest::newRow(name.constData()) << method << name;
    // Values outside the enum's range are sent as GET.
    QTest::newRow("8 falls back to GET") << static_cast<HttpMethod>(8) << QByteArray("GET");
    QTest::newRow("-1 falls back to GET") << static_cast<HttpMethod>(-1) << QByteArray("GET");
}

void TestHttpRequest::sendsEachMethod()
{
    QFETCH(HttpMethod, method);
    QFETCH(QByteArray, name);

    HttpRequest request;
    request.address = m_server.url("/page");
    request.method = method;
    QCOMPARE(httpRequest(request).status, 200);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().method(), name);
}

void TestHttpRequest::sendsHeaders_data()
{
    QTest::addColumn<HttpMethod>("method");
    QTest::addColumn<std::string>("requestHeaders");
    QTest::addColumn<bool>("addDefaults");
    QTest::addColumn<bool>("normalise");
    QTest::addColumn<Lines>("expected");

    // The defaults follow the caller's lines in this order: Accept, a Referer set to the request's
    // own address, Accept-Language, then User-Agent.
    const QByteArray accept = "Accept: */*";
    const QByteArray referer = "Referer: " + QByteArray::fromStdString(m_server.url("/page"));
    const QByteArray language = "Accept-Language: zh-cn";
    const Lines afterAccept = {referer, language, userAgentLine};

    QTest::newRow("defaults in order") << HttpMethod::get << ""s << true << true << Lines {accept} + afterAccept;
    // A POST with defaults adds the form Content-Type after the other defaults.
    QTest::newRow("form post adds Content-Type")
        << HttpMethod::post << ""s << true << true
        << Lines {accept} + afterAccept + Lines {"Content-Type: application/x-www-form-urlencoded"};
    // A caller line named accept, in any case, or X-Accept as the next row shows, stands in for
    // the default Accept line.
    QTest::newRow("caller's accept replaces the default")
        << HttpMethod::get << "accept: text/html"s << true << true << Lines {"Accept: text/html"} + afterAccept;
    QTest::newRow("X-Accept counts as Accept")
        << HttpMethod::get << "X-Accept: 1"s << true << true << Lines {"X-Accept: 1"} + afterAccept;
    QTest::newRow("names normalised") << HttpMethod::get << "x-requested-with: a\r\ncontent-TYPE: x"s << true << true
                                      << Lines {"X-Requested-With: a", "Content-TYPE: x", accept} + afterAccept;
    QTest::newRow("names kept as written") << HttpMethod::get << "x-requested-with: a"s << true << false
                                           << Lines {"x-requested-with: a", accept} + afterAccept;
    // A caller's Connection: keep-alive line is dropped, while Connection: close is sent.
    QTest::newRow("keep-alive left out") << HttpMethod::get << "Connection: keep-alive\r\nX-A: 1"s << true << true
                                         << Lines {"X-A: 1", accept} + afterAccept;
    QTest::newRow("close kept") << HttpMethod::get << "Connection: close\r\nX-A: 1"s << true << true
                                << Lines {"Connection: close", "X-A: 1", accept} + afterAccept;
    // Blanks around the value are trimmed, and the line is rebuilt with one space after the colon.
    QTest::newRow("one line without defaults, blanks trimmed")
        << HttpMethod::get << "x-one:   1  "s << false << false << Lines {"x-one: 1"};
    QTest::newRow("nothing at all") << HttpMethod::get << ""s << false << false << Lines {};
    QTest::newRow("line without colon dropped")
        << HttpMethod::get << "garbage\r\nX-A: 1"s << true << true << Lines {"X-A: 1", accept} + afterAccept;
    // A value holding a bare line feed is refused as a whole: neither X-A nor the injected line is
    // sent, but the defaults still are.
    QTest::newRow("line break inside a value refused")
        << HttpMethod::get << "X-A: 1\nInjected: 2"s << true << true << Lines {accept} + afterAccept;
}

void TestHttpRequest::sendsHeaders()
{
    QFETCH(HttpMethod, method);
    QFETCH(std::string, requestHeaders);
    QFETCH(bool, addDefaults);
    QFETCH(bool, normalise);
    QFETCH(Lines, expected);

    HttpRequest request;
    request.address = m_server.url("/page");
    request.method = method;
    request.requestHeaders = requestHeaders;
    request.addDefaultHeaders = addDefaults;
    request.normaliseHeaderNames = normalise;
    httpRequest(request);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(addedHeaderLines(m_server.requests().first()), expected);
}

void TestHttpRequest::sendsBody_data()
{
    QTest::addColumn<HttpMethod>("requestMethod");
    QTest::addColumn<std::string>("dataText");
    QTest::addColumn<std::string>("dataBytes");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("text posted") << HttpMethod::post << "a=1&b=2"s
                                 << ""s << QByteArray("POST") << QByteArray("a=1&b=2");
    // When both are given, dataBytes is sent with its zero byte and dataText is ignored.
    QTest::newRow("bytes win over text") << HttpMethod::put << "text"s
                                         << "by\0tes"s << QByteArray("PUT") << QByteArray("by\0tes", 6);
    QTest::newRow("empty post") << HttpMethod::post << ""s
                                << ""s << QByteArray("POST") << QByteArray();
    // A body is sent even with GET.
    QTest::newRow("GET with a body") << HttpMethod::get << "q"s
                                     << ""s << QByteArray("GET") << QByteArray("q");
}

void TestHttpRequest::sendsBody()
{
    QFETCH(HttpMethod, requestMethod);
    QFETCH(std::string, dataText);
    QFETCH(std::string, dataBytes);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, body);

    HttpRequest request;
    request.address = m_server.url("/page");
    request.method = requestMethod;
    request.dataText = dataText;
    request.dataBytes = dataBytes;
    httpRequest(request);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().method(), method);
    QCOMPARE(m_server.requests().first().body, body);
}

void TestHttpRequest::keepsZeroBytesOfResponseBody()
{
    HttpRequest request;
    request.address = m_server.url("/bytes");
    const HttpResponse response = httpRequest(request);
    QCOMPARE(response.status, 200);
    // The s literal keeps the embedded zero byte, so all four bytes are compared.
    QCOMPARE(response.body, "a\0b\xFF"s);
}

void TestHttpRequest::sendsAndMergesCookies_data()
{
    QTest::addColumn<bool>("cookiesGiven");
    QTest::addColumn<std::string>("cookies");
    QTest::addColumn<Lines>("setCookieLines");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QByteArray>("sentCookieLine");
    QTest::addColumn<std::string>("cookiesAfter");
    QTest::addColumn<std::string>("responseCookies");

    // A leading Cookie: name in the given text is cut off and its following space is kept. The
    // sent line therefore has two spaces, and cookies come back as " a=1; b=2".
    QTest::newRow("Cookie: removed, not merged")
        << true << "Cookie: a=1; b=2"s << Lines {} << false << QByteArray("Cookie:  a=1; b=2") << " a=1; b=2"s
        << ""s;
    // With no given cookies, no Cookie line is sent and response.cookies stays unset.
    // responseCookies joins each Set-Cookie pair and drops attributes such as path.
    QTest::newRow("Set-Cookie lines read, none sent")
        << false << ""s << Lines {"Set-Cookie: a=1; path=/", "Set-Cookie: b=2"} << true << QByteArray() << ""s
        << "a=1; b=2"s;
    // With merging on, response.cookies becomes the merge of the sent and received strings, by the
    // same rules as mergeCookies.
    QTest::newRow("deleted cookie dropped") << true << "a=1; c=3"s << Lines {"Set-Cookie: a=9", "Set-Cookie: c=deleted"}
                                            << true << QByteArray("Cookie: a=1; c=3") << "a=9"s
                                            << "a=9"s;
    QTest::newRow("received first, then the rest sent")
        << true << "x=1; y=2"s << Lines {"Set-Cookie: y=5", "Set-Cookie: z=6"} << true << QByteArray("Cookie: x=1; y=2")
        << "y=5; z=6; x=1"s
        << "y=5; z=6; x=1"s;
    QTest::newRow("not merged when merging is off")
        << true << "x=1"s << Lines {"Set-Cookie: y=5"} << false << QByteArray("Cookie: x=1") << "x=1"s
        << "y=5"s;
    // An empty given string still sends a bare Cookie: header.
    QTest::newRow("empty cookies send an empty header")
        << true << ""s << Lines {} << true << QByteArray("Cookie:") << ""s
        << ""s;
}

void TestHttpRequest::sendsAndMergesCookies()
{
    QFETCH(bool, cookiesGiven);
    QFETCH(std::string, cookies);
    QFETCH(Lines, setCookieLines);
    QFETCH(bool, merge);
    QFETCH(QByteArray, sentCookieLine);
    QFETCH(std::string, cookiesAfter);
    QFETCH(std::string, responseCookies);

    // Reset for every row, so each row's Set-Cookie lines replace those of the previous row.
    m_server.setRoute("/cookies", respond(200, setCookieLines));
    HttpRequest request;
    request.address = m_server.url("/cookies");
    if (cookiesGiven)
        request.cookies = cookies;
    request.mergeCookies = merge;
    const HttpResponse response = httpRequest(request);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(cookieLine(m_server.requests().first()), sentCookieLine);
    // response.cookies is present exactly when request.cookies was given, even if it was empty.
    QCOMPARE(response.cookies.has_value(), cookiesGiven);
    QCOMPARE(response.cookies.value_or(""), cookiesAfter);
    QCOMPARE(response.responseCookies, responseCookies);
}

void TestHttpRequest::followsRedirects_data()
{
    QTest::addColumn<bool>("noRedirects");
    QTest::addColumn<int>("status");
    QTest::addColumn<std::string>("body");
    QTest::addColumn<std::string>("headers");

    // When following, only the final hop's status, body and headers come back. Each header line
    // ends in CRLF, and the server's Content-Length line is included.
    QTest::newRow("followed: final response only") << false << 200 << "arrived"s
                                                   << "X-Final: yes\r\nContent-Length: 7\r\n"s;
    QTest::newRow("not followed") << true << 302 << "moved"s
                                  << "Location: /to\r\nContent-Length: 5\r\n"s;
}

void TestHttpRequest::followsRedirects()
{
    QFETCH(bool, noRedirects);
    QFETCH(int, status);
    QFETCH(std::string, body);
    QFETCH(std::string, headers);

    HttpRequest request;
    request.address = m_server.url("/from");
    request.noRedirects = noRedirects;
    const HttpResponse response = httpRequest(request);
    QCOMPARE(response.status, status);
    QCOMPARE(response.body, body);
    QCOMPARE(response.headers, headers);
}

void TestHttpRequest::failedRequestLeavesOutputsEmpty_data()
{
    QTest::addColumn<std::string>("address");
    QTest::addColumn<int>("timeoutSeconds");

    // The silent route needs a one-second time-out to end, while the unused loopback address fails
    // at connect.
    QTest::newRow("server silent past the time-out") << m_server.url("/silent") << 1;
    QTest::newRow("nothing listening") << LocalHttpServer::unusedAddress() << 0;
}

void TestHttpRequest::failedRequestLeavesOutputsEmpty()
{
    QFETCH(std::string, address);
    QFETCH(int, timeoutSeconds);

    HttpRequest request;
    request.address = address;
    request.timeoutSeconds = timeoutSeconds;
    // Given cookies come back with the Cookie: name cut off even when the request fails, while
    // every response output is empty.
    request.cookies = "Cookie: a=1";
    const HttpResponse response = httpRequest(request);
    QCOMPARE(response.status, 0);
    QCOMPARE(response.body, ""s);
    QCOMPARE(response.headers, ""s);
    QCOMPARE(response.responseCookies, ""s);
    QCOMPARE(response.cookies.value_or("not given"), " a=1"s);
}

void TestHttpRequest::usesProxyCredentials_data()
{
    QTest::addColumn<bool>("throughProxy");
    QTest::addColumn<int>("credentialTarget");
    QTest::addColumn<QByteArray>("proxyAuthorization");

    // With credentialTarget 1 the proxy gets Basic credentials in the first request, before any
    // challenge.
    QTest::newRow("proxy credentials sent at once") << true << 1 << QByteArray("Basic dXNlcjpwYXNz");
    // With 0 the credentials are kept for the server, so the proxy sees no Proxy-Authorization
    // header.
    QTest::newRow("server credentials kept from the proxy") << true << 0 << QByteArray();
    QTest::newRow("credentials unused without a proxy") << false << 1 << QByteArray();
}

void TestHttpRequest::usesProxyCredentials()
{
    QFETCH(bool, throughProxy);
    QFETCH(int, credentialTarget);
    QFETCH(QByteArray, proxyAuthorization);

    HttpRequest request;
    // Through the proxy the target is a loopback port where nothing listens: only the proxy
    // can answer.
    request.address = throughProxy ? LocalHttpServer::unusedAddress("/page") : m_server.url("/page");
    if (throughProxy)
        request.proxy = m_server.url("");
    request.userName = "user";
    request.password = "pass";
    request.credentialTarget = credentialTarget;
    QCOMPARE(httpRequest(request).status, 200);
    QCOMPARE(m_server.requests().size(), 1);
    const LocalHttpServer::Request sent = m_server.requests().first();
    // A request sent through a proxy carries the absolute URL in its request line.
    QCOMPARE(sent.requestLine.startsWith("GET http://"), throughProxy);
    QCOMPARE(sent.header("Proxy-Authorization"), proxyAuthorization);
    // No row's route challenges, so no Authorization header is ever sent here.
    QCOMPARE(sent.header("Authorization"), QByteArray());
}

// Server credentials go out only after the 401 challenge. The first request has no Authorization
// header and the retry carries it; the retry's 401 is the result.
void TestHttpRequest::answersServerChallengeWithCredentials()
{
    HttpRequest request;
    request.address = LocalHttpServer::unusedAddress("/secret");
    request.proxy = m_server.url("");
    request.userName = "user";
    request.password = "pass";
    request.credentialTarget = 0;
    QCOMPARE(httpRequest(request).status, 401);
    const QList<LocalHttpServer::Request> sent = m_server.requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.first().header("Authorization"), QByteArray());
    QCOMPARE(sent.last().header("Authorization"), QByteArray("Basic dXNlcjpwYXNz"));
}

void TestHttpRequest::clientKeepsItsConnection()
{
    // Requests through the same HttpClient reuse one connection, seen as the same client port,
    // while requests without a client each open their own.
    HttpClient client;
    HttpRequest onClient;
    onClient.address = m_server.url("/page");
    onClient.client = &client;
    HttpRequest fresh;
    fresh.address = m_server.url("/page");
    for (const HttpRequest* request : {&onClient, &onClient, &fresh, &fresh})
        QCOMPARE(httpRequest(*request).status, 200);

    const QList<LocalHttpServer::Request> sent = m_server.requests();
    QCOMPARE(sent.size(), 4);
    QCOMPARE(sent[1].clientPort, sent[0].clientPort);
    QVERIFY(sent[3].clientPort != sent[2].clientPort);
}

void TestHttpRequest::boundsHostileAnswers_data()
{
    QTest::addColumn<LocalHttpServer::Response>("answer");
    QTest::addColumn<HttpMethod>("method");
    // The stall window, and a deadline that is short only where a row tries it.
    QTest::addColumn<int>("timeoutSeconds");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<qsizetype>("maxBodyBytes");
    QTest::addColumn<HttpFailure>("failure");
    QTest::addColumn<int>("status");
    QTest::addColumn<qsizetype>("bodySize");

    // The long deadline keeps rows that test other bounds from ending by time.
    const int shortDeadline = 1000;
    const int longDeadline = 60000;
    const qsizetype defaultCap = static_cast<qsizetype>(defaultMaxBodyBytes);
    const auto answer = [](QByteArray body, int status = 200) {
        LocalHttpServer::Response response;
        response.status = status;
        response.body = std::move(body);
        return response;
    };

    // A body of exactly maxBodyBytes is kept; one byte more fails as tooLarge, with the status and
    // body cleared.
    QTest::newRow("body at the cap kept") << answer(QByteArray(100, 'x')) << HttpMethod::get << 0 << longDeadline
                                          << qsizetype(100) << HttpFailure::none << 200 << qsizetype(100);
    QTest::newRow("body over the cap") << answer(QByteArray(101, 'x')) << HttpMethod::get << 0 << longDeadline
                                       << qsizetype(100) << HttpFailure::tooLarge << 0 << qsizetype(0);

    LocalHttpServer::Response endless = answer("start");
    endless.endlessBody = true;
    QTest::newRow("endless body") << endless << HttpMethod::get << 0 << longDeadline << defaultCap
                                  << HttpFailure::tooLarge << 0 << qsizetype(0);

    // Only the head and a few bytes come; the rest would never arrive.
    LocalHttpServer::Response overDeclared = answer("a few bytes");
    // A declared length above the default cap fails as tooLarge, even though the stated body never
    // arrives.
    overDeclared.contentLength = 1'000'000'000;
    QTest::newRow("declared length over the cap") << overDeclared << HttpMethod::get << 0 << longDeadline << defaultCap
                                                  << HttpFailure::tooLarge << 0 << qsizetype(0);
    // A length larger than any 64-bit count can hold must also come out as tooLarge.
    overDeclared.contentLength = 99'999'999'999'999'999;
    QTest::newRow("declared length beyond any number") << overDeclared << HttpMethod::get << 0 << longDeadline
                                                       << defaultCap << HttpFailure::tooLarge << 0 << qsizetype(0);
    LocalHttpServer::Response largeHead = answer({});
    largeHead.contentLength = 1'000'000'000;
    // A HEAD answer's Content-Length describes a body that is not sent, so it is not held against
    // the cap.
    QTest::newRow("HEAD declares another request's body")
        << largeHead << HttpMethod::head << 0 << longDeadline << defaultCap << HttpFailure::none << 200 << qsizetype(0);

    LocalHttpServer::Response tenMegabytesOfHeaders = answer("body");
    // 10,240 lines of just over 1,000 bytes each, about 10 MB of headers.
    for (int line = 0; line < 10 * 1024; ++line)
        tenMegabytesOfHeaders.headers.append("X-Fill-" + QByteArray::number(line) + ": " + QByteArray(1000, 'a'));
    QTest::newRow("10 MB of headers") << tenMegabytesOfHeaders << HttpMethod::get << 0 << longDeadline << defaultCap
                                      << HttpFailure::tooLarge << 0 << qsizetype(0);
    LocalHttpServer::Response justOverHeaders = answer("body");
    // Each line is 998 bytes, or 1000 with its CRLF. One line is added for every 1000 up to and
    // including maxHeaderBlockBytes, so the block ends just past the bound.
    for (qsizetype size = 0; size <= qsizetype(maxHeaderBlockBytes); size += 1000)
        justOverHeaders.headers.append("X-Fill: " + QByteArray(990, 'a'));
    QTest::newRow("header block just over its bound") << justOverHeaders << HttpMethod::get << 0 << longDeadline
                                                      << defaultCap << HttpFailure::tooLarge << 0 << qsizetype(0);

    LocalHttpServer::Response silent;
    silent.silent = true;
    // On the silent route, the short deadline gives timedOut, while the next row's one-second
    // stall window under the long deadline gives stalled.
    QTest::newRow("never answers, past the deadline")
        << silent << HttpMethod::get << 0 << shortDeadline << defaultCap << HttpFailure::timedOut << 0 << qsizetype(0);
    QTest::newRow("never answers, past the stall window")
        << silent << HttpMethod::get << 1 << longDeadline << defaultCap << HttpFailure::stalled << 0 << qsizetype(0);

    LocalHttpServer::Response trickle = answer(QByteArray(1000, 'x'));
    // At 2 bytes a second under a one-second window, the answer must be judged stalled long before
    // all 1000 bytes arrive.
    trickle.bytesPerSecond = 2;
    QTest::newRow("trickles 2 bytes a second")
        << trickle << HttpMethod::get << 1 << longDeadline << defaultCap << HttpFailure::stalled << 0 << qsizetype(0);
    // Each window counts on its own: a fast start does not carry a trickle after it.
    LocalHttpServer::Response fastThenTrickle = answer(QByteArray(100'000, 'x'));
    // The first 50,000 bytes arrive unpaced, then 2 bytes a second; the result must be stalled
    // before the 10-second deadline.
    fastThenTrickle.unpacedBodyBytes = 50'000;
    fastThenTrickle.bytesPerSecond = 2;
    QTest::newRow("trickles after a fast first window")
        << fastThenTrickle << HttpMethod::get << 1 << 10000 << defaultCap << HttpFailure::stalled << 0 << qsizetype(0);
    // Fast enough for the stall rule, yet endless: the deadline ends it.
    LocalHttpServer::Response steadyTrickle = endless;
    // 500 bytes a second is expected to satisfy the stall rule, so the 2.5-second deadline is what
    // ends the endless body, as timedOut.
    steadyTrickle.bytesPerSecond = 500;
    QTest::newRow("endless trickle past the deadline")
        << steadyTrickle << HttpMethod::get << 1 << 2500 << defaultCap << HttpFailure::timedOut << 0 << qsizetype(0);

    LocalHttpServer::Response loop = answer({}, 302);
    // The route redirects to itself, so only the redirect limit ends it, with tooManyRedirects.
    loop.headers = {"Location: /hostile"};
    QTest::newRow("redirect loop") << loop << HttpMethod::get << 0 << longDeadline << defaultCap
                                   << HttpFailure::tooManyRedirects << 0 << qsizetype(0);
    // Each hop is quick enough on its own; together they pass the deadline.
    loop.delayMs = 300;
    QTest::newRow("slow redirect chain past the deadline")
        << loop << HttpMethod::get << 0 << shortDeadline << defaultCap << HttpFailure::timedOut << 0 << qsizetype(0);

    LocalHttpServer::Response cutHead = answer("body");
    cutHead.headers = {"Date: Wed, 23 Mar 2022 02:51:32 GMT", "Server: test"};
    // The server closes the connection after 54 bytes, inside the header block as the row name
    // says.
    cutHead.closeAfterBytes = 54;
    QTest::newRow("closed in the middle of the headers") << cutHead << HttpMethod::get << 0 << longDeadline
                                                         << defaultCap << HttpFailure::incomplete << 0 << qsizetype(0);
    // HEAD expects no body, yet a cut inside the headers must still count as incomplete.
    QTest::newRow("HEAD closed in the middle of the headers")
        << cutHead << HttpMethod::head << 0 << longDeadline << defaultCap << HttpFailure::incomplete << 0
        << qsizetype(0);
    LocalHttpServer::Response cutBody = answer("0123456789");
    // Here the close comes after 44 bytes, inside the 10-byte body.
    cutBody.closeAfterBytes = 44;
    QTest::newRow("closed in the middle of the body") << cutBody << HttpMethod::get << 0 << longDeadline << defaultCap
                                                      << HttpFailure::incomplete << 0 << qsizetype(0);
}

void TestHttpRequest::boundsHostileAnswers()
{
    QFETCH(LocalHttpServer::Response, answer);
    QFETCH(HttpMethod, method);
    QFETCH(int, timeoutSeconds);
    QFETCH(int, deadlineMs);
    QFETCH(qsizetype, maxBodyBytes);
    QFETCH(HttpFailure, failure);
    QFETCH(int, status);
    QFETCH(qsizetype, bodySize);

    // Each row replaces the /hostile route, which the redirect loop also points to.
    m_server.setRoute("/hostile", answer);
    HttpRequest request;
    request.address = m_server.url("/hostile");
    request.method = method;
    request.timeoutSeconds = timeoutSeconds;
    request.deadline = std::chrono::milliseconds(deadlineMs);
    request.maxBodyBytes = static_cast<size_t>(maxBodyBytes);
    const HttpResponse response = httpRequest(request);
    QCOMPARE(response.failure, failure);
    QCOMPARE(response.status, status);
    QCOMPARE(qsizetype(response.body.size()), bodySize);
    // On any failure the headers read so far are discarded along with the body.
    if (failure != HttpFailure::none)
        QCOMPARE(response.headers, ""s);
}

void TestHttpRequest::usesTheGivenProxyDespiteNoProxy()
{
    // Nothing listens at the target, so only the proxy can answer.
    const std::string target = LocalHttpServer::unusedAddress("/page");
    // Both spellings exclude loopback, yet the request must still go through the given proxy.
    qputenv("NO_PROXY", "127.0.0.1,localhost");
    qputenv("no_proxy", "127.0.0.1,localhost");
    HttpRequest request;
    request.address = target;
    request.proxy = m_server.url("");
    const HttpResponse response = httpRequest(request);
    // Cleared before the checks, so a failing QCOMPARE cannot leave the exclusions set for later
    // tests.
    qunsetenv("NO_PROXY");
    qunsetenv("no_proxy");
    QCOMPARE(response.status, 200);
    QCOMPARE(m_server.requests().size(), 1);
    // The proxy received the absolute target address, which shows that the request went through
    // it.
    QCOMPARE(m_server.requests().first().requestLine, "GET " + QByteArray::fromStdString(target) + " HTTP/1.1");
}

void TestHttpRequest::keepsHttpsAcrossRedirects_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("trustTestAuthority");
    QTest::addColumn<HttpFailure>("failure");
    QTest::addColumn<std::string>("body");

    QTest::newRow("secure page") << QByteArray("/page") << true << HttpFailure::none << "secure"s;
    QTest::newRow("redirect to HTTPS followed") << QByteArray("/up") << true << HttpFailure::none << "secure"s;
    // The redirect from HTTPS to the plain server fails, and the final check that m_server saw
    // nothing shows that the plain hop was never requested.
    QTest::newRow("redirect to plain HTTP refused") << QByteArray("/down") << true << HttpFailure::failed << ""s;
    // Without the test authority, the server's certificate is refused and the request fails.
    QTest::newRow("unknown authority refused") << QByteArray("/page") << false << HttpFailure::failed << ""s;
}

void TestHttpRequest::keepsHttpsAcrossRedirects()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, trustTestAuthority);
    QFETCH(HttpFailure, failure);
    QFETCH(std::string, body);

    // The certificate for 127.0.0.1 is signed by a test authority that only this test trusts.
    const QString tls = QStringLiteral(LUNVEXA_TEST_DATA "/tls/");
    // A second server, used only by this test, serves TLS with the test certificate and key.
    LocalHttpServer secure;
    QVERIFY(secure.startSecure(tls + "server.pem", tls + "server.key"));
    secure.setRoute("/page", respond(200, {}, "secure"));
    secure.setRoute("/up", respond(302, {"Location: " + QByteArray::fromStdString(secure.url("/page"))}));
    secure.setRoute("/down", respond(302, {"Location: " + QByteArray::fromStdString(m_server.url("/page"))}));

    HttpRequest request;
    request.address = secure.url(path.toStdString());
    if (trustTestAuthority)
        request.certificateAuthorities = (tls + "ca.pem").toStdString();
    const HttpResponse response = httpRequest(request);
    QCOMPARE(response.failure, failure);
    QCOMPARE(response.body, body);
    // m_server is the plain server; in every row it must have received no request.
    QCOMPARE(m_server.requests().size(), 0);
}

QTEST_GUILESS_MAIN(TestHttpRequest)
#include "TestHttpRequest.moc"
