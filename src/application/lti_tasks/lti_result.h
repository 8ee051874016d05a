#pragma once

#include <QtCore/QString>

#include <cstdint>

class TCourse;

// The result of a course or test that an LMS launched, as the "lti_result" document the
// cloud service passes on to the LMS. It names the resource link and the user and, for a
// course or a test, the attempt; a lessons course, or a result without a running course,
// names no attempt.
class TLtiResult
{
public:
    // course and attemptNum are those of the running course or test; course may be null
    // when nothing runs. The course must outlive the record.
    TLtiResult(int32_t userNum, const QString &resourceLinkId, const TCourse *course, int32_t attemptNum);

    QString toXml() const;

    QString resourceLinkId;
    int32_t userNum = 0;

private:
    const TCourse *mCourse = nullptr;
    int32_t mAttemptNum = 0;
};
