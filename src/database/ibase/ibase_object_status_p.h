#pragma once

#include "database/ibase/ibase_api.h"

#include <firebird/Interface.h>

#include <QtCore/QString>

namespace KdIBase {

// The client library's master interface, from which attachments, statuses and metadata come.
Firebird::IMaster *masterInterface();

// The status of the client's object interface that one owner passes to each of its calls:
// every call clears it first, so it describes the last call only.
class ObjectStatus : public Firebird::CheckStatusWrapper
{
public:
    ObjectStatus();
    ~ObjectStatus();
    ObjectStatus(const ObjectStatus &) = delete;
    ObjectStatus &operator=(const ObjectStatus &) = delete;

    bool failed() const { return (getState() & Firebird::IStatus::STATE_ERRORS) != 0; }

    // The last call's errors followed by its warnings in one status vector of the handle API,
    // cut where that API cuts them, so that messages read the same whichever API reported them.
    void copyTo(StatusVector &vector) const;
    // As interpretStatus: false without an error, otherwise the messages and the first code.
    bool interpret(QString *message, int *code) const;
};

} // namespace KdIBase
