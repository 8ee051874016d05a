#pragma once

#include "database/ibase/ibase_api.h"

#include <firebird/Interface.h>

#include <vector>

// Descriptor areas (XSQLDA) of a Firebird statement: one for its parameters, one for its
// columns. They describe each value the way the rest of the driver reads and writes it, while
// the values themselves live in one block per area laid out as the statement's message, which
// the client library reads and writes in place on every execute and fetch. The block lives from
// one prepare to the next.
namespace KdIBase {

// The memory behind the value buffers of an area: one message of the statement.
using MessageBlock = std::vector<char>;

// Replaces the area by one that describes every entry of the metadata, as the client library
// describes a statement's parameters or columns in an area. False when the metadata cannot be
// read (the error is in status) or memory runs out (status is clear).
bool describeDA(XSQLDA *&area, Firebird::IMessageMetadata *metadata, Firebird::CheckStatusWrapper *status);

// Points each entry's value and null indicator at its place in one zeroed block laid out as
// the metadata's message (kept in block). An entry of a type the driver cannot read or write
// gets no buffer. False when the metadata cannot be read (the error is in status).
bool initDA(XSQLDA *area, Firebird::IMessageMetadata *metadata, MessageBlock &block,
            Firebird::CheckStatusWrapper *status);

// Frees the area and its block.
void releaseDA(XSQLDA *&area, MessageBlock &block);

} // namespace KdIBase
