/*
 * Holds the current session in an atomic pointer that does not own it.
 */
#include "content/course/course_session.h"

#include <atomic>

namespace {

std::atomic<TCourseSession *> sCurrent{nullptr};

} // namespace

TCourseSession::~TCourseSession()
{
    // The exchange clears the pointer only while it still names this session, so a session
    // registered later stays current.
    TCourseSession *self = this;
    sCurrent.compare_exchange_strong(self, nullptr);
}

TCourseSession *TCourseSession::current()
{
    return sCurrent.load();
}

void TCourseSession::setCurrent(TCourseSession *session)
{
    sCurrent.store(session);
}
