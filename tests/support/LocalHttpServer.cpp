/*
 * Runs the test HTTP server on its own QThread. listen moves the QTcpServer onto that thread and
 * opens it there through a blocking queued call. acceptConnections gives each socket its own
 * receive buffer, and takeRequest cuts complete requests from it. answer records each request,
 * looks up its route under m_mutex, then drops it, holds it, delays it or sends it. sendAnswer
 * writes a plain reply in one call and gives paced, truncated or endless replies to an
 * AnswerWriter owned by the socket. Routes and the request log are shared with the test's thread
 * under the mutex, while held answers stay on the server thread.
 */
#include "LocalHttpServer.h"

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace lunvexa {

namespace {

// The blank line that ends a request head; its size, 4, is added to the head's length.
constexpr QByteArrayView headEnd = "\r\n\r\n";

std::string addressOnPort(const std::string& scheme, quint16 port, const std::string& path)
{
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
}

// Takes the first complete request off the front of what a connection has received.
std::optional<LocalHttpServer::Request> takeRequest(QByteArray& received)
{
    // Without the blank line the head is still arriving, so the bytes stay in received until the
    // next readyRead.
    const qsizetype headLength = received.indexOf(headEnd);
    if (headLength < 0)
        return std::nullopt;
    LocalHttpServer::Request request;
    QList<QByteArray> lines = received.left(headLength).split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    request.requestLine = lines.takeFirst();
    request.headerLines = lines;
    // A missing or unparsable Content-Length reads as 0, so the request ends with its head. For a
    // 40-byte head and "Content-Length: 5", 40 + 4 + 5 = 49 bytes are needed.
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    const qsizetype requestLength = headLength + headEnd.size() + bodyLength;
    if (received.size() < requestLength)
        return std::nullopt;
    request.body = received.mid(headLength + headEnd.size(), bodyLength);
    // Only this request is removed, so a pipelined request behind it is at the front for the next
    // call.
    received.remove(0, requestLength);
    return request;
}

// The path of the request target, also of the absolute form a proxy is sent, without a query.
QByteArray pathOf(const LocalHttpServer::Request& request)
{
    QByteArray target = request.requestLine.split(' ').value(1);
    const qsizetype authority = target.indexOf("://");
    if (authority >= 0) {
        const qsizetype pathStart = target.indexOf('/', authority + 3);
        target = pathStart < 0 ? QByteArray("/") : target.mid(pathStart);
    }
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    default:
        // Any status not listed gets this generic phrase; only the number carries meaning.
        return "Status";
    }
}

QByteArray replyBytes(const LocalHttpServer::Request& request, const LocalHttpServer::Response& response)
{
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const QByteArray& header : response.headers)
        reply += header + "\r\n";
    // An endless body has no Content-Length, so the client reads until the connection ends. A set
    // contentLength replaces the real size; for example, 100 can be declared for a 10-byte body.
    if (!response.endlessBody) {
        const qint64 length = response.contentLength >= 0 ? response.contentLength : response.body.size();
        reply += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    reply += "\r\n";
    // A HEAD answer still declares the length its body would have had, but carries no body bytes.
    if (request.method() != "HEAD")
        reply += response.body;
    return reply;
}

bool isPlainAnswer(const LocalHttpServer::Response& response)
{
    // Only these answers go out in one write; every other one needs an AnswerWriter.
    return !response.endlessBody && response.bytesPerSecond <= 0 && response.closeAfterBytes < 0;
}

// Writes an answer that is paced, cut short or followed by an endless body. It lives as long
// as its connection.
class AnswerWriter final : public QObject
{
public:
    // The writer is a child of the socket, so it is deleted together with the socket after the
    // disconnect.
    AnswerWriter(QTcpSocket* socket, QByteArray answer, const LocalHttpServer::Response& response, bool endless)
        : QObject(socket)
        , m_socket(socket)
        , m_bytes(std::move(answer))
        , m_endless(endless)
    {
        // closeAfterBytes counts from the start of the reply, head included. With 10 on a 60-byte
        // reply, the first 10 bytes are kept and the connection closes once they are written. A
        // limit at or above the size leaves the reply whole and the connection open.
        if (response.closeAfterBytes >= 0 && response.closeAfterBytes < m_bytes.size()) {
            m_bytes.truncate(response.closeAfterBytes);
            m_closeAtEnd = true;
        }
        if (response.bytesPerSecond > 0) {
            // Ten pieces a second, or one byte at a time when slower.
            const int intervalMs = std::max(100, 1000 / response.bytesPerSecond);
            const qsizetype piece = std::max(1, response.bytesPerSecond * intervalMs / 1000);
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this, piece] { writeSome(piece); });
            timer->start(intervalMs);
        } else {
            // Unpaced, each bytesWritten signal writes the next chunk, so the reply streams as
            // fast as the socket drains.
            connect(socket, &QTcpSocket::bytesWritten, this, [this] { writeSome(chunkSize); });
        }
        // The head goes out at once; only the body is paced.
        writeSome(response.bytesPerSecond > 0
                ? std::max<qsizetype>(1, m_bytes.indexOf(headEnd) + headEnd.size() + response.unpacedBodyBytes)
                : chunkSize);
    }

