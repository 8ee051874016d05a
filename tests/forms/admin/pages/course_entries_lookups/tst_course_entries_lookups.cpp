// The choice lists of the entries page and the rules by which it reads its panel back, on
// syllabi, courses and entries held in memory.

#include "forms/admin/pages/course_entries_lookups.h"

#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/topics/syllabus.h"

#include <QtTest/QtTest>

namespace entries_lookups_test {

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
using TPlatform = TCourseTypeEnumNS::TCoursePlatform;

// Only BrowserTopic is put in the set of topics the browser runs. CustomTopic is left out of that
// set on purpose, to show that a custom topic is offered without being in it.
constexpr int BuiltInTopic = 34;
constexpr int BrowserTopic = 35;
constexpr int CustomTopic = 1000010;

TLevelPtr makeLevel(int levelNum, int topicNum, bool desktopOnly)
{
    auto level = TLevelPtr::create();
    level->levelNum = levelNum;
    level->topicNum = topicNum;
    level->hasDesktopOnlyQuestions = desktopOnly;
    return level;
}

// Topics in syllabus order: a supplied one, a custom one, one without levels and one the
// browser runs; the first topic has a level the browser cannot run between two it can.
TSyllabusPtr makeSyllabus(int syllabusNum)
{
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = syllabusNum;
    // Gives the topic the syllabus number as well as its place in the list, and appends it, so the
    // order of the calls below is the topic order the tests expect.
    auto addTopic = [&syllabus](int topicNum, QList<TLevelPtr> levels) {
        auto topic = QSharedPointer<TSyllabusTopic>::create();
        topic->syllabusNum = syllabus->syllabusNum;
        topic->topicNum = topicNum;
        topic->levels = levels;
        syllabus->topics.append(topic);
    };
    // The desktop-only level sits in the middle, so the expected 1, 3 shows that it is skipped and
    // that the levels after it are still read.
    addTopic(BuiltInTopic, {makeLevel(1, BuiltInTopic, false), makeLevel(2, BuiltInTopic, true),
                            makeLevel(3, BuiltInTopic, false)});
    // The only level here is desktop-only, so for the browser the topic is still offered while its
    // list of levels is empty.
    addTopic(CustomTopic, {makeLevel(4, CustomTopic, true)});
    // A topic without levels is missing from the expected lists of both data rows.
    addTopic(77, {});
    addTopic(BrowserTopic, {makeLevel(5, BrowserTopic, false)});
    return syllabus;
}

// The name doubles as the sort key, so the names chosen by the caller decide the order the tests
// expect.
TSyllabusPtr listedSyllabus(int syllabusNum, const QString &name, const QStringList &countries, bool deprecated,
                            bool adminHidden)
{
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = syllabusNum;
    syllabus->name.setText(name);
    syllabus->sortKey = name;
    syllabus->countries = countries;
    syllabus->isDeprecated = deprecated;
    syllabus->adminHidden = adminHidden;
    return syllabus;
}

// Sets only the number and the type. Everything else keeps its default, which
// usedSourcesCollectLevelsAndTests relies on for a level drill with no syllabus chosen.
TCourseEntryPtr entryOf(int entryNum, TEntryType type)
{
    auto entry = TCourseEntryPtr::create();
    entry->ENTRY_NUM = entryNum;
    entry->setEntryType(type);
    return entry;
}

// Leaves the countries empty, and a test without countries is offered in the NZ rows; a caller
// that wants a foreign test sets them afterwards.
TCoursePtr testOf(int courseNum, const QString &name, TPlatform platform)
{
    auto test = TCoursePtr::create();
    test->COURSE_NUM = courseNum;
    test->COURSE_TYPE = TCourseTypeEnumNS::TCourseType::ctTest;
    test->COURSE_NAME.setText(name);
    test->TARGET_PLATFORM = platform;
    return test;
}

// Turns levels into their numbers in list order. Comparing the shared pointers themselves would
// compare addresses and give unreadable failures.
QList<int> levelNums(const QList<TLevelPtr> &levels)
{
    QList<int> numbers;
    for (const TLevelPtr &level : levels)
        numbers.append(level->levelNum);
    return numbers;
}

} // namespace entries_lookups_test

using namespace entries_lookups_test;

