#pragma once
#include "base/Failure.h"
#include <QString>

// Makes a rename, creation or deletion in a data folder last; the failure names the folder and the
// system's reason, as every save reports it.
MaybeFailure FlushFolder(const QString& folder);
