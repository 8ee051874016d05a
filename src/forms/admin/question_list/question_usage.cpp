/*
 * Turns the bare numbers of a question usage record into readable names, and a named record into
 * text for the clipboard. nameQuestionUsage has to run first: it looks up levels, topics and
 * courses in the session's lists and sorts each list by the names found. Whatever can't be found
 * is named "Unknown" and stays in the list, so no use is lost. questionUsageCsv and the usage
 * dialog then take the records in the order they find them.
 */
#include "forms/admin/question_list/question_usage.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_entry.h"
#include "content/topics/level.h"
#include "content/topics/registered_topic.h"
#include "content/topics/syllabus.h"
#include "core/text/csv.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <tuple>

namespace {

// These are free functions without a tr() of their own, so they borrow the page's translation
// context. If no translation is found, the source text itself comes back.
QString pageText(const char *text)
{
    return QCoreApplication::translate("TAdminContentQuestionListPage", text);
}

// Only 1 and 2 have a name here; any other number, such as 0, gives "Unknown".
QString programName(int appNum)
{
    return appNum == 1 || appNum == 2 ? TProgramSettings::appNameFor(appNum) : pageText("Unknown");
}

// Texts compare by their UTF-16 code units, as operator< of QString does.
void nameEntries(const TAppSession &session, QList<TNamedQuestionUsage::EntryUse> &entries)
{
    const QSharedPointer<TCourseList> courses = session.courses();
    for (TNamedQuestionUsage::EntryUse &entry : entries) {
        const TCoursePtr course = courses ? courses->findCourse(entry.courseNum) : TCoursePtr();
        if (!course) {
            // Without its course an entry also loses its stored title, while its entry number
            // stays. appNum keeps its earlier value and still takes part in the sort.
            entry.programName = entry.courseName = entry.entryTitle = pageText("Unknown");
            continue;
        }
        entry.courseName = course->COURSE_NAME.text();
        entry.appNum = course->APP_NUM;
        entry.programName = programName(entry.appNum);
        if (course->TRANSLATE)
            entry.entryTitle = TCourseEntry::translateEntryTitle(entry.entryTitle);
    }
    // Sorts after naming, because the course name and the translated title are keys. Program 1
    // with course B, program 2 with course A and program 1 with course A come out as 1 A, 1 B, 2
    // A.
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return std::tie(a.appNum, a.courseName, a.entryNum, a.entryTitle)
            < std::tie(b.appNum, b.courseName, b.entryNum, b.entryTitle);
    });
}

} // namespace

void nameQuestionUsage(const TAppSession &session, TNamedQuestionUsage &usage)
{
    const QSharedPointer<TSyllabusList> syllabi = session.syllabi();
    const QSharedPointer<TTopicManager> topics = session.topicManager();
    for (TNamedQuestionUsage::LevelUse &use : usage.levels) {
        // The level leads to the other two through its syllabus and topic numbers, so a missing
        // level makes all of them unknown. A level whose topic alone is missing still keeps its
        // own name and its syllabus.
        const TLevelPtr level = syllabi ? syllabi->findLevel(use.levelNum) : TLevelPtr();
        const TSyllabusPtr syllabus = level && syllabi ? syllabi->findSyllabus(level->syllabusNum) : TSyllabusPtr();
        const TRegisteredTopicPtr topic = level && topics ? topics->findRegisteredTopic(level->topicNum)
                                                          : TRegisteredTopicPtr();
        use.levelName = level ? level->name.text() : pageText("Unknown");
        use.levelSeq = level ? level->levelSeqNum : 0;
        use.syllabusName = syllabus ? syllabus->name.text() : pageText("Unknown");
        if (topic) {
            use.topicName = topic->name.text().trimmed();
            use.appNum = topic->applicationNum();
            use.programName = programName(use.appNum);
        } else {
            use.topicName = use.programName = pageText("Unknown");
        }
    }
    // Within a topic, levels go by sequence number and not by name, so a level named "10" does not
    // come before "2" when its sequence number is higher.
    std::sort(usage.levels.begin(), usage.levels.end(), [](const auto &a, const auto &b) {
        return std::tie(a.syllabusName, a.appNum, a.topicName, a.levelSeq)
            < std::tie(b.syllabusName, b.appNum, b.topicName, b.levelSeq);
    });
    nameEntries(session, usage.tests);
    nameEntries(session, usage.courses);
}

// Builds three sections, each with a title line, a header line and one line per use, parted by an
// empty line. A section without uses still has its title and headers, so the layout stays the same
// for every question.
QString questionUsageCsv(const TNamedQuestionUsage &usage)
{
    const QChar lineFeed = QLatin1Char('\n');
    QString text = pageText("Syllabus") + lineFeed;
    text += csvLine({pageText("Syllabus"), pageText("Program"), pageText("Topic"), pageText("Level")}) + lineFeed;
    for (const TNamedQuestionUsage::LevelUse &level : usage.levels)
        text += csvLine({level.syllabusName, level.programName, level.topicName, level.levelName}) + lineFeed;
    text += lineFeed + pageText("Tests") + lineFeed;
    text += csvLine({pageText("Program"), pageText("Test"), pageText("Entry"), pageText("Title"), pageText("Plays")})
        + lineFeed;
    for (const TNamedQuestionUsage::EntryUse &entry : usage.tests)
        text += csvLine({entry.programName, entry.courseName, QString::number(entry.entryNum), entry.entryTitle,
                         QString::number(entry.plays)})
            + lineFeed;
    text += lineFeed + pageText("Courses") + lineFeed;
    text += csvLine({pageText("Program"), pageText("Course"), pageText("Entry"), pageText("Title")}) + lineFeed;
    for (const TNamedQuestionUsage::EntryUse &entry : usage.courses)
        text += csvLine({entry.programName, entry.courseName, QString::number(entry.entryNum), entry.entryTitle})
            + lineFeed;
    return text;
}
