/*
 * Talks CalDAV to a server through m_transport, and every result comes back through a callback
 * rather than a return value. discover goes from a server address to the principal, then to its
 * calendar home, then to the collections there that take VTODO; makeCalendar creates such a
 * collection. fetch reads a collection's changes with a sync-collection report, falls back to a
 * full PROPFIND listing, and hands the member list to fillData. fillData reuses the text of known
 * objects whose ETag is unchanged and downloads the rest in calendar-multiget chunks. put and
 * remove write single objects under ETag preconditions.
 */
#include "sync/CalDavClient.h"
#include <QHash>
#include <memory>

namespace {
const QByteArray kXmlHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// Every request body declares the prefixes d (DAV) and c (CalDAV) through this attribute string,
// so prop names below are written with those prefixes.
const QByteArray kNamespaces = " xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"";
// Objects asked for in one calendar-multiget report.
constexpr size_t MultigetChunk = 500;

DavError badAnswer(const QString& what) {
    return {DavError::Kind::BadAnswer, 0, what};
}

// Collections need a trailing slash so that relative hrefs resolve inside them: "a.ics" against
// /cal/tasks gives /cal/a.ics, against /cal/tasks/ gives /cal/tasks/a.ics.
QUrl withSlash(QUrl url) {
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

// A member of a collection that is a calendar object (not the collection itself, not a folder).
bool isObject(const QUrl& collection, const DavResource& r) {
    // A depth-1 listing includes the collection itself, recognised by resolving to the same path;
    // an href ending in '/' is a sub-collection.
    return collection.resolved(QUrl(r.Href)).path() != collection.path() &&
           !r.Href.endsWith(QLatin1Char('/'));
}

// A status that says the server does not do what was asked (rather than that something failed).
bool notSupported(const DavError& e) {
    // discover and fetch treat these kinds as a reason to try another way instead of reporting the
    // error.
    return e.What == DavError::Kind::Refused || e.What == DavError::Kind::NotFound ||
           e.What == DavError::Kind::BadAnswer;
}
} // namespace

// Exactly one of the two optionals reaches done: a transport error unchanged, or a parsed
// multistatus; a body that does not parse becomes a BadAnswer carrying the parser's reason.
void CalDavClient::multistatus(const QByteArray& method, const QUrl& url, const QByteArray& depth,
                               const QByteArray& body, Multistatus done) {
    DavRequest r{method, url, body, {}};
    if (!depth.isEmpty())
        r.Headers.append(QPair<QByteArray, QByteArray>("Depth", depth));
    m_transport.send(r, [done](const DavResponse& a) {
        if (a.Error)
            return done(std::nullopt, a.Error);
        QString why;
        std::optional<DavMultistatus> m = ParseMultistatus(a.Body, &why);
        if (!m)
            return done(std::nullopt, badAnswer(why));
        done(std::move(m), std::nullopt);
    });
}

// Wraps the given prop elements in a propfind request; depth "0" asks about the URL alone, "1"
// about it and its members.
void CalDavClient::propfind(const QUrl& url, const QByteArray& depth, const QByteArray& props,
                            Multistatus done) {
    multistatus("PROPFIND", url, depth,
                kXmlHead + "<d:propfind" + kNamespaces + "><d:prop>" + props + "</d:prop></d:propfind>",
                std::move(done));
}

// The well-known entry is tried first and the given address second; whichever answers is then
// resolved to a principal and its home.
void CalDavClient::discover(const QUrl& server, std::function<void(DiscoveredCalendars)> done) {
    const QByteArray props = "<d:current-user-principal/><c:calendar-home-set/>";
    const QUrl wellKnown = server.resolved(QUrl(QStringLiteral("/.well-known/caldav")));
    auto fromEntry = [this, done](const QUrl& entry, const DavMultistatus& m) {
        for (const DavResource& r : m.Resources) {
            // The first resource naming either a home set or a principal decides; a home set wins
            // over a principal in the same resource.
            if (!r.HomeHref.isEmpty()) // the entry is the principal itself
                return findHome(entry.resolved(QUrl(r.Href)), done);
            if (!r.PrincipalHref.isEmpty())
                return findHome(entry.resolved(QUrl(r.PrincipalHref)), done);
        }
        done({{}, {}, badAnswer(QStringLiteral("no current-user-principal"))});
    };
    propfind(wellKnown, "0", props, [=, this](std::optional<DavMultistatus> m, std::optional<DavError> e) {
        if (m)
            return fromEntry(wellKnown, *m);
        // A real failure, such as a network error, ends discovery; only a not-supported answer
        // goes on to the address itself.
        if (e && !notSupported(*e))
            return done({{}, {}, e});
        // No well-known entry: the address given may be the CalDAV root or the principal itself.
        propfind(server, "0", props, [=](std::optional<DavMultistatus> m2, std::optional<DavError> e2) {
            // A well-known entry on another server says more than the address's own failure: the
            // user is offered that address.
            if (!m2)
                return done({{}, {}, e && !e->Elsewhere.isEmpty() ? e : e2});
            fromEntry(server, *m2);
        });
    });
}

// Two requests in order: the principal's calendar-home-set, then a depth-1 listing of that home.
void CalDavClient::findHome(const QUrl& principal, std::function<void(DiscoveredCalendars)> done) {
    propfind(principal, "0", "<c:calendar-home-set/>",
             [=, this](std::optional<DavMultistatus> m, std::optional<DavError> e) {
                 if (!m)
                     return done({{}, {}, e});
                 QString home;
                 // The loop keeps overwriting, so if several resources name a home the last one is
                 // used.
                 for (const DavResource& r : m->Resources)
                     if (!r.HomeHref.isEmpty())
                         home = r.HomeHref;
                 if (home.isEmpty())
                     return done({{}, {}, badAnswer(QStringLiteral("no calendar-home-set"))});
                 const QUrl homeUrl = withSlash(principal.resolved(QUrl(home)));
                 propfind(homeUrl, "1",
                          "<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/>",
                          [=](std::optional<DavMultistatus> list, std::optional<DavError> e2) {
                              if (!list)
                                  return done({homeUrl, {}, e2});
                              DiscoveredCalendars out{homeUrl, {}, std::nullopt};
                              for (const DavResource& r : list->Resources) {
                                  // A calendar without a component set takes every kind (RFC 4791).
                                  if (!r.IsCalendar ||
                                      (r.HasComponentSet && !r.Components.contains(QLatin1String("VTODO"))))
                                      continue;
                                  const QUrl url = withSlash(homeUrl.resolved(QUrl(r.Href)));
                                  // Without a display name the last path segment is used: for
                                  // /dav/home/work/ the trailing slash leaves an empty last
                                  // section, so section -2 gives "work".
                                  out.Collections.push_back({url, r.DisplayName.isEmpty()
                                                                      ? url.path().section('/', -2, -2)
                                                                      : r.DisplayName});
                              }
                              done(out);
                          });
             });
}

void CalDavClient::makeCalendar(const QUrl& home, const QString& name,
                                std::function<void(QUrl, std::optional<DavError>)> done) {
    // The path segment keeps only lower-case ASCII letters and digits, at most 40, or "tasks" if
    // none remain, then a dash and the current milliseconds in base 36; "Home Work" gives
    // homework-<time>/.
    QString segment;
    for (const QChar c : name.toLower())
        if (c.isLetterOrNumber() && c.unicode() < 128)
            segment += c;
    const QUrl url = withSlash(home).resolved(
        QUrl((segment.isEmpty() ? QStringLiteral("tasks") : segment.left(40)) + QLatin1Char('-') +
             QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + QLatin1Char('/')));
    // The display name is escaped for XML, and the new collection is limited to VTODO components.
    const QByteArray body = kXmlHead + "<c:mkcalendar" + kNamespaces + "><d:set><d:prop><d:displayname>" +
                            name.toHtmlEscaped().toUtf8() +
                            "</d:displayname><c:supported-calendar-component-set><c:comp name=\"VTODO\"/>"
                            "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>";
    // On failure done gets an empty URL with the error.
    m_transport.send({"MKCALENDAR", url, body, {}},
                     [url, done](const DavResponse& a) { done(a.Error ? QUrl() : url, a.Error); });
}

void CalDavClient::fetch(const QUrl& collection, const QString& syncToken,
                         const std::vector<SyncedItem>& known, std::function<void(FetchedCollection)> done) {
    // An empty token asks for every member and a fresh token; a non-empty one asks only for the
    // changes since it.
    const QByteArray body = kXmlHead + "<d:sync-collection" + kNamespaces + "><d:sync-token>" +
                            syncToken.toHtmlEscaped().toUtf8() +
                            "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
                            "</d:sync-collection>";
    multistatus("REPORT", collection, {}, body,
                [=, this](std::optional<DavMultistatus> m, std::optional<DavError> e) {
                    if (!m) {
                        // A token the server no longer knows, or no sync reports at all: list everything.
                        if (e && notSupported(*e) && !syncToken.isEmpty())
                            return fetch(collection, QString(), {}, done);
                        if (e && notSupported(*e))
                            return listAll(collection, known, done);
                        return done({{}, {}, e});
                    }
                    // The new token travels with the result; listAll results carry none.
                    FetchedCollection out{{}, m->SyncToken, std::nullopt};
                    std::vector<DavResource> listed;
                    if (syncToken.isEmpty()) {
                        listed = std::move(m->Resources);
                    } else {
                        // The changes since the token over what was known: removed members go,
                        // changed ones are read again.
                        QHash<QString, size_t> changed;
                        QSet<QString> removed;
                        for (DavResource& r : m->Resources) {
                            // In a sync report a 404 member is a removal, any other status a
                            // change.
                            if (r.Status == 404)
                                removed.insert(r.Href);
                            else
                                changed.insert(r.Href, 0);
                        }
                        // Known items untouched since the token are listed again with their stored
                        // ETag, so fillData reuses their text without a download.
                        for (const SyncedItem& i : known)
                            if (!removed.contains(i.Href) && !changed.contains(i.Href))
                                listed.push_back({i.Href, 200, i.ETag, {}, {}, {}, {}, {}, false, false, {}});
                        for (DavResource& r : m->Resources)
                            if (r.Status != 404)
                                listed.push_back(std::move(r));
                    }
                    fillData(collection, std::move(out), listed, known, done);
                });
}

void CalDavClient::listAll(const QUrl& collection, const std::vector<SyncedItem>& known,
                           std::function<void(FetchedCollection)> done) {
    propfind(collection, "1", "<d:getetag/><d:resourcetype/>",
             [=, this](std::optional<DavMultistatus> m, std::optional<DavError> e) {
                 if (!m)
                     return done({{}, {}, e});
                 // The result starts empty, so it carries no sync token.
                 fillData(collection, {}, m->Resources, known, done);
             });
}

void CalDavClient::fillData(const QUrl& collection, FetchedCollection result,
                            const std::vector<DavResource>& listed, const std::vector<SyncedItem>& known,
                            std::function<void(FetchedCollection)> done) {
    // byHref points into known and is used only during this call, before any request is sent.
    QHash<QString, const SyncedItem*> byHref;
    for (const SyncedItem& i : known)
        byHref.insert(i.Href, &i);
    auto wanted = std::make_shared<QStringList>();
    for (const DavResource& r : listed) {
        if (!isObject(collection, r) || r.Status == 404)
            continue;
        const SyncedItem* k = byHref.value(r.Href);
        // Text is reused only when the server gave an ETag and it matches the stored one; a
        // missing ETag forces a download.
        if (k && !r.ETag.isEmpty() && k->ETag == r.ETag)
            result.Objects.push_back({r.Href, r.ETag, k->ICal}); // unchanged: its text is known
        else
            *wanted << r.Href;
    }
    if (wanted->isEmpty())
        return done(std::move(result));
    // The changed objects, a chunk at a time.
    auto state = std::make_shared<FetchedCollection>(std::move(result));
    auto next = std::make_shared<std::function<void(qsizetype)>>();
    *next = [=, this](qsizetype from) {
        if (from >= wanted->size()) {
            done(std::move(*state));
            *next = nullptr; // breaks the cycle of the function holding itself
            return;
        }
        QByteArray body = kXmlHead + "<c:calendar-multiget" + kNamespaces +
                          "><d:prop><d:getetag/><c:calendar-data/></d:prop>";
        // Chunks of MultigetChunk hrefs: 1201 wanted objects go out as 0–500, 500–1000 and
        // 1000–1201, and the fourth call finishes.
        const qsizetype to = std::min(wanted->size(), from + qsizetype(MultigetChunk));
        for (qsizetype i = from; i < to; ++i)
            body += "<d:href>" + wanted->at(i).toHtmlEscaped().toUtf8() + "</d:href>";
        body += "</c:calendar-multiget>";
        multistatus("REPORT", collection, "1", body,
                    [=](std::optional<DavMultistatus> m, std::optional<DavError> e) {
                        if (!m) {
                            // A failed chunk reports only the error; objects gathered so far are
                            // dropped.
                            done({{}, {}, e});
                            *next = nullptr;
                            return;
                        }
                        // A member gone since the listing, or one returned without calendar data,
                        // is left out of the result.
                        for (DavResource& r : m->Resources)
                            if (r.Status != 404 && !r.CalendarData.isEmpty())
                                state->Objects.push_back({r.Href, r.ETag, std::move(r.CalendarData)});
                        (*next)(to);
                    });
    };
    (*next)(0);
}

void CalDavClient::put(const QUrl& object, const QByteArray& ical, const QString& ifMatch,
                       std::function<void(QString, std::optional<DavError>)> done) {
    // An empty ifMatch sends If-None-Match: *, so the PUT only creates; otherwise If-Match lets it
    // overwrite only the version with that ETag. done receives the response's ETag, which may be
    // empty.
    DavRequest r{"PUT", object, ical, {{"Content-Type", "text/calendar; charset=utf-8"}}};
    if (ifMatch.isEmpty())
        r.Headers.append(QPair<QByteArray, QByteArray>("If-None-Match", "*"));
    else
        r.Headers.append(QPair<QByteArray, QByteArray>("If-Match", ifMatch.toUtf8()));
    m_transport.send(r, [done](const DavResponse& a) { done(QString::fromUtf8(a.ETag), a.Error); });
}

void CalDavClient::remove(const QUrl& object, const QString& ifMatch,
                          std::function<void(std::optional<DavError>)> done) {
    // The DELETE applies only if the object still has this ETag.
    DavRequest r{"DELETE", object, {}, {{"If-Match", ifMatch.toUtf8()}}};
    m_transport.send(r, [done](const DavResponse& a) {
        // Already gone is as good as deleted.
        done(a.Error && a.Error->What == DavError::Kind::NotFound ? std::nullopt : a.Error);
    });
}
