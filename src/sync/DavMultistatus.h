#pragma once
// The WebDAV multistatus answer (RFC 4918), read with the few properties CalDAV discovery and sync
// ask for. Unknown elements are skipped; a text that is not well-formed XML is a failure.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct DavResource {
    QString Href;            // as the server wrote it (a path, percent-encoded)
    int Status = 200;        // a response's own status (404: a member removed, in a sync report)
    QString ETag;            // DAV:getetag
    QByteArray CalendarData; // CALDAV:calendar-data
    QString DisplayName;
    QString PrincipalHref;   // DAV:current-user-principal
    QString HomeHref;        // CALDAV:calendar-home-set
    QString SyncToken;       // DAV:sync-token as a property of a collection
    bool IsCalendar = false; // resourcetype holds CALDAV:calendar
    bool HasComponentSet = false;
    QStringList Components; // CALDAV:supported-calendar-component-set
};

struct DavMultistatus {
    std::vector<DavResource> Resources;
    QString SyncToken; // of a sync-collection report
};

// The answer, or nothing with the reason in `error` when it is not a multistatus document.
std::optional<DavMultistatus> ParseMultistatus(const QByteArray& xml, QString* error);
