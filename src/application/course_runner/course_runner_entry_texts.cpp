/*
 * Builds the texts and page addresses by which an entry is shown. Titles and kind texts go through
 * TDuration::expandTags, which has to be told whether to use American or British rhythm terms; the
 * default variants take that from the syllabus, or from the content settings when there is none.
 * Syllabus, topic, level, lesson and testRunner may be null, and the texts then fall back or leave
 * that part out.
 */
#include "application/course_runner/course_runner_entry.h"

#include "application/course_runner/test_runner.h"
#include "application/i18n/i18n_system.h"
#include "content/content_settings.h"
#include "content/music/duration.h"
#include "content/topics/topic_level.h"
#include "core/text/html_helpers.h"

using TCourseTypeEnumNS::TCourseEntryType;

namespace {

int syllabusTerminology(const TSyllabus &syllabus)
{
    return syllabus.drillOptions.isRhythmUS() ? TDuration::American : TDuration::British;
}

int settingsTerminology()
{
    return TContentSettings::instance().rhythmNaming();
}

} // namespace

bool TCourseRunnerEntry::isLessonReady() const
{
    // finishEntry searches backward with this for a lesson to review, so a lesson entry without
    // its lesson object is passed over.
    return courseEntry->ENTRY_TYPE == TCourseEntryType::cetLesson && lesson;
}

QString TCourseRunnerEntry::entryKindText(int terminology) const
{
    QString text = courseEntry->ENTRY_TITLE.text();
    // A type without a case below keeps ENTRY_TITLE as its text.
    if (courseEntry->needsAutoTitle()) {
        switch (courseEntry->ENTRY_TYPE) {
        case TCourseEntryType::cetDrillLevel:
            text = topic ? topic->name.trimmed() : tr("Unknown Topic");
            // Overrides the caller's terminology, so an automatic topic title uses the terms of
            // its own syllabus whatever was passed in.
            if (syllabus)
                terminology = syllabusTerminology(*syllabus);
            break;
        case TCourseEntryType::cetLesson:
            text = lesson ? lesson->name.text() : tr("Lesson");
            break;
        case TCourseEntryType::cetTest:
            text = testRunner && testRunner->course && !testRunner->course->COURSE_NAME.isEmpty()
                ? testRunner->course->COURSE_NAME.text()
                : tr("Test");
            break;
        case TCourseEntryType::cetDisplay:
            text = tr("Text");
            break;
        case TCourseEntryType::cetDrillLibrary:
            text = tr("Library");
            break;
        }
    }
    return TDuration::expandTags(text, terminology);
}

QString TCourseRunnerEntry::entryKindTextDefault() const
{
    return entryKindText(syllabus ? syllabusTerminology(*syllabus) : settingsTerminology());
}

QString TCourseRunnerEntry::entryTitle() const
{
    if (courseEntry->ENTRY_TYPE != TCourseEntryType::cetDrillLevel)
        return {};
    QString title = syllabus ? syllabus->name.text() : QString();
    if (topic)
        title += QStringLiteral(" - ") + topic->name.trimmed();
    if (level)
        title += QStringLiteral(" - ") + level->levelName;
    return TDuration::expandTags(title, syllabus ? syllabusTerminology(*syllabus) : settingsTerminology());
}

QString TCourseRunnerEntry::navigatorText(int terminology) const
{
    // The navigator draws HTML; a title typed with markup shows as typed.
    QString text = plainTextToHtml(entryKindText(terminology));
    if (courseEntry->ENTRY_TYPE == TCourseEntryType::cetTest && testRunner && testRunner->entryCount > 0) {
        // Added after the escaping, so the break and the spaces stay markup. arg() fills the
        // lowest-numbered marker present, which is why %2 works without a %1.
        text += QStringLiteral("<br>") + tr("Entries %1").arg(testRunner->entryCount)
            + QStringLiteral("&nbsp;&nbsp;&nbsp;") + tr("Questions %2").arg(testRunner->drillEntryCounters().drillQ);
    }
    return text;
}

QString TCourseRunnerEntry::entryPageUrl() const
{
    // The folder names are appended without a leading slash, so the base has to end with one. An
    // empty result means the entry has no page.
    const QString base = Ti18nSystem::instance()->lessonsUrl();
    switch (courseEntry->ENTRY_TYPE) {
    case TCourseEntryType::cetLesson:
        if (lesson && !lesson->fileName.isEmpty())
            return base + QStringLiteral("html/") + lesson->fileName;
        return {};
    case TCourseEntryType::cetDisplay:
        if (courseEntry->hasHtmlPage())
            return base + QStringLiteral("html-display/") + courseEntry->DISPLAY_DESC;
        return {};
    default:
        return {};
    }
}
