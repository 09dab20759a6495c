#pragma once
// How WebDAV requests reach a server: the seam between the CalDAV client and the network. The
// network transport below is the one the program uses; tests run it against a real server and
// against a hostile one.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// Why a request or a sync failed, in the terms the user is told.
struct DavError {
    enum class Kind {
        InsecureUrl,        // plain http to a host that is not this machine
        BadUrl,             // no server address at all
        Unauthorized,       // wrong user name or password
        Unreachable,        // no connection (name, refused, dropped)
        Certificate,        // the server's certificate was refused
        Timeout,            // no answer in time
        NotFound,           // the collection (or the server's CalDAV entry) is gone
        Refused,            // the server refused the request (status and reason in Detail)
        PreconditionFailed, // the object changed on the server since it was read (412)
        BadAnswer,          // an answer that is not what the protocol says
    };
    Kind What = Kind::Unreachable;
    int Status = 0;      // the HTTP status, when there was one
    QString Detail;      // the server's reason or what was wrong with its answer; never a password
    QUrl Elsewhere = {}; // a request refused because it led to another server: where it led
};

struct DavRequest {
    QByteArray Method;
    QUrl Url;
    QByteArray Body;
    QList<QPair<QByteArray, QByteArray>> Headers;
};

struct DavResponse {
    int Status = 0;
    QByteArray Body;
    QByteArray ETag;
    QUrl Url; // where the answer came from, after redirects
    std::optional<DavError>
        Error; // set when the request failed (any status outside 2xx, 207 included as success)
};

class DavTransport {
public:
    virtual ~DavTransport() = default;
    // Sends the request; `done` is called once, later, from the event loop.
    virtual void send(const DavRequest& request, std::function<void(const DavResponse&)> done) = 0;
};

// Plain http is allowed only to this machine (a server on the loopback interface).
bool UrlAllowed(const QUrl& url);

// HTTPS (certificates verified, never ignored) or http to a loopback address, with basic
// authentication sent with every request, redirects followed (at most five, never from https to
// http) and a time limit on every request. The credentials belong to the server of the first request
// (the account's address): a redirect or an address in an answer that leads to another server is
// refused, never sent the password.
class NetworkTransport : public DavTransport {
public:
    NetworkTransport(const QString& user, const QString& password, int timeoutMs = 30000);
    ~NetworkTransport() override;
    void send(const DavRequest& request, std::function<void(const DavResponse&)> done) override;

private:
    void sendHop(const DavRequest& request, int hops, std::function<void(const DavResponse&)> done);
    QNetworkAccessManager* m_net;
    QByteArray m_authorization;
    int m_timeoutMs;
    QUrl m_origin; // the account's server: scheme, host and port of the first request
};

// A NetworkTransport; the program makes its connections through this, which loads the network
// library when the first sync needs it.
std::unique_ptr<DavTransport> MakeNetworkTransport(const QString& user, const QString& password);
