#include "base/RestoreMarker.h"
#include "base/TextFile.h"

void WriteRestoreMarker(const QString& markerPath) {
    if (!FileExists(markerPath))
        WriteTextLines(markerPath, {QStringLiteral("LACrestoreAR$")});
}
