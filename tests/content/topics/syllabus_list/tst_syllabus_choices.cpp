/*
 * Tests which syllabi a filter offers, in which order and under which names. The lists are built
 * in memory from short table entries by makeList, and the database supplies nothing but the
 * application's languages. The results also depend on process-wide state: the application number,
 * the current language and the collator of the thread. initTestCase sets up the collator and the
 * languages once, and init puts the number and the language back before each test row.
 */
#include "application/i18n/i18n_system.h"
#include "content/library/question_library_settings.h"
#include "content/topics/syllabus_list.h"
#include "core/int_text_list.h"
#include "core/resources/search_paths.h"
#include "core/text/thread_collator.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// The tables below fill this struct by position, so the order of the fields is part of their
// meaning. Swapping two of the flags would still compile and quietly change what the entries say.
struct TTestSyllabus
{
    int num = 0;
    QString name;
    QString sortKey;
    QStringList countries;
    bool hidden = false;
    bool deprecated = false;
    bool adminHidden = false;
    bool translate = false;
};

// Supplied 10 to 14, custom from 1000000; sort keys that a plain comparison would put in
// another order than the collator ("Äpfel" after "Zebra", "beta" after "Gamma").
TSyllabusList makeList(const QList<TTestSyllabus> &syllabi)
{
    TSyllabusList list;
    for (const TTestSyllabus &entry : syllabi) {
        auto syllabus = QSharedPointer<TSyllabus>::create();
        syllabus->syllabusNum = entry.num;
        // Has to come before the name, because isTranslatable looks at the number and this flag.
        // Entry 1000003 gets a translated name through it, while 1000002 keeps its own.
        syllabus->translate = entry.translate;
        syllabus->name.setSource(entry.name, syllabus->isTranslatable());
        syllabus->sortKey = entry.sortKey;
        syllabus->countries = entry.countries;
        syllabus->hidden = entry.hidden;
        syllabus->isDeprecated = entry.deprecated;
        syllabus->adminHidden = entry.adminHidden;
        list.append(syllabus);
    }
    return list;
}

// The entries stand in ascending number, which filtersAndSorts relies on. 1000000 is hidden and
// deprecated and still expected in the usual form, since these two flags hold back supplied
// syllabi only; adminHidden holds back custom ones too, as 1000001 shows.
const QList<TTestSyllabus> standardSyllabi{
    {10, QStringLiteral("Theory"), QStringLiteral("Zebra"), {QStringLiteral("GB"), QStringLiteral("US")}},
    {11, QStringLiteral("Hidden"), QStringLiteral("Gamma"), {QStringLiteral("GB")}, true},
    {12, QStringLiteral("Deprecated"), QStringLiteral("Äpfel"), {QStringLiteral("US")}, false, true},
    {13, QStringLiteral("Admin hidden"), QStringLiteral("delta"), {QStringLiteral("GB")}, false, false, true},
    {14, QStringLiteral("Nowhere"), QStringLiteral("beta"), {}},
    {1000000, QStringLiteral("School"), QStringLiteral("Apfel"), {}, true, true},
    {1000001, QStringLiteral("School hidden"), QStringLiteral("Mango"), {}, false, false, true}};

// Keeps the order of the choices, so a comparison with the result tests the sorting as well as the
// selection.
QList<int> values(const TIntTextList &list)
{
    QList<int> nums;
    for (const TIntText &entry : list)
        nums.append(entry.value);
    return nums;
}

} // namespace

class TstSyllabusChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void filtersAndSorts_data();
    void filtersAndSorts();
    void equalSortKeysIgnoringCase();
    void emptyList();
    void translationCheck_data();
    void translationCheck();

private:
    // Stands outside the private slots, as QTest would otherwise run it as a test.
    void switchLanguage(const QString &code);

    TPackagedTestDatabase mDatabases;
    QSqlDatabase mLanguages;
};