class TstCourseEntriesLookups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void syllabiFollowTheFilter_data();
    void syllabiFollowTheFilter();
    void usedSourcesCollectLevelsAndTests();
    void topicsAndLevelsForTheBrowser_data();
    void topicsAndLevelsForTheBrowser();
    void testsOffered_data();
    void testsOffered();
    void randomInfoFollowsTheQuestions_data();
    void randomInfoFollowsTheQuestions();
    void figuredFieldsReplaceOnlyWhatDiffers_data();
    void figuredFieldsReplaceOnlyWhatDiffers();
    void displayTextStoresPageNames_data();
    void displayTextStoresPageNames();
};

void TstCourseEntriesLookups::syllabiFollowTheFilter_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QList<int>>("inUse");
    QTest::addColumn<QList<int>>("offered");

    // Numbers below 1000000 are supplied syllabi, which the country and deprecation rules
    // apply to; the school's own syllabus is always offered.
    QTest::newRow("system country") << QStringLiteral("NZ") << QList<int>{} << QList<int>{1000001, 12};
    // An empty country lifts the country rule only: 13 joins the list, while 14 and 15 stay out.
    QTest::newRow("every country") << QString() << QList<int>{} << QList<int>{1000001, 12, 13};
    // Being in use brings back 14 and 15 but has no effect on 13, which no entry uses here.
    QTest::newRow("in use though deprecated and hidden")
        << QStringLiteral("NZ") << QList<int>{14, 15} << QList<int>{1000001, 12, 14, 15};
}

// Syllabi of another country, deprecated or hidden from administration are left out unless
// an entry uses them.
void TstCourseEntriesLookups::syllabiFollowTheFilter()
{
    QFETCH(QString, country);
    QFETCH(QList<int>, inUse);
    QFETCH(QList<int>, offered);

    TSyllabusList syllabi;
    // The school's syllabus is added last and expected first. A plain comparison by character code
    // would put its small "a" after the capitals, so the expected order also covers how the list
    // sorts.
    syllabi << listedSyllabus(12, QStringLiteral("B aural"), {QStringLiteral("NZ")}, false, false)
            << listedSyllabus(13, QStringLiteral("C aural"), {QStringLiteral("AU")}, false, false)
            << listedSyllabus(14, QStringLiteral("D aural"), {QStringLiteral("NZ")}, true, false)
            << listedSyllabus(15, QStringLiteral("E aural"), {QStringLiteral("NZ")}, false, true)
            << listedSyllabus(1000001, QStringLiteral("a school"), {}, false, false);
    const TIntTextList values =
        syllabi.getValuesAllowed(TCourseEntriesLookups::syllabusFilter(country, QSet<int>(inUse.cbegin(), inUse.cend())));
    QCOMPARE(values.values(), offered);
}

// Level drills contribute their syllabus and test entries their test. The other entries carry
// numbers in the same fields that must not be collected.
void TstCourseEntriesLookups::usedSourcesCollectLevelsAndTests()
{
    TCourseEntryList entries;
    TCourseEntryPtr level = entryOf(1, TEntryType::cetDrillLevel);
    level->drill()->SYLLABUS_NUM = 12;
    // Has no syllabus chosen, so it must add nothing: the expected sets hold no entry for its
    // default number.
    TCourseEntryPtr noSyllabus = entryOf(2, TEntryType::cetDrillLevel);
    TCourseEntryPtr library = entryOf(3, TEntryType::cetDrillLibrary);
    // A library drill with a syllabus number, which must be ignored because of its type; the
    // lesson with a test number below plays the same part for tests.
    library->drill()->SYLLABUS_NUM = 99;
    TCourseEntryPtr test = entryOf(4, TEntryType::cetTest);
    test->TEST_NUM = 1000002;
    TCourseEntryPtr lesson = entryOf(5, TEntryType::cetLesson);
    lesson->TEST_NUM = 1000003;
    entries << level << noSyllabus << library << test << lesson;

    // The last two arguments are the syllabus and the test chosen at the moment. No entry uses 20
    // or 1000009, so they can only come from here.
    TCourseEntriesLookups::TUsedSources used = TCourseEntriesLookups::usedSources(entries, 20, 1000009);
    QCOMPARE(used.syllabi, (QSet<int>{12, 20}));
    QCOMPARE(used.tests, (QSet<int>{1000002, 1000009}));

    // Nothing chosen: only what the entries use.
    used = TCourseEntriesLookups::usedSources(entries, 0, 0);
    QCOMPARE(used.syllabi, (QSet<int>{12}));
    QCOMPARE(used.tests, (QSet<int>{1000002}));
}

