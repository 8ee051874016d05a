/*
 * Wraps an object-interface status and flattens it into the status vector that interpretStatus
 * reads. Errors and then warnings pass through copyArguments, which cuts only between arguments,
 * so a shortened vector still parses. Each wrapper holds its own status, obtained from one shared
 * master interface.
 */
#include "database/ibase/ibase_object_status_p.h"

#include "database/ibase/ibase_status_p.h"

namespace KdIBase {

namespace {

// The entries of one argument of a status vector: a counted string has its length besides.
unsigned argumentLength(ISC_STATUS type)
{
    return type == isc_arg_cstring ? 3 : 2;
}

unsigned vectorLength(const ISC_STATUS *from)
{
    unsigned length = 0;
    // Stepping by whole arguments keeps a zero value, as in {isc_arg_gds, 0, isc_arg_end}, from
    // being taken for the end marker.
    while (from[length] != isc_arg_end)
        length += argumentLength(from[length]);
    return length;
}

// Copies whole arguments while they fit into space entries with the end marker; the number
// of entries copied, without the end marker.
unsigned copyArguments(ISC_STATUS *to, unsigned space, const ISC_STATUS *from)
{
    const unsigned length = vectorLength(from);
    unsigned copied = 0;
    for (unsigned i = 0; i < length;) {
        i += argumentLength(from[i]);
        // One entry stays free for the end marker: with space 5 and two-entry arguments, 2 and 4
        // pass, 6 stops, and the marker lands at index 4.
        if (i > space - 1)
            break;
        copied = i;
    }
    for (unsigned i = 0; i < copied; ++i)
        to[i] = from[i];
    to[copied] = isc_arg_end;
    return copied;
}

} // namespace

Firebird::IMaster *masterInterface()
{
    static Firebird::IMaster *const master = Firebird::fb_get_master_interface();
    return master;
}

ObjectStatus::ObjectStatus()
    : Firebird::CheckStatusWrapper(masterInterface()->getStatus())
{
}

ObjectStatus::~ObjectStatus()
{
    dispose();
}

void ObjectStatus::copyTo(StatusVector &vector) const
{
    const unsigned state = getState();
    unsigned space = StatusVectorLength;
    ISC_STATUS *to = vector;
    unsigned copied = 0;
    if (state & Firebird::IStatus::STATE_ERRORS) {
        copied = copyArguments(to, space, getErrors());
        to += copied;
        space -= copied;
    }
    if (state & Firebird::IStatus::STATE_WARNINGS) {
        // Without errors, a zero error code goes first, so that the warnings do not stand in the
        // error's place.
        if (copied == 0) {
            to[0] = isc_arg_gds;
            to[1] = 0;
            to += 2;
            space -= 2;
            copied = 2;
        }
        copied += copyArguments(to, space, getWarnings());
    }
    if (copied == 0) {
        vector[0] = isc_arg_gds;
        vector[1] = 0;
        vector[2] = isc_arg_end;
    }
}

bool ObjectStatus::interpret(QString *message, int *code) const
{
    // Warnings alone also return false, leaving message and code untouched.
    if (!failed())
        return false;
    StatusVector vector = {};
    copyTo(vector);
    return interpretStatus(vector, message, code);
}

} // namespace KdIBase
