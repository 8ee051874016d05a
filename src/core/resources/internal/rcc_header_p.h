#pragma once

#include <QtCore/QtGlobal>

// Qt reads resource data handed over as a bare pointer without knowing its length, so a
// truncated or foreign file would be read past its end. This checks what Qt itself checks
// for resource files it opens by name: the magic, a known format version, and section
// offsets inside the data. It does not validate the sections.
bool isResourceDataPlausible(const uchar *data, qint64 size);