void TstSyllabusChoices::initTestCase()
{
    // "i18n:" is the folder beside this test, where its build put the German catalogue.
    setupSearchPaths();
    // The collation of a language, where the test machine's own locale may be C.
    threadCollator() = QCollator(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(mDatabases.isValid());
    // The second row ties German to application 2, the number that readAppLanguages is given
    // below.
    mLanguages = mDatabases.open({QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('de_DE', 'German')"),
                                  QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (2, 'de_DE')")});
    QVERIFY(mLanguages.isOpen());
    TTaskResult result;
    QVERIFY2(Ti18nSystem::instance()->readAppLanguages(result, mLanguages, 2), qPrintable(result.fullMessage()));
}

// Deletes the single instance while the application object still exists, which is no longer so
// once main has returned.
void TstSyllabusChoices::cleanupTestCase()
{
    Ti18nSystem::deleteInstance();
}

// QTest calls this before every data row too. Without it the application number of one row of
// filtersAndSorts, or the German of translationCheck, would carry over into the next.
void TstSyllabusChoices::init()
{
    TQuestionLibrarySettings::current().appNum = 2;
    switchLanguage(QStringLiteral("en_US"));
}

// An expected message that fails to appear makes the test fail, so the warning is announced for
// the other languages alone. A failed QVERIFY in here returns from this helper, not from the
// calling test.
void TstSyllabusChoices::switchLanguage(const QString &code)
{
    // The language the texts are written in needs no catalogue: no warning.
    if (code != QLatin1String("en_US"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to load")));
    QVERIFY(Ti18nSystem::instance()->changeLanguage(code, true, QStringLiteral("Zentoria")));
}

// Content type 0 takes both kinds, 1 the supplied and 2 the custom syllabi. An empty country or an
// empty list of numbers sets no condition.
void TstSyllabusChoices::filtersAndSorts_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("contentType");
    QTest::addColumn<bool>("excludeAdminHidden");
    QTest::addColumn<bool>("excludeDeprecated");
    QTest::addColumn<QList<int>>("includeNums");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QList<int>>("expected");

    const QList<int> none;
    // Sorted by key with the collator, case ignored: Apfel, Äpfel, beta, delta, Gamma,
    // Mango, Zebra.
    QTest::newRow("usual form") << 2 << 0 << true << true << none << QString() << QList<int>{1000000, 14, 10};
    // Brings back 12, 13 and 1000001. 11 stays out, because its hidden flag is not governed by
    // either of the two switches.
    QTest::newRow("keeping admin-hidden and deprecated")
        << 2 << 0 << false << false << none << QString() << QList<int>{1000000, 12, 14, 13, 1000001, 10};
    // Compared with the usual form 11 is added, while the deprecated 12 and the admin-hidden 13
    // remain excluded.
    QTest::newRow("administration application shows hidden")
        << 0 << 0 << true << true << none << QString() << QList<int>{1000000, 14, 11, 10};
    QTest::newRow("all-topics build shows hidden") << 3 << 0 << true << true << none << QString()
                                                   << QList<int>{1000000, 14, 11, 10};
    QTest::newRow("supplied only") << 2 << 1 << false << false << none << QString() << QList<int>{12, 14, 13, 10};
    QTest::newRow("custom only") << 2 << 2 << false << false << none << QString() << QList<int>{1000000, 1000001};
    // 13 has only GB and 14 has no country at all, so both drop out. The custom syllabi have none
    // either but are not tested for it.
    QTest::newRow("country") << 2 << 0 << false << false << none << QStringLiteral("US")
                             << QList<int>{1000000, 12, 1000001, 10};
    // No supplied syllabus matches "us" in lower case, which leaves the two custom ones.
    QTest::newRow("country is exact") << 2 << 0 << false << false << none << QStringLiteral("us")
                                      << QList<int>{1000000, 1000001};
    // The listed numbers pass every other condition: 11 is hidden, 12 deprecated, 13 admin-hidden,
    // 14 without a country, and all four are supplied although custom ones are asked for. 10 is
    // not listed and is missing; 1000001 is still excluded as admin-hidden.
    QTest::newRow("forced numbers") << 2 << 2 << true << true << QList<int>{11, 12, 13, 14} << QStringLiteral("US")
                                    << QList<int>{1000000, 12, 14, 13, 11};
}

// Runs the same filter through getValuesAllowed, which sorts by key, and through forEachAllowed,
// which keeps the order of the list. Both have to select the same syllabi.
void TstSyllabusChoices::filtersAndSorts()
{
    QFETCH(int, appNum);
    QFETCH(int, contentType);
    QFETCH(bool, excludeAdminHidden);
    QFETCH(bool, excludeDeprecated);
    QFETCH(QList<int>, includeNums);
    QFETCH(QString, country);
    QFETCH(QList<int>, expected);
    TQuestionLibrarySettings::current().appNum = appNum;

    const TSyllabusList list = makeList(standardSyllabi);
    TSyllabusList::Filter filter;
    filter.contentType = TKoldarContentType(contentType);
    filter.excludeAdminHidden = excludeAdminHidden;
    filter.excludeDeprecated = excludeDeprecated;
    if (!includeNums.isEmpty())
        filter.includeNums = QSet<int>(includeNums.cbegin(), includeNums.cend());
    filter.country = country;

    const TIntTextList choices = list.getValuesAllowed(filter);
    QCOMPARE(values(choices), expected);
    for (const TIntText &entry : choices)
        QCOMPARE(entry.text, list.findSyllabus(entry.value)->name.text());

    QList<int> visited;
    list.forEachAllowed(filter, [&visited](const TSyllabusPtr &syllabus) { visited.append(syllabus->syllabusNum); });
    // The list is in ascending number, so sorting the expected numbers gives the order of the
    // visits: 1000000, 14, 10 becomes 10, 14, 1000000.
    QList<int> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(visited, sorted);
}

// "same" and "SAME" compare as equal, so the order of 20 and 21 is left open and tested as a set.
// 22 stands last in the list and must come first, as "Sam" is the shorter key.
void TstSyllabusChoices::equalSortKeysIgnoringCase()
{
    const TSyllabusList list = makeList({{20, QStringLiteral("First"), QStringLiteral("same")},
                                         {21, QStringLiteral("Second"), QStringLiteral("SAME")},
                                         {22, QStringLiteral("Before"), QStringLiteral("Sam")}});
    TSyllabusList::Filter filter;
    const QList<int> nums = values(list.getValuesAllowed(filter));
    // Has to precede the next two lines, which take the first element and step past it.
    QCOMPARE(nums.size(), 3);
    QCOMPARE(nums.first(), 22);
    QCOMPARE(QSet<int>(nums.cbegin() + 1, nums.cend()), (QSet<int>{20, 21}));
}

void TstSyllabusChoices::emptyList()
{
    QVERIFY(TSyllabusList().getValuesAllowed(TSyllabusList::Filter()).isEmpty());
}

void TstSyllabusChoices::translationCheck_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QStringList>("names");

    // 30 and 31 have German names (31's source holds "ü"), 32 has none; 1000002 is custom,
    // 1000003 custom and translated like a supplied one.
    QTest::newRow("English lists all") << QStringLiteral("en_US") << QList<int>{30, 31, 32, 1000002, 1000003}
                                       << QStringList{QStringLiteral("Theory"),
                                                      QStringLiteral("Ear training für beginners"),
                                                      QStringLiteral("Untranslated"), QStringLiteral("Own"),
                                                      QStringLiteral("Own translated")};
    // 32 and 1000003 are translatable but have no German name, so they are left out. 1000002 is
    // not translatable, so its own name counts in any language.
    QTest::newRow("German leaves out missing names")
        << QStringLiteral("de_DE") << QList<int>{30, 31, 1000002}
        << QStringList{QStringLiteral("Theorie"), QStringLiteral("Gehörbildung für Anfänger"), QStringLiteral("Own")};
}

// The sort keys "1" to "5" follow the numbers, which keeps the expected order the same in both
// languages.
void TstSyllabusChoices::translationCheck()
{
    QFETCH(QString, language);
    QFETCH(QList<int>, expected);
    QFETCH(QStringList, names);
    switchLanguage(language);

    TSyllabusList list = makeList({{30, QStringLiteral("Theory"), QStringLiteral("1")},
                                   {31, QStringLiteral("Ear training für beginners"), QStringLiteral("2")},
                                   {32, QStringLiteral("Untranslated"), QStringLiteral("3")},
                                   {1000002, QStringLiteral("Own"), QStringLiteral("4")},
                                   {1000003, QStringLiteral("Own translated"), QStringLiteral("5"), {}, false, false,
                                    false, true}});
    // The names must be those of the language just chosen, since both the filter and the texts of
    // the choices depend on them.
    list.retranslate();
    TSyllabusList::Filter filter;
    filter.checkTranslation = true;
    const TIntTextList choices = list.getValuesAllowed(filter);
    QCOMPARE(values(choices), expected);
    QStringList shown;
    for (const TIntText &entry : choices)
        shown.append(entry.text);
    QCOMPARE(shown, names);

    // Without the check every syllabus is offered in any language.
    filter.checkTranslation = false;
    // The language is still that of the row, so in German the untranslated 32 and 1000003 are
    // back.
    QCOMPARE(list.getValuesAllowed(filter).size(), 5);
}

QTEST_MAIN(TstSyllabusChoices)
#include "tst_syllabus_choices.moc"