void TstCourseEntriesLookups::topicsAndLevelsForTheBrowser_data()
{
    QTest::addColumn<bool>("browser");
    QTest::addColumn<QList<int>>("topics");
    QTest::addColumn<QList<int>>("levels");

    QTest::newRow("desktop") << false << QList<int>{BuiltInTopic, CustomTopic, BrowserTopic} << QList<int>{1, 2, 3};
    // Topic 34 drops out because it is supplied and not in the browser set, 1000010 stays because
    // it is custom, and level 2 goes because of its desktop-only questions.
    QTest::newRow("desktop and browser") << true << QList<int>{CustomTopic, BrowserTopic} << QList<int>{1, 3};
}

// A course that also runs in the browser is offered custom topics and the supplied topics the
// browser runs, and no level with questions the browser cannot run.
void TstCourseEntriesLookups::topicsAndLevelsForTheBrowser()
{
    QFETCH(bool, browser);
    QFETCH(QList<int>, topics);
    QFETCH(QList<int>, levels);

    const TSyllabusPtr syllabus = makeSyllabus(12);
    // An empty set stands for no restriction, not for no topics: the desktop row passes one and
    // still expects the supplied topic 34.
    const QSet<int> browserTopics = browser ? QSet<int>{BrowserTopic} : QSet<int>{};
    QCOMPARE(TCourseEntriesLookups::entryTopicNums(syllabus.get(), browserTopics), topics);
    // Asked in the browser row as well, although the topic itself is not offered there, since
    // topicLevels filters levels without looking at the set of browser topics.
    QCOMPARE(levelNums(TCourseEntriesLookups::topicLevels(syllabus.get(), BuiltInTopic, browser)), levels);
    QCOMPARE(levelNums(TCourseEntriesLookups::topicLevels(syllabus.get(), CustomTopic, browser)),
             browser ? QList<int>{} : QList<int>{4});
    // Before a syllabus or a topic is chosen there is a null syllabus or topic number 0, and both
    // must give an empty list.
    QVERIFY(TCourseEntriesLookups::entryTopicNums(nullptr, browserTopics).isEmpty());
    QVERIFY(TCourseEntriesLookups::topicLevels(syllabus.get(), 0, browser).isEmpty());
}

void TstCourseEntriesLookups::testsOffered_data()
{
    QTest::addColumn<int>("coursePlatform");
    QTest::addColumn<QList<int>>("inUse");
    QTest::addColumn<QList<int>>("offered");

    // Sorted by name: "A open" 1000004, "B everywhere" 1000005, "C another country" 7,
    // "D deprecated" 8, "E needs grading" 1000006, "F hidden" 1000007.
    const int desktop = int(TPlatform::Desktop);
    const int any = int(TPlatform::Any);
    QTest::newRow("course") << desktop << QList<int>{} << QList<int>{1000004, 1000005};
    // All four excluded tests are marked as in use, yet 1000006 is still missing from the result
    // because needing grading outweighs use.
    QTest::newRow("in use") << desktop << QList<int>{7, 8, 1000006, 1000007}
                            << QList<int>{1000004, 1000005, 7, 8, 1000007};
    // Use does not outweigh the platform: 8 is in use but made for the desktop, so it is left out
    // together with 1000004, while 7 is for every platform and stays.
    QTest::newRow("course also in the browser") << any << QList<int>{7, 8} << QList<int>{1000005, 7};
}

