/*
 * Parses a WebDAV multistatus body with a streaming XML reader, one function per level:
 * multistatus, then response, then propstat, then prop. Each level loops on readNextStartElement
 * and skips any element it does not know, so every function leaves the reader on the end of the
 * element it was given. Elements are matched by namespace URI and local name, never by prefix. A
 * reader error anywhere discards the whole answer and reports its reason.
 */
#include "sync/DavMultistatus.h"
#include <QXmlStreamReader>

namespace {
const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

bool is(const QXmlStreamReader& x, const QString& ns, const char* name) {
    return x.namespaceUri() == ns && x.name() == QLatin1String(name);
}

// The status code of an HTTP status line ("HTTP/1.1 404 Not Found").
int statusOf(const QString& line) {
    // "HTTP/1.1  404 Not Found" simplifies and splits into four words, the second of which gives
    // 404. A line of one word, or one whose second word is not a number, gives 0.
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// The text of the first DAV:href inside the current element; the reader ends on the element's end.
QString innerHref(QXmlStreamReader& x) {
    // Only the first href is kept; any later one is skipped. With none the result is empty.
    QString href;
    while (x.readNextStartElement()) {
        if (is(x, kDav, "href") && href.isEmpty())
            href = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else
            x.skipCurrentElement();
    }
    return href;
}

void readProp(QXmlStreamReader& x, DavResource& r) {
    while (x.readNextStartElement()) {
        if (is(x, kDav, "getetag"))
            r.ETag = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (is(x, kCalDav, "calendar-data"))
            r.CalendarData = x.readElementText(QXmlStreamReader::SkipChildElements).toUtf8();
        else if (is(x, kDav, "displayname"))
            r.DisplayName = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (is(x, kDav, "sync-token"))
            r.SyncToken = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (is(x, kDav, "current-user-principal"))
            r.PrincipalHref = innerHref(x);
        else if (is(x, kCalDav, "calendar-home-set"))
            r.HomeHref = innerHref(x);
        else if (is(x, kDav, "resourcetype")) {
            // Each child is skipped after the test, so the loop moves past an empty
            // CALDAV:calendar element as well as any other type.
            while (x.readNextStartElement()) {
                if (is(x, kCalDav, "calendar"))
                    r.IsCalendar = true;
                x.skipCurrentElement();
            }
        } else if (is(x, kCalDav, "supported-calendar-component-set")) {
            // Set even when the set lists no components, so an empty set can be told from a
            // missing one.
            r.HasComponentSet = true;
            while (x.readNextStartElement()) {
                if (is(x, kCalDav, "comp"))
                    r.Components << x.attributes().value(QLatin1String("name")).toString().toUpper();
                x.skipCurrentElement();
            }
        } else
            x.skipCurrentElement();
    }
}

void readResponse(QXmlStreamReader& x, DavResource& r) {
    while (x.readNextStartElement()) {
        if (is(x, kDav, "href"))
            r.Href = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (is(x, kDav, "status"))
            r.Status = statusOf(x.readElementText(QXmlStreamReader::SkipChildElements));
        else if (is(x, kDav, "propstat")) {
            // Properties count only from a propstat whose status is 200.
            DavResource props;
            // A propstat without a status element counts as 200.
            int status = 200;
            while (x.readNextStartElement()) {
                if (is(x, kDav, "prop"))
                    readProp(x, props);
                else if (is(x, kDav, "status"))
                    status = statusOf(x.readElementText(QXmlStreamReader::SkipChildElements));
                else
                    x.skipCurrentElement();
            }
            // The properties replace r, keeping the href and status already read. An href or
            // status that follows the propstat is still written into r afterwards.
            if (status == 200) {
                props.Href = r.Href;
                props.Status = r.Status;
                r = props;
            }
        } else
            x.skipCurrentElement();
    }
}
} // namespace

std::optional<DavMultistatus> ParseMultistatus(const QByteArray& xml, QString* error) {
    QXmlStreamReader x(xml);
    DavMultistatus out;
    // The first element must be DAV:multistatus. When the reader failed before reaching it, its
    // own message is reported instead of the generic one. The error pointer may be null.
    if (!x.readNextStartElement() || !is(x, kDav, "multistatus")) {
        if (error)
            *error = x.hasError() ? x.errorString() : QStringLiteral("not a multistatus answer");
        return std::nullopt;
    }
    while (x.readNextStartElement()) {
        if (is(x, kDav, "response")) {
            DavResource r;
            readResponse(x, r);
            // A response without an href cannot be matched to a resource and is dropped.
            if (!r.Href.isEmpty())
                out.Resources.push_back(std::move(r));
        } else if (is(x, kDav, "sync-token"))
            out.SyncToken = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else
            x.skipCurrentElement();
    }
    // Malformed XML found after some responses were read still fails the whole answer. The message
    // carries the line where reading stopped.
    if (x.hasError()) {
        if (error)
            *error = x.errorString() + QStringLiteral(" at line ") + QString::number(x.lineNumber());
        return std::nullopt;
    }
    return out;
}
