#pragma once
// settings.ini: an INI file read and written with the semantics of the Windows profile-string
// routines. Sections and keys match without regard to case; a new key goes to the end of its
// section, a new section to the end of the file; an absent value removes the key; every other byte
// of the file is kept. The file is parsed once and read again only when it changed on disk (its size,
// time or identity), so hand edits made while the program runs are seen.
#include "base/Failure.h"
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class SettingsFile {
public:
    explicit SettingsFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // The value, or "" when the key, its section or the file is absent.
    QString ReadSetting(const QString& section, const QString& key) const;
    // Writes (or, with no value, removes) a key. The file is on disk, flushed, before this returns.
    // False when it could not be written; the caller decides whether that matters.
    bool WriteSetting(const QString& section, const QString& key, const std::optional<QString>& value) {
        return !Write(section, key, value);
    }
    // WriteSetting, telling why a write failed. The file is replaced as a whole through a temporary
    // file, so a failed write (a full disk, a read-only folder) leaves it exactly as it was.
    MaybeFailure Write(const QString& section, const QString& key, const std::optional<QString>& value);
    // Several keys of one section in one replacement of the file: on disk, either all of them have
    // their new values or none has.
    using KeyValue = std::pair<QString, std::optional<QString>>;
    MaybeFailure WriteKeys(const QString& section, const QList<KeyValue>& values);
    // Keys of several sections in one replacement of the file, applied in their order.
    struct SectionKeyValue {
        QString Section;
        QString Key;
        std::optional<QString> Value;
    };
    MaybeFailure WriteAll(const QList<SectionKeyValue>& values);

private:
    QString m_path;
    // The file as last read or written, with what identified it on disk then.
    struct Cache;
    mutable std::shared_ptr<Cache> m_cache;
};
