#include "base/RestoreMarker.h"
#include "base/TextFile.h"

void WriteRestoreMarker(const QString& markerPath) {
    // Created only where nothing stands, a link included: a marker that waits is left as it is, and a
    // link planted at the name is never written through.
    CreateNewFile(markerPath, TextFileBytes({QStringLiteral("LACrestoreAR$")}));
}
