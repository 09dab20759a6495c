#pragma once
// The CalDAV requests a sync needs (RFC 4791, RFC 6578), over a transport: discovery of a user's task
// collections, making one, reading what a collection holds now, and writing objects only when they
// are as last read. Every answer is checked; a malformed one is a BadAnswer, never a crash.
#include "sync/DavMultistatus.h"
#include "sync/DavTransport.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"
#include <QUrl>
#include <vector>

struct DavCollection {
    QUrl Url; // ends with "/"
    QString Name;
};

struct DiscoveredCalendars {
    QUrl Home;                              // where new collections are made
    std::vector<DavCollection> Collections; // those that may hold tasks
    std::optional<DavError> Error;
};

struct FetchedCollection {
    std::vector<RemoteObject> Objects; // every object of the collection as it is now
    QString SyncToken;                 // empty when the server has none
    std::optional<DavError> Error;
};

class CalDavClient {
public:
    explicit CalDavClient(DavTransport& transport) : m_transport(transport) {}

    // From a server address: its CalDAV entry (/.well-known/caldav, or the address itself), the
    // user's principal, the calendar home, and the collections there that take VTODOs.
    void discover(const QUrl& server, std::function<void(DiscoveredCalendars)> done);
    // Makes a collection for tasks under `home`, named `name`; its URL.
    void makeCalendar(const QUrl& home, const QString& name,
                      std::function<void(QUrl, std::optional<DavError>)> done);
    // What the collection holds now. With the token of the last sync only the changes travel (a
    // sync-collection report); objects that did not change are taken from `known`. Without one, or
    // when the server refuses the token, the whole collection is listed (a sync-collection report
    // from scratch, or a PROPFIND on servers without one).
    void fetch(const QUrl& collection, const QString& syncToken, const std::vector<SyncedItem>& known,
               std::function<void(FetchedCollection)> done);
    // Writes an object: only when its ETag is still `ifMatch`, or, with an empty one, only when no
    // object is there yet. The new ETag (empty when the server gives none).
    void put(const QUrl& object, const QByteArray& ical, const QString& ifMatch,
             std::function<void(QString, std::optional<DavError>)> done);
    // Deletes an object only when its ETag is still `ifMatch`.
    void remove(const QUrl& object, const QString& ifMatch,
                std::function<void(std::optional<DavError>)> done);

private:
    using Multistatus = std::function<void(std::optional<DavMultistatus>, std::optional<DavError>)>;
    // Sends a request whose answer is a multistatus document, and reads it.
    void multistatus(const QByteArray& method, const QUrl& url, const QByteArray& depth,
                     const QByteArray& body, Multistatus done);
    void propfind(const QUrl& url, const QByteArray& depth, const QByteArray& props, Multistatus done);
    void findHome(const QUrl& principal, std::function<void(DiscoveredCalendars)> done);
    void listAll(const QUrl& collection, const std::vector<SyncedItem>& known,
                 std::function<void(FetchedCollection)> done);
    void fillData(const QUrl& collection, FetchedCollection result, const std::vector<DavResource>& listed,
                  const std::vector<SyncedItem>& known, std::function<void(FetchedCollection)> done);
    DavTransport& m_transport;
};
