/*
 * Writes a one-line marker file, but only when none exists yet.
 */
#include "app/SingleInstance.h"
#include "app/TextFile.h"

void WriteRestoreMarker(const QString& markerPath) {
    if (!FileExists(markerPath))
        WriteTextLines(markerPath, {QStringLiteral("LACrestoreAR$")});
}