private:
    // The size of each unpaced write, and also the write backlog above which writeSome waits.
    static constexpr qsizetype chunkSize = 64 * 1024;

    void writeSome(qsizetype limit)
    {
        // Only as fast as the client reads.
        if (m_socket->bytesToWrite() > chunkSize)
            return;
        // Once everything is written, the connection is closed if the reply was cut. An endless
        // answer then refills with a chunk of 'x' bytes and starts over.
        if (m_written == m_bytes.size()) {
            if (m_closeAtEnd)
                m_socket->disconnectFromHost();
            if (!m_endless)
                return;
            m_bytes = QByteArray(chunkSize, 'x');
            m_written = 0;
        }
        // A piece never goes past the end of the bytes still unwritten.
        const qsizetype count = std::min(limit, m_bytes.size() - m_written);
        m_socket->write(m_bytes.constData() + m_written, count);
        m_written += count;
    }

    QTcpSocket* m_socket;
    QByteArray m_bytes;
    qsizetype m_written = 0;
    const bool m_endless;
    bool m_closeAtEnd = false;
};

} // namespace

QByteArray LocalHttpServer::Request::method() const
{
    // The first word of the request line, such as "GET"; empty when the line is empty.
    return requestLine.split(' ').value(0);
}

QByteArray LocalHttpServer::Request::header(const QByteArray& name) const
{
    for (const QByteArray& line : headerLines) {
        const qsizetype colon = line.indexOf(':');
        // The first matching line wins. "content-length : 5" matches "Content-Length" and gives
        // "5".
        if (colon >= 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

LocalHttpServer::LocalHttpServer() = default;

// Quitting the thread emits finished, which deletes the server on that thread; wait blocks until
// the thread has ended.
LocalHttpServer::~LocalHttpServer()
{
    m_thread.quit();
    m_thread.wait();
}

bool LocalHttpServer::start()
{
    // The server has no parent; listen hands it to the thread, which deletes it when the thread
    // ends.
    return listen(new QTcpServer);
}

bool LocalHttpServer::startSecure(const QString& certificateFile, const QString& keyFile)
{
    QFile certificate(certificateFile);
    QFile key(keyFile);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    // Clients are not asked for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto* server = new QSslServer;
    server->setSslConfiguration(configuration);
    // Set before listening, so that url reports https.
    m_scheme = "https";
    return listen(server);
}

bool LocalHttpServer::listen(QTcpServer* server)
{
    m_server = server;
    // The server is moved before the thread starts, so all of its events run on m_thread. When the
    // thread finishes it deletes the server there.
    m_server->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
    m_thread.start();
    // Written on the server thread. It is read only after the blocking call returns, and that call
    // waits for the lambda to finish.
    bool listening = false;
    // The listening socket belongs to the server's thread, so it is opened there.
    QMetaObject::invokeMethod(
        m_server,
        [this, &listening] {
            // A secure server offers a connection only after its handshake, through this signal.
            QObject::connect(
                m_server, &QTcpServer::pendingConnectionAvailable, m_server, [this] { acceptConnections(); });
            // Port 0 lets the system choose a free port, and serverPort reports it for url.
            listening = m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

std::string LocalHttpServer::url(const std::string& path) const
{
    return addressOnPort(m_scheme, m_port, path);
}

void LocalHttpServer::setRoute(const QByteArray& path, const Response& response)
{
    // A second route for the same path replaces the first.
    std::lock_guard lock(m_mutex);
    m_routes.insert(path, response);
}

QList<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    // A copy is returned, so the caller can read it while the server keeps appending.
    return m_requests;
}

void LocalHttpServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

std::string LocalHttpServer::unusedAddress(const std::string& path)
{
    // Binding port 0 gets a free port from the system. The probe is then closed, so nothing
    // listens there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return addressOnPort("http", port, path);
}

void LocalHttpServer::acceptConnections()
{
    // One signal can stand for several connections, so all pending ones are taken.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Each connection gets its own buffer. The lambda's copy of the pointer keeps it alive for
        // as long as the connection.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            // Several pipelined requests that arrive in one read are each answered, in the order
            // they came.
            while (std::optional<Request> request = takeRequest(*received)) {
                request->clientPort = socket->peerPort();
                answer(socket, *request);
            }
        });
        // Deleting the socket also deletes any AnswerWriter that is its child.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::answer(QTcpSocket* socket, const Request& request)
{
    // The fallback for a path without a route is 404 with an empty body.
    Response response;
    response.status = 404;
    {
        std::lock_guard lock(m_mutex);
        // Every request is recorded before its route is looked up, silent ones included.
        m_requests.append(request);
        // The response is copied under the lock, so a later setRoute doesn't change an answer
        // already on its way.
        response = m_routes.value(pathOf(request), response);
    }
    if (response.silent)
        return;
    if (response.held) {
        // QPointer makes the answer skip a socket that was deleted after a disconnect before the
        // release.
        m_heldAnswers.append([this, socket = QPointer(socket), request, response] {
            if (socket)
                sendAnswer(socket, request, response);
        });
        return;
    }
    // With the socket as the context object, a timer that fires after the socket is gone does
    // nothing.
    if (response.delayMs > 0)
        QTimer::singleShot(
            response.delayMs, socket, [this, socket, request, response] { sendAnswer(socket, request, response); });
    else
        sendAnswer(socket, request, response);
}

void LocalHttpServer::sendAnswer(QTcpSocket* socket, const Request& request, const Response& response)
{
    const QByteArray reply = replyBytes(request, response);
    // For HEAD the endless filler is left off, because that reply holds only the head.
    if (isPlainAnswer(response))
        socket->write(reply);
    else
        new AnswerWriter(socket, reply, response, response.endlessBody && request.method() != "HEAD");
}

void LocalHttpServer::releaseHeld()
{
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            // The list is emptied before the answers run. Answers held afterwards wait for the
            // next call, and these go out in the order they were held.
            for (const std::function<void()>& send : std::exchange(m_heldAnswers, {}))
                send();
        },
        Qt::BlockingQueuedConnection);
}

} // namespace lunvexa
