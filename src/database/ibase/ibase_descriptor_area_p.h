#pragma once

#include "database/ibase/ibase_api.h"

// Descriptor areas (XSQLDA) of a Firebird statement: one for its parameters, one for its
// columns. The driver owns every value buffer and null indicator that initDA allocates; the
// buffers live from one prepare to the next and are reused by every execute and fetch.
namespace KdIBase {

// A fresh area for one entry; false when memory runs out.
bool createDA(XSQLDA *&area);

// Replaces the area by an empty one for n entries; false when memory runs out.
bool enlargeDA(XSQLDA *&area, int n);

// Allocates the value buffer and, for nullable entries, the null indicator of every used entry.
void initDA(XSQLDA *area);

// Frees the buffers of every used entry and the area itself.
void releaseDA(XSQLDA *&area);

} // namespace KdIBase
