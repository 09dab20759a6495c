/*
 * Turns a DAV failure into the user's sentence part. Each kind but Refused maps to one
 * language-pack string; Refused falls through to a text built from the other address or from the
 * status and detail.
 */
#include "sync/SyncMessages.h"
#include "localisation/LangIds.h"

QString SyncErrorText(const DavError& error, const LangStrings& lang) {
    using K = DavError::Kind;
    switch (error.What) {
    case K::InsecureUrl:
        return lang(Str::SyncInsecure);
    case K::BadUrl:
        return lang(Str::SyncNoAddress);
    case K::Unauthorized:
        return lang(Str::SyncWrongPassword);
    case K::Unreachable:
        return lang(Str::SyncUnreachable);
    case K::Certificate:
        return lang(Str::SyncCertificate);
    case K::Timeout:
        return lang(Str::SyncTimeout);
    case K::NotFound:
        return lang(Str::SyncCollectionGone);
    case K::PreconditionFailed:
        return lang(Str::SyncChangedMeanwhile);
    case K::BadAnswer:
        return lang(Str::SyncBadAnswer);
    case K::Refused:
        break;
    }
    // When the refusal carries another address, only that address is shown, and the status and
    // detail are dropped.
    if (!error.Elsewhere.isEmpty())
        return lang(Str::SyncOtherServer).arg(error.Elsewhere.toString());
    QString reason = error.Detail;
    // For example, Status 403 with Detail "Forbidden" gives "403 Forbidden"; a status of 0 or less
    // leaves the detail alone, even when it is empty.
    if (error.Status > 0)
        reason = reason.isEmpty() ? QString::number(error.Status)
                                  : QString::number(error.Status) + QLatin1Char(' ') + reason;
    return lang(Str::SyncRefused).arg(reason);
}
