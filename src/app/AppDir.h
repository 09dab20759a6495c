#pragma once
#include <QString>

// The data directory: the executable's own directory, or the user's data location when that one
// cannot be written (an installed copy).
QString ChooseAppDir(const QString& executableDir);
