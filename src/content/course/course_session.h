#pragma once

#include "database/database/database.h"

#include <QtCore/QString>

class TTaskResult;

// What the course records need of the program's session, which they cannot see: the
// session implements it and makes itself the current one while it exists. Without a
// session the country is unknown and nothing is refreshed.
class TCourseSession
{
public:
    TCourseSession() = default;
    TCourseSession(const TCourseSession &) = delete;
    TCourseSession &operator=(const TCourseSession &) = delete;
    virtual ~TCourseSession();

    // The ISO country code of the system's locale.
    virtual QString systemIso() const = 0;
    // Reads the entry count (the highest entry number) and the total entry time of the
    // course again from its stored entries, both 0 when it has none; false with the
    // failure in result, the two then unchanged.
    virtual bool reloadCourseExtraFields(TTaskResult &result, int courseNum, int &initialEntryCount,
                                         int &totalEntryTime) = 0;
    // Sends the event with its type to the cloud service over the main connection; false
    // with the failure in result ("No event to record" for a null event, "Cannot record
    // events with this driver" when the main database is not the cloud service).
    virtual bool recordEvent(TTaskResult &result, TDatabase::Event *event) = 0;

    // The session that registered last and still exists, or null.
    static TCourseSession *current();
    // Registers the session (null clears); the session clears itself when destroyed.
    static void setCurrent(TCourseSession *session);
};