// Tests hidden from administration, deprecated or of another country are offered only when
// an entry uses them; one that needs grading never; a course that also runs in the browser
// only gets tests made for every platform.
void TstCourseEntriesLookups::testsOffered()
{
    QFETCH(int, coursePlatform);
    QFETCH(QList<int>, inUse);
    QFETCH(QList<int>, offered);

    TCourseList courses;
    // Added in the opposite order of their names, so the expected 1000004, 1000005 shows that the
    // choices are sorted.
    courses << testOf(1000005, QStringLiteral("B everywhere"), TPlatform::Any)
            << testOf(1000004, QStringLiteral("A open"), TPlatform::Desktop);
    TCoursePtr otherCountry = testOf(7, QStringLiteral("C another country"), TPlatform::Any);
    otherCountry->countries = {QStringLiteral("AU")};
    TCoursePtr deprecated = testOf(8, QStringLiteral("D deprecated"), TPlatform::Desktop);
    deprecated->IS_DEPRECATED = true;
    // Nothing on the test itself says that it needs grading; that comes from the set with 1000006
    // passed to testChoices.
    TCoursePtr grading = testOf(1000006, QStringLiteral("E needs grading"), TPlatform::Any);
    TCoursePtr hidden = testOf(1000007, QStringLiteral("F hidden"), TPlatform::Desktop);
    hidden->ADMIN_HIDDEN = true;
    // Appears in no expected list: a browser-only test suits neither a desktop course nor one that
    // runs everywhere.
    TCoursePtr browserOnly = testOf(1000008, QStringLiteral("G browser"), TPlatform::Browser);
    // The course being edited is in the list too and is not set up as a test, so it must not turn
    // up among its own choices.
    auto course = TCoursePtr::create();
    course->COURSE_NUM = 1000001;
    course->TARGET_PLATFORM = TPlatform(coursePlatform);
    courses << otherCountry << deprecated << grading << hidden << browserOnly << course;

    const TIntTextList choices = TCourseEntriesLookups::testChoices(
        courses, *course, QStringLiteral("NZ"), QSet<int>(inUse.cbegin(), inUse.cend()), {1000006}, false);
    QCOMPARE(choices.values(), offered);
}

// In the rows, questions is the number asked per run and count the number of questions in the
// drill's library list. Comparing the two decides the text, unless a thread tag is present.
void TstCourseEntriesLookups::randomInfoFollowsTheQuestions_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("threading");
    QTest::addColumn<bool>("boxVisible");
    // -1: the box keeps its state.
    QTest::addColumn<int>("boxChecked");
    QTest::addColumn<bool>("textVisible");
    QTest::addColumn<QString>("text");

    const QString withoutDuplicates = QStringLiteral("Library questions will be selected randomly without duplicates.");
    const QString withDuplicates = QStringLiteral("Library questions will be selected randomly, possibly with duplicates.");
    const QString threads = QStringLiteral("Library questions will be selected randomly based on threads.");
    const int normal = TCourseEntryDrill::LeaveOthers;
    const int fixed = TCourseEntryDrill::TakeAllFixed;
    QTest::newRow("fewer per run") << 3 << 5 << QString() << normal << false << 1 << true << withoutDuplicates;
    QTest::newRow("more per run") << 5 << 3 << QString() << normal << false << 1 << true << withDuplicates;
    // With 3 asked out of 3 the order is a real choice, so this is the one row where the box is
    // shown and its state left alone.
    QTest::newRow("as many") << 3 << 3 << QString() << normal << true << -1 << false << QString();
    // A single question has no order to choose, so the box is hidden and cleared and no text is
    // shown.
    QTest::newRow("one of one") << 1 << 1 << QString() << normal << false << 0 << false << QString();
    // With an empty library the text is visible but blank, which differs from the hidden text of
    // the two rows above.
    QTest::newRow("no questions") << 1 << 0 << QString() << normal << false << 1 << true << QString();
    // The numbers are those of the "as many" row; the tag alone hides the box, checks it and
    // brings up the thread text.
    QTest::newRow("threads") << 3 << 3 << QStringLiteral("a") << normal << false << 1 << true << threads;
    // The fixed threading action clears the box, yet the text stays the one about threads, and
    // neither wording about duplicates is used although 3 is less than 5.
    QTest::newRow("fixed thread in set order")
        << 3 << 5 << QStringLiteral("a") << fixed << false << 0 << false << threads;
}

void TstCourseEntriesLookups::randomInfoFollowsTheQuestions()
{
    QFETCH(int, questions);
    QFETCH(int, count);
    QFETCH(QString, tag);
    QFETCH(int, threading);
    QFETCH(bool, boxVisible);
    QFETCH(int, boxChecked);
    QFETCH(bool, textVisible);
    QFETCH(QString, text);

    TCourseEntryDrill drill;
    drill.QUESTIONS = questions;
    drill.THREADING_ACTION = TCourseEntryDrill::ThreadingAction(threading);
    // Only the last question gets the tag, so one tagged question anywhere must be enough. With a
    // count of 0 nothing is appended.
    for (int index = 0; index < count; ++index)
        drill.contentQuestions.append({100 + index, index == count - 1 ? tag : QString()});

    const TCourseEntriesLookups::TRandomInfo info = TCourseEntriesLookups::libraryRandomInfo(drill);
    QCOMPARE(info.boxVisible, boxVisible);
    // Checked before the value is read: QCOMPARE returns from the test on failure, so the optional
    // is not dereferenced while empty.
    QCOMPARE(info.boxChecked.has_value(), boxChecked >= 0);
    if (boxChecked >= 0)
        QCOMPARE(*info.boxChecked, boxChecked == 1);
    QCOMPARE(info.textVisible, textVisible);
    // Hidden text has no meaning for the user, so its content is not pinned down.
    if (textVisible)
        QCOMPARE(info.text, text);
}

