/*
 * Builds a stamp through QFileInfo. The time is kept only to the millisecond and scaled to
 * nanoseconds, and identity stays zero.
 */
#include "platform/FileStamp.h"
#include <QDateTime>
#include <QFileInfo>

FileStamp StampOf(const QString& path) {
    FileStamp st;
    const QFileInfo info(path);
    if (!info.exists())
        return st;
    st.exists = true;
    st.size = info.size();
    st.modified = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return st;
}
