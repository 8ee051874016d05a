#pragma once

#include <QtCore/QDir>

// The derived-data cache's directory, "DerivedDataCache" under the program's cache folder;
// created on the first call and kept for the rest of the run. GUI thread only.
QDir derivedDataCacheDir();
