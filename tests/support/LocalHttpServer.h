#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QThread>

#include <functional>
#include <mutex>
#include <string>

class QTcpServer;
class QTcpSocket;

namespace lunvexa {

// An HTTP/1.1 server on 127.0.0.1 for tests. It serves from a thread of its own, so a test
// that blocks in a request on its own thread still gets the answer. It records every request
// and answers each path with the response set for it; a path without one gets 404 and no body.
// The path of a proxy request ("GET http://host/page") is the part after the host, so the
// server can stand in for a proxy as well.
//
// As a time server that answers HEAD "/" with a given Date header:
//     LocalHttpServer server;
//     server.start();
//     LocalHttpServer::Response dated;
//     dated.headers = {"Date: Wed, 23 Mar 2022 02:51:32 GMT"};
//     server.setRoute("/", dated);
//     networkTime(server.url("/"));   // 23 March 2022, 10:51:32 at UTC+8
class LocalHttpServer final
{
public:
    struct Response
    {
        int status = 200;
        // Header lines sent in this order, such as "Date: Wed, 23 Mar 2022 02:51:32 GMT",
        // "Set-Cookie: a=1; path=/" or "Location: /next". Content-Length is added.
        QList<QByteArray> headers;
        // Left out in the answer to a HEAD request.
        QByteArray body;
        // Milliseconds to wait before answering.
        int delayMs = 0;
        // Never answer: the connection stays open until the client gives up.
        bool silent = false;
        // Wait with the answer until releaseHeld() is called.
        bool held = false;
        // Declared as Content-Length instead of the body's size when 0 or more; a body shorter
        // than declared leaves the connection open after it.
        qint64 contentLength = -1;
        // After the head (sent without Content-Length), body bytes for as long as the client reads.
        bool endlessBody = false;
        // When above 0, the body goes out at this many bytes a second, after the head at once.
        int bytesPerSecond = 0;
        // With bytesPerSecond, this many bytes of the body go out at once with the head.
        qint64 unpacedBodyBytes = 0;
        // When 0 or more, the connection is closed after that many bytes of the answer.
        qint64 closeAfterBytes = -1;
    };

    struct Request
    {
        QByteArray requestLine; // such as "GET /path HTTP/1.1"
        QList<QByteArray> headerLines; // as received, in order, without CR LF
        QByteArray body;
        quint16 clientPort = 0; // the same for requests that came over one connection

        QByteArray method() const;
        // The value of the first header of that name (case ignored), without the blanks
        // around it; empty when there is none.
        QByteArray header(const QByteArray& name) const;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    Q_DISABLE_COPY_MOVE(LocalHttpServer)

    // Listens on a free port; false when it cannot. Call it or startSecure once.
    bool start();
    // Listens for HTTPS with the certificate and key of PEM files.
    bool startSecure(const QString& certificateFile, const QString& keyFile);
    // "http://127.0.0.1:<port>" (or https) followed by the path.
    std::string url(const std::string& path = "/") const;
    void setRoute(const QByteArray& path, const Response& response);
    // The requests received so far, oldest first.
    QList<Request> requests() const;
    void clearRequests();
    // Sends the answers held so far.
    void releaseHeld();

    // An address on 127.0.0.1 where nothing listens: a request to it cannot connect.
    static std::string unusedAddress(const std::string& path = "/");

private:
    bool listen(QTcpServer* server);
    // Both run on the server's thread.
    void acceptConnections();
    void answer(QTcpSocket* socket, const Request& request);
    void sendAnswer(QTcpSocket* socket, const Request& request, const Response& response);

    QThread m_thread;
    QTcpServer* m_server = nullptr; // lives on m_thread, which deletes it when it ends
    quint16 m_port = 0;
    std::string m_scheme = "http";
    mutable std::mutex m_mutex;
    QMap<QByteArray, Response> m_routes; // guarded by m_mutex
    QList<Request> m_requests; // guarded by m_mutex
    // Touched on the server's thread only.
    QList<std::function<void()>> m_heldAnswers;
};

} // namespace lunvexa
