#pragma once
#include <QString>

// The file that installing puts beside the executable. An installed copy keeps its data in the user's
// data location whoever runs it: its folder belongs to the package, even when root could write there.
inline constexpr const char* InstalledCopyMarker = "devuzud-irir.installed";

// The data directory: the executable's own directory (a copy run from the build tree or unpacked into
// a folder of the user's), or the user's data location for an installed copy (the marker beside the
// executable) and whenever the executable's folder cannot be written.
QString ChooseAppDir(const QString& executableDir);
// The folder of the running executable, found without a QCoreApplication (the single-instance test
// runs before there is a display connection).
QString ExecutableDir(const char* argv0);
