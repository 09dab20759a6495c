#pragma once
#include <QString>

// The data directory: the executable's own directory, or the user's data location when that one
// cannot be written (an installed copy).
QString ChooseAppDir(const QString& executableDir);
// The folder of the running executable, found without a QCoreApplication (the single-instance test
// runs before there is a display connection).
QString ExecutableDir(const char* argv0);
