#pragma once

#include "database/ibase/ibase_api.h"

#include <vector>

// Descriptor areas (XSQLDA) of a Firebird statement: one for its parameters, one for its
// columns. The driver owns every value buffer and null indicator that initDA allocates; the
// buffers live from one prepare to the next and are reused by every execute and fetch.
namespace KdIBase {

// The memory behind the value buffers of an area whose entries share one block.
using MessageBlock = std::vector<char>;

// A fresh area for one entry; false when memory runs out.
bool createDA(XSQLDA *&area);

// Replaces the area by an empty one for n entries; false when memory runs out.
bool enlargeDA(XSQLDA *&area, int n);

// Allocates the value buffer and null indicator of every used entry. When the client library
// can describe the entries as a message, they share one zeroed block in that message's layout
// (kept in block): the client then finds the values where it would put them itself and moves
// them in place, instead of copying every value through a message of its own on each execute
// and fetch. Otherwise each entry gets buffers of its own and block stays empty.
void initDA(XSQLDA *area, MessageBlock &block);

// Frees the buffers of every used entry (or their shared block) and the area itself.
void releaseDA(XSQLDA *&area, MessageBlock &block);

} // namespace KdIBase
