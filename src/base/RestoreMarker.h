#pragma once
#include <QString>

// What a second instance does: leaves the restore marker for the running one, unless one waits.
void WriteRestoreMarker(const QString& markerPath);