void TstCourseEntriesLookups::figuredFieldsReplaceOnlyWhatDiffers_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<int>("expected");

    // Bits above the five packed fields. Each field takes four bits, the first one lowest, so 5,
    // 0, 3, 1, 2 is packed as 0x21305.
    const int high = 0x7 << 20;
    QTest::newRow("unchanged keeps the high bits") << (high | 0x21305) << QList<int>{5, 0, 3, 1, 2} << (high | 0x21305);
    // Only the first field changes, from 5 to 6, but the result has lost the high bits: once a
    // field differs, the value is built anew from the fields alone.
    QTest::newRow("palette") << (high | 0x21305) << QList<int>{6, 0, 3, 1, 2} << 0x21306;
    // The last field lands in the fifth hexadecimal digit: 2 becomes 0x20000, added to the 5
    // already there.
    QTest::newRow("pivot") << 0x00005 << QList<int>{5, 0, 0, 0, 2} << 0x20005;
    QTest::newRow("every field") << high << QList<int>{1, 2, 3, 1, 2} << 0x21321;
    // 0x13 does not fit in four bits and is cut to 3, giving 0x35; uncut it would spill into the
    // next field.
    QTest::newRow("masked to four bits") << 0x5 << QList<int>{5, 0x13, 0, 0, 0} << 0x35;
}

void TstCourseEntriesLookups::figuredFieldsReplaceOnlyWhatDiffers()
{
    QFETCH(int, stored);
    QFETCH(QList<int>, fields);
    QFETCH(int, expected);

    TCourseEntriesLookups::TFiguredFields values{};
    // The copy does no bounds check, so a data row must not list more fields than the array holds.
    // Shorter rows would leave the rest at zero.
    std::copy(fields.cbegin(), fields.cend(), values.begin());
    QCOMPARE(TCourseEntriesLookups::figuredChordsValue(stored, values), expected);
    // Reading the fields of a value gives them back.
    const TCourseEntriesLookups::TFiguredFields back = TCourseEntriesLookups::figuredFields(expected);
    // For the first row this holds only because matching fields leave the stored value whole, high
    // bits included; packing the fields again would lose them.
    QCOMPARE(TCourseEntriesLookups::figuredChordsValue(expected, back), expected);
}

void TstCourseEntriesLookups::displayTextStoresPageNames_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("expected");

    const QString html = QStringLiteral("<p>body</p>");
    // Mixed case, a digit and an underscore are accepted, and the name is kept as typed, not
    // turned to lower case.
    QTest::newRow("page name") << QStringLiteral("Intro_2.HTML") << QStringLiteral("Intro_2.HTML");
    // Blanks and the line end around the name are removed before it is judged, and the trimmed
    // name is what gets stored.
    QTest::newRow("surrounding blanks") << QStringLiteral("  intro.htm\n") << QStringLiteral("intro.htm");
    QTest::newRow("blank in the name") << QStringLiteral("my intro.html") << html;
    // The whole text has to be a page name; one that merely occurs in a sentence leaves the
    // formatted text in place.
    QTest::newRow("longer text") << QStringLiteral("See intro.html first") << html;
    QTest::newRow("other extension") << QStringLiteral("intro.txt") << html;
}

void TstCourseEntriesLookups::displayTextStoresPageNames()
{
    QFETCH(QString, plain);
    QFETCH(QString, expected);

    // The second argument is the formatted version of the same text, returned unchanged whenever
    // the plain text is not a page name.
    QCOMPARE(TCourseEntriesLookups::displayDescValue(plain, QStringLiteral("<p>body</p>")), expected);
}

// Runs without a GUI application object, so code tested here must not create widgets.
QTEST_GUILESS_MAIN(TstCourseEntriesLookups)
#include "tst_course_entries_lookups.moc"
