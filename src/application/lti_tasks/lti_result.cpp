/*
 * Turns the outcome of a launched course or test into a small XML text. The constructor only
 * stores what it is given; toXml reads the type and number from the course at the moment it is
 * called, so the pointer must still be valid then.
 */
#include "application/lti_tasks/lti_result.h"

#include "content/course/records/course.h"

#include <QtCore/QXmlStreamWriter>

TLtiResult::TLtiResult(int32_t userNum, const QString &resourceLinkId, const TCourse *course, int32_t attemptNum)
    : resourceLinkId(resourceLinkId)
    , userNum(userNum)
    , mCourse(course)
    , mAttemptNum(attemptNum)
{
}

QString TLtiResult::toXml() const
{
    using TCourseTypeEnumNS::TCourseType;

    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(false);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("lti_result"));
    writer.writeAttribute(QStringLiteral("resource_link_id"), resourceLinkId);
    writer.writeAttribute(QStringLiteral("user_num"), QString::number(userNum));
    // The attributes go to whichever element was opened last, so each block writes its own
    // straight after its empty element. Attempt 3 of test 12 gives a test_result with attempt_num
    // 3 and test_num 12.
    if (mCourse && mCourse->COURSE_TYPE == TCourseType::ctTest) {
        writer.writeEmptyElement(QStringLiteral("test_result"));
        writer.writeAttribute(QStringLiteral("attempt_num"), QString::number(mAttemptNum));
        writer.writeAttribute(QStringLiteral("test_num"), QString::number(mCourse->COURSE_NUM));
    } else if (mCourse && mCourse->COURSE_TYPE == TCourseType::ctCourse) {
        writer.writeEmptyElement(QStringLiteral("course_result"));
        writer.writeAttribute(QStringLiteral("attempt_num"), QString::number(mAttemptNum));
        writer.writeAttribute(QStringLiteral("course_num"), QString::number(mCourse->COURSE_NUM));
    }
    // Closing the document would add a line break; the element ends it.
    writer.writeEndElement();
    return text;
}
