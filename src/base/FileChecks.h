#pragma once
// Whether something stands at a path, asked without side effects.
#include <QString>

// A regular file (or a link to one) that can be opened for reading; never blocks.
bool FileExists(const QString& path);
// Anything at all stands at the path: a file, a folder, a FIFO, a link (even one that leads nowhere).
bool EntryExists(const QString& path);
