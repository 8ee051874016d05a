/*
 * Stateless helpers that work out choice lists and translate between stored values and what the
 * panel shows. Sets of the kind usedSources gathers serve as exceptions to the syllabus and test
 * filters, so that a source an entry already refers to is not lost from its list merely because it
 * is now hidden or deprecated. figuredFields and figuredChordsValue are a pair that unpacks and
 * repacks the same bit layout.
 */
#include "forms/admin/pages/course_entries_lookups.h"

#include "content/course/records/course.h"
#include "content/course/records/course_filter.h"
#include "content/course/records/course_list.h"
#include "content/topics/syllabus.h"
#include "core/record_numbers.h"

namespace {

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
using TPlatform = TCourseTypeEnumNS::TCoursePlatform;

// These belong together: 5 fields of 4 bits make 20 bits, which is what FieldsMask covers. A
// change of the count also needs the size of TFiguredFields changed.
constexpr int FieldCount = 5;
constexpr int FieldBits = 4;
constexpr int FieldMask = 0xF;
constexpr int FieldsMask = 0xFFFFF;

} // namespace

TSyllabusList::Filter TCourseEntriesLookups::syllabusFilter(const QString &country, const QSet<int> &syllabiInUse)
{
    TSyllabusList::Filter filter;
    filter.excludeAdminHidden = true;
    filter.excludeDeprecated = true;
    filter.country = country;
    filter.checkTranslation = true;
    filter.includeNums = syllabiInUse;
    return filter;
}

// The entries must not be null, as each is dereferenced unchecked. A level drill entry without a
// drill record adds nothing, and numbers below 1 are ignored throughout.
TCourseEntriesLookups::TUsedSources TCourseEntriesLookups::usedSources(const TCourseEntryList &entries,
                                                                       int chosenSyllabusNum, int chosenTestNum)
{
    TUsedSources used;
    if (chosenSyllabusNum >= 1)
        used.syllabi.insert(chosenSyllabusNum);
    if (chosenTestNum > 0)
        used.tests.insert(chosenTestNum);
    for (const TCourseEntryPtr &entry : entries) {
        const TCourseEntryDrillPtr drill = entry->drill();
        if (entry->ENTRY_TYPE == TEntryType::cetDrillLevel && drill) {
            if (drill->SYLLABUS_NUM >= 1)
                used.syllabi.insert(drill->SYLLABUS_NUM);
        } else if (entry->ENTRY_TYPE == TEntryType::cetTest && entry->TEST_NUM > 0) {
            used.tests.insert(entry->TEST_NUM);
        }
    }
    return used;
}

QList<int> TCourseEntriesLookups::entryTopicNums(const TSyllabus *syllabus, const QSet<int> &browserTopics)
{
    if (!syllabus)
        return {};
    QList<int> topicNums = syllabus->topicNums({});
    // An empty set means no restriction, not that no topic is allowed. With a set, only built-in
    // topics are checked against it; other topics stay whatever it holds.
    if (!browserTopics.isEmpty())
        topicNums.removeIf([&browserTopics](int topicNum) {
            return isBuiltInNum(topicNum) && !browserTopics.contains(topicNum);
        });
    return topicNums;
}

QList<TLevelPtr> TCourseEntriesLookups::topicLevels(const TSyllabus *syllabus, int topicNum, bool browserOnly)
{
    // A missing syllabus, a topic number of 0 or below and a topic the syllabus lacks all give an
    // empty list, so callers need no checks of their own.
    if (!syllabus || topicNum <= 0)
        return {};
    const QSharedPointer<TSyllabusTopic> topic = syllabus->findTopic(topicNum);
    if (!topic)
        return {};
    QList<TLevelPtr> levels;
    for (const TLevelPtr &level : std::as_const(topic->levels)) {
        // Deleted levels are left out in both modes; desktop-only questions matter only when
        // browserOnly is set.
        if (level->deletedFlag() || (browserOnly && level->hasDesktopOnlyQuestions))
            continue;
        levels.append(level);
    }
    return levels;
}

