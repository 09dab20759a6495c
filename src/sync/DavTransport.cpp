/*
 * Sends WebDAV requests through a Qt network access manager owned by NetworkTransport. send starts
 * sendHop at hop zero. Each hop checks that the URL has a host, that its scheme is allowed, and
 * that it is on the same server as m_origin, which is fixed by the first request. The hop then
 * sends with the basic authorization header and no automatic redirects. When the reply finishes, a
 * redirect calls sendHop again with one more hop; otherwise the reply becomes a DavResponse, with
 * failures mapped by errorOf. Checks that fail before sending report through a queued call, so
 * done runs from the event loop in every case.
 */
#include "sync/DavTransport.h"
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// Larger than any collection of tasks; a bigger answer is cut off rather than held.
constexpr qint64 MaxAnswerBytes = 256 * 1024 * 1024;

// Transport failures are mapped first. The connection errors count as Unreachable only when no
// HTTP status arrived; otherwise the status decides. For example, a 503 with reason "Service
// Unavailable" becomes Refused, detail "503 Service Unavailable", or just "503" without a reason.
DavError errorOf(QNetworkReply* reply, int status) {
    using K = DavError::Kind;
    switch (reply->error()) {
    case QNetworkReply::SslHandshakeFailedError:
        return {K::Certificate, 0, reply->errorString()};
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer time limit ends a request this way
        return {K::Timeout, 0, reply->errorString()};
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        if (status == 0)
            return {K::Unreachable, 0, reply->errorString()};
        break;
    default:
        break;
    }
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString detail =
        QString::number(status) + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
    switch (status) {
    // No status, and no error matched above: the answer is reported as a BadAnswer with Qt's error
    // text.
    case 0:
        return {K::BadAnswer, 0, reply->errorString()};
    case 401:
        return {K::Unauthorized, status, detail};
    case 404:
    case 410:
        return {K::NotFound, status, detail};
    case 412:
        return {K::PreconditionFailed, status, detail};
    default:
        return {K::Refused, status, detail};
    }
}

int portOf(const QUrl& url) {
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}
// Host names compare case-insensitively. A different scheme makes a different server, even on the
// same host and port.
bool sameServer(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           portOf(a) == portOf(b);
}
} // namespace

bool UrlAllowed(const QUrl& url) {
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

std::unique_ptr<DavTransport> MakeNetworkTransport(const QString& user, const QString& password) {
    return std::make_unique<NetworkTransport>(user, password);
}

NetworkTransport::NetworkTransport(const QString& user, const QString& password, int timeoutMs)
    : m_net(new QNetworkAccessManager), m_timeoutMs(timeoutMs) {
    // The header is built once here and then set on every request, redirects included.
    m_authorization = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
    // Credentials go with each request; a cache or a cookie jar would keep them beyond it.
    m_net->setCookieJar(nullptr);
}

NetworkTransport::~NetworkTransport() {
    delete m_net;
}

void NetworkTransport::send(const DavRequest& request, std::function<void(const DavResponse&)> done) {
    sendHop(request, 0, std::move(done));
}

void NetworkTransport::sendHop(const DavRequest& request, int hops,
                               std::function<void(const DavResponse&)> done) {
    using K = DavError::Kind;
    if (!request.Url.isValid() || request.Url.host().isEmpty()) {
        // Queued on m_net so that done runs later from the event loop, as send promises, and never
        // inside the caller's call.
        QMetaObject::invokeMethod(
            m_net,
            [done] {
                done({0, {}, {}, {}, DavError{K::BadUrl, 0, {}}});
            },
            Qt::QueuedConnection);
        return;
    }
    if (!UrlAllowed(request.Url)) {
        const QString host = request.Url.host();
        QMetaObject::invokeMethod(
            m_net,
            [done, host] {
                done({0, {}, {}, {}, DavError{K::InsecureUrl, 0, host}});
            },
            Qt::QueuedConnection);
        return;
    }
    // Set by the first request and never reset. Every later request and redirect hop is compared
    // with it.
    if (m_origin.isEmpty())
        m_origin = request.Url;
    if (!sameServer(m_origin, request.Url)) {
        // User info and query are removed from the URL before it is put into the error text and
        // handed back.
        const QUrl elsewhere = request.Url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        QMetaObject::invokeMethod(
            m_net,
            [done, elsewhere] {
                done({0,
                      {},
                      {},
                      {},
                      DavError{K::Refused, 0, QStringLiteral("another server: ") + elsewhere.toString(),
                               elsewhere}});
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest r(request.Url);
    // Redirects are followed by hand, so each hop passes the checks above before the credentials
    // are sent.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Qt ends a transfer that moves no data for this long. The reply then fails with
    // OperationCanceledError, which errorOf reports as a Timeout.
    r.setTransferTimeout(m_timeoutMs);
    r.setRawHeader("Authorization", m_authorization);
    r.setRawHeader("User-Agent", "Devuzud Irir");
    // These are set after the defaults, so a request's own header replaces a default of the same
    // name.
    for (const auto& [name, value] : request.Headers)
        r.setRawHeader(name, value);
    if (!request.Body.isEmpty() && !r.hasRawHeader("Content-Type"))
        r.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    QNetworkReply* reply = m_net->sendCustomRequest(r, request.Method, request.Body);
    // The reply is the connection's context, so this handler goes away with the reply.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxAnswerBytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, m_net, [this, reply, request, hops, done] {
        // Deferred deletion keeps the reply usable until this handler returns.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        // The first request is hop 0, so requests at hops 0 to 4 may redirect: five redirects are
        // followed and a sixth is refused. A 304, or a 3xx without a valid Location, is treated as
        // a plain answer.
        if (status >= 300 && status < 400 && status != 304 && location.isValid()) {
            // A relative Location is resolved against the URL that was just requested.
            const QUrl next = request.Url.resolved(location);
            if (hops >= 5 ||
                (request.Url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https"))) {
                done({status,
                      {},
                      {},
                      request.Url,
                      DavError{K::Refused, status, QStringLiteral("redirect to ") + next.toString()}});
                return;
            }
            // Method, body and headers are kept. The new URL goes through sendHop again, so the
            // same-server and scheme checks also apply to it.
            DavRequest again = request;
            again.Url = next;
            sendHop(again, hops + 1, done);
            return;
        }
        DavResponse out;
        out.Status = status;
        out.Url = request.Url;
        // The body is read only while the reply is still open.
        if (reply->isOpen())
            out.Body = reply->readAll();
        out.ETag = reply->rawHeader("ETag");
        // Only 2xx counts as success, 207 included. Any transport error sets Error even with a 2xx
        // status.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
            out.Error = errorOf(reply, status);
        done(out);
    });
}
