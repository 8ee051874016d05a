/*
 * Builds the XML text that tells the program what a launch opens, and checks the typed text that
 * goes into it. parseAttempts and isResourceLinkId come first: they turn bad input away with a
 * reason, while the three launch functions take their arguments as they are and test nothing. Each
 * launch goes through launchDocument and differs from the others in the attributes of the root and
 * in whether attempts follow. Nothing is kept between calls.
 */
#include "cloud_peer_launch_data.h"

#include <QtCore/QStringList>
#include <QtCore/QXmlStreamWriter>

namespace TCloudPeerLaunchData {

namespace {

// The writer escapes quotes, ampersands and angle brackets in the values, so callers pass plain
// text. No XML declaration is written, and an empty attempts list leaves a root element with
// attributes alone.
QString launchDocument(const QList<std::pair<QString, QString>> &attributes, const QList<Attempt> &attempts)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("lti"));
    // Attributes belong to the start tag just written, so all of them must go out before the first
    // grade_exam opens.
    for (const auto &[name, value] : attributes)
        writer.writeAttribute(name, value);
    for (const Attempt &attempt : attempts) {
        writer.writeStartElement(QStringLiteral("grade_exam"));
        writer.writeAttribute(QStringLiteral("test_num"), QString::number(attempt.testNum));
        writer.writeAttribute(QStringLiteral("user_num"), QString::number(attempt.userNum));
        writer.writeAttribute(QStringLiteral("course_user_num"), QString::number(attempt.courseUserNum));
        writer.writeAttribute(QStringLiteral("course_attempt_num"), QString::number(attempt.courseAttemptNum));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return text;
}

} // namespace

// "3:7:12:1, 4:7:12:2" gives two attempts, the second with testNum 4 and courseAttemptNum 2. Empty
// items are skipped, so a trailing comma does no harm. On failure error must point to a string, as
// it is written without a test.
std::optional<QList<Attempt>> parseAttempts(const QString &text, QString *error)
{
    QList<Attempt> attempts;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList fields = item.trimmed().split(QLatin1Char(':'));
        int numbers[4] = {};
        bool valid = fields.size() == 4;
        // The loop ends at the first bad field. Zero, negative numbers and numbers beyond the
        // range of int all count as bad.
        for (qsizetype index = 0; valid && index < 4; ++index) {
            numbers[index] = fields[index].toInt(&valid);
            valid = valid && numbers[index] > 0;
        }
        if (!valid) {
            *error = QStringLiteral("an attempt is test:user:course user:attempt, not \"%1\"").arg(item.left(64));
            return std::nullopt;
        }
        attempts.append(Attempt{numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    // Reached with an empty text or with commas alone, where the loop had no item to refuse.
    if (attempts.isEmpty()) {
        *error = QStringLiteral("no attempts given");
        return std::nullopt;
    }
    return attempts;
}

bool isResourceLinkId(const QString &text, QString *error)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text.at(at).unicode();
        // A character beyond U+FFFF is two units in a QString. Both are stepped over together, or
        // the check below would refuse each half as a lone surrogate.
        const bool pair = QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
        if (pair) {
            ++at;
            continue;
        }
        // XML carries no other control character, no lone surrogate and neither U+FFFE nor U+FFFF.
        if (unit < 0x20 || QChar::isSurrogate(unit) || unit >= 0xFFFE) {
            *error = QStringLiteral("a resource link id is one line of text, without control characters");
            return false;
        }
    }
    return true;
}

QString taskLaunch(const QString &resourceLinkId)
{
    return launchDocument({{QStringLiteral("resource_link_id"), resourceLinkId},
                           {QStringLiteral("resource_link_title"), resourceLinkId},
                           {QStringLiteral("context_title"), QStringLiteral("Demo course")},
                           {QStringLiteral("custom_lms_name"), QStringLiteral("Local platform")},
                           {QStringLiteral("custom_lms_type_name"), QStringLiteral("LMS")},
                           {QStringLiteral("custom_lms_has_tasks"), QStringLiteral("1")},
                           {QStringLiteral("custom_resource_global"), QStringLiteral("0")},
                           {QStringLiteral("custom_resource_task"), QStringLiteral("1")}},
                          {});
}

QString gradingLaunch(const QList<Attempt> &attempts, bool viewOnly)
{
    return launchDocument({{QStringLiteral("custom_resource_global"), QStringLiteral("0")},
                           {QStringLiteral("custom_resource_grading"), QStringLiteral("1")},
                           {QStringLiteral("custom_grading_view_only"), viewOnly ? QStringLiteral("1") : QStringLiteral("0")}},
                          attempts);
}

QString viewLaunch(const QList<Attempt> &attempts)
{
    return launchDocument({{QStringLiteral("custom_resource_global"), QStringLiteral("0")},
                           {QStringLiteral("custom_resource_task_view"), QStringLiteral("1")}},
                          attempts);
}

} // namespace TCloudPeerLaunchData