TIntTextList TCourseEntriesLookups::testChoices(const TCourseList &courses, const TCourse &course,
                                                const QString &country, const QSet<int> &testsInUse,
                                                const QSet<int> &needGrading, bool checkTranslation)
{
    TCourseFilter filter;
    filter.showCourses = false;
    filter.showTests = true;
    filter.showLessons = false;
    filter.hideBrowserOnly = true;
    filter.hideAdminHidden = true;
    filter.hideDeprecated = true;
    filter.country = country;
    prepareCourseFilter(filter);

    TIntTextList choices;
    for (const TCoursePtr &test : courses) {
        // Checked apart from the filter, because a number in testsInUse gets past the filter
        // below.
        if (test->COURSE_TYPE != TCourseTypeEnumNS::TCourseType::ctTest)
            continue;
        // Being in use overrides the filter alone. The platform, translation and grading checks
        // that follow still drop such a test.
        if (!test->matchesFilter(filter) && !testsInUse.contains(test->COURSE_NUM))
            continue;
        // One-sided: a course for any platform takes only tests for any platform, while a course
        // bound to one platform is not restricted here.
        if (course.TARGET_PLATFORM == TPlatform::Any && test->TARGET_PLATFORM != TPlatform::Any)
            continue;
        if (checkTranslation && test->missingTranslation())
            continue;
        if (needGrading.contains(test->COURSE_NUM))
            continue;
        choices.add(test->COURSE_NUM, test->groupedName());
    }
    choices.sortByText();
    return choices;
}

// Threads are looked at first and override the counts. Otherwise the number of questions to ask is
// compared with the number chosen from the library: equal numbers offer the box, unequal ones hide
// it, tick it and show a text instead.
TCourseEntriesLookups::TRandomInfo TCourseEntriesLookups::libraryRandomInfo(const TCourseEntryDrill &drill)
{
    TRandomInfo info;
    const qsizetype count = drill.contentQuestions.size();
    const int questions = drill.QUESTIONS;
    const bool threaded = std::any_of(drill.contentQuestions.cbegin(), drill.contentQuestions.cend(),
                                      [](const TCourseEntryDrill::ContentQuestion &question) {
                                          return !question.threadTag.isEmpty();
                                      });
    if (threaded) {
        // With TakeAllFixed the box is unticked and the text, though filled in, stays hidden.
        const bool random = drill.THREADING_ACTION != TCourseEntryDrill::TakeAllFixed;
        info.boxChecked = random;
        info.textVisible = random;
        info.text = tr("Library questions will be selected randomly based on threads.");
        return info;
    }
    // A single question has no order to randomise, so both box and text stay hidden.
    if (questions == 1 && count == 1) {
        info.boxChecked = false;
        return info;
    }
    info.boxVisible = count == questions;
    info.textVisible = count != questions;
    // With 5 chosen and 5 asked, boxChecked stays unset and the teacher's own tick survives.
    if (count == questions)
        return info;
    info.boxChecked = true;
    // With 10 chosen, asking 3 gives the text without duplicates and asking 12 the one with
    // possible duplicates. With none chosen the text is empty.
    if (count == 0)
        info.text.clear();
    else if (questions < count)
        info.text = tr("Library questions will be selected randomly without duplicates.");
    else
        info.text = tr("Library questions will be selected randomly, possibly with duplicates.");
    return info;
}

// Field 0 comes from the lowest bits: 0x321 gives 1, 2, 3, 0, 0. Bits from 20 up are not
// represented in the result.
TCourseEntriesLookups::TFiguredFields TCourseEntriesLookups::figuredFields(int stored)
{
    TFiguredFields fields{};
    for (int field = 0; field < FieldCount; ++field)
        fields[field] = (stored >> (field * FieldBits)) & FieldMask;
    return fields;
}

int TCourseEntriesLookups::figuredChordsValue(int stored, const TFiguredFields &fields)
{
    int value = stored;
    bool changed = false;
    for (int field = 0; field < FieldCount; ++field) {
        const int shift = field * FieldBits;
        const int wanted = fields[field] & FieldMask;
        // Fields that already match are skipped so that changed stays false and a value nobody
        // edited is returned with its upper bits intact.
        if (((stored >> shift) & FieldMask) == wanted)
            continue;
        value = (value & ~(FieldMask << shift)) | (wanted << shift);
        changed = true;
    }
    // For stored 0x100321 and fields 1, 5, 3, 0, 0 the loop makes 0x100351 and the mask leaves
    // 0x351. With fields 1, 2, 3, 0, 0 the result is 0x100321 as before.
    return changed ? (value & FieldsMask) : stored;
}

QString TCourseEntriesLookups::displayDescValue(const QString &plainText, const QString &bodyHtml)
{
    // Trimmed first, so blanks or line breaks around a page name do not turn it into body text.
    // The HTML is returned as given.
    const QString page = TCourseEntry::htmlPageName(plainText.trimmed());
    return page.isEmpty() ? bodyHtml : page;
}
