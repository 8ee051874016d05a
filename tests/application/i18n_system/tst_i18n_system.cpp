/*
 * Exercises Ti18nSystem against a Firebird database, translation catalogues and lesson packs.
 * initTestCase extracts the packaged database once and adds languages to it, and readSystem then
 * gives the tests that need a list the singleton with the languages of application 2. The tests
 * change the language and check what followed: translated texts, the widget and content settings,
 * registered lesson resources and the language codes. The instance, its translators and its
 * resources belong to the whole process, so init and cleanup delete the instance around each test.
 */
#include "application/i18n/i18n_system.h"
#include "content/content_settings.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"
#include "test_paths.h"
#include "widget/settings/widget_settings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>

#include <algorithm>
#include <thread>

namespace {

// Built before QTEST_MAIN creates the application object, so kdTestPath runs here without one.
const QString packagedDir = kdTestPath(KD_PACKAGED_PACK_DIR);
const QString appName = QStringLiteral("Zentoria");

// Answers every lookup, so it shows whether translators were installed after it.
class TProbeTranslator : public QTranslator
{
public:
    // A QTranslator counts as empty until a catalogue is loaded, and installTranslator reports an
    // empty one as failed. The probe loads nothing, so it has to deny being empty.
    bool isEmpty() const override { return false; }
    // Qt asks the translator installed last first and stops at the first non-null answer, so this
    // text hides all translators installed earlier.
    QString translate(const char *, const char *, const char *, int) const override { return QStringLiteral("probe"); }
};

// Asks the whole chain of installed translators for one text of the program. Qt falls back to the
// source text, so "Loading Fonts" as the result means that no catalogue answered.
QString loadingFonts()
{
    return QCoreApplication::translate("TProgramStartup", "Loading Fonts");
}

// Takes the hyphenated form of the code, de-DE and not de_DE. The path exists only while a pack
// holding it is registered, which makes this a test for registration.
bool lessonPageExists(const QString &language)
{
    return QFile::exists(QStringLiteral(":/lessons/%1/index.html").arg(language));
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QStringList codes(const QList<Ti18nLanguage> &languages)
{
    QStringList list;
    for (const Ti18nLanguage &language : languages)
        list.append(language.code);
    return list;
}

QStringList names(const QList<Ti18nLanguage> &languages)
{
    QStringList list;
    for (const Ti18nLanguage &language : languages)
        list.append(language.name.text());
    return list;
}

// Call this before the change that warns. ignoreMessage swallows the warning but also fails the
// test if it never comes, so it is an expectation too. The name is escaped to keep its dots
// literal and includes ".qm", so kd_es_ES.qm does not match kd_es_ES_content.qm.
void ignoreMissingCatalogue(const QString &fileName)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to load Koldar translation \"")
                                                          + QRegularExpression::escape(fileName)));
}

} // namespace

class TstI18nSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test knows these four slots by name: the first two run once around the whole class, init
    // and cleanup around each test and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void readsTheApplicationsLanguages();
    void readFailureKeepsTheList();
    void applicationWithoutLanguages();
    void switchingInstallsCataloguesAndLessonPack();
    void missingCataloguesDoNotStopTheChange();
    void lessonPackFollowsTheLanguage();
    void writtenLanguageNeedsNoCatalogue();
    void testLanguageTurnsTextsRound();
    void sameLanguageUnforcedDoesNothing();
    void refusedLanguageCodes_data();
    void refusedLanguageCodes();
    void onlyTheDefaultBeforeLanguagesAreRead();
    void threadLanguageAndCollator();
    void notEnglish_data();
    void notEnglish();
    void deleteInstanceRemovesEverything();

private:
    // Not a slot, so Qt Test does not run it as a test.
    Ti18nSystem *readSystem();

    // Holds the database file. Declared before mDatabase, it is destroyed after it, when the
    // connection handle is gone.
    QTemporaryDir mTemp;
    QSqlDatabase mDatabase;
};

void TstI18nSystem::initTestCase()
{
    QVERIFY(mTemp.isValid());
    TTestDatabase::temporaryRoot();
    // "i18n:" and "lessons:" are the folders beside this test, where its build put the test
    // languages; the packaged database of the build stands in for the one beside the program.
    setupSearchPaths();
    // Replaces all folders of the "database" prefix. It follows setupSearchPaths so that nothing
    // set there can override it.
    QDir::setSearchPaths(QStringLiteral("database"), {packagedDir});

    const QString path = mTemp.filePath(QStringLiteral("languages.fdb"));
    TTaskResult result;
    // The rows inserted below go into this extracted file in the temporary folder, which
    // disappears with the test.
    QVERIFY2(TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb")), qPrintable(result.fullMessage()));
    mDatabase = TDatabase::addFirebirdConnection(QStringLiteral("languages"), QString(), path, QStringLiteral("SYSDBA"),
                                                 QString(), 3050);
    QVERIFY2(mDatabase.open(), qPrintable(mDatabase.lastError().text()));
    // Besides the supplied English: German and French with names, Spanish without a name
    // row, and the test language.
    QSqlQuery query(mDatabase);
    // Application 2 ends with five languages, counting the supplied en_US. Application 1 gets
    // French alone, so a read that ignored the application number would show up as a wrong list.
    for (const QString &statement :
         {QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('de_DE', 'German')"),
          QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('fr_FR', 'French')"),
          QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('en_IV', 'Inverted')"),
          QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (2, 'de_DE')"),
          QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (2, 'fr_FR')"),
          QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (2, 'es_ES')"),
          QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (2, 'en_IV')"),
          QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (1, 'fr_FR')")})
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
}

void TstI18nSystem::cleanupTestCase()
{
    Ti18nSystem::deleteInstance();
    mDatabase.close();
    // removeDatabase needs all handles of the connection gone, otherwise Qt warns that it is still
    // in use. Assigning an empty QSqlDatabase drops the member's handle; the local query of
    // initTestCase ended with that function.
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("languages"));
}

// With no instance left, the next call of instance() starts from en_US and an empty list, whatever
// ran before.
void TstI18nSystem::init()
{
    Ti18nSystem::deleteInstance();
}

// Runs after a failed check too, since a failure only leaves the test function, so no translator
// or lesson pack reaches the next test.
void TstI18nSystem::cleanup()
{
    Ti18nSystem::deleteInstance();
}

Ti18nSystem *TstI18nSystem::readSystem()
{
    TTaskResult result;
    Ti18nSystem *system = Ti18nSystem::instance();
    // A failed read is only printed, because QVERIFY contains a plain return and cannot stand in a
    // function that returns a pointer. The caller's own checks then fail on the missing list.
    if (!system->readAppLanguages(result, mDatabase, 2))
        qWarning() << result.fullMessage();
    return system;
}

void TstI18nSystem::readsTheApplicationsLanguages()
{
    Ti18nSystem *system = readSystem();
    // Sorted by name; the language without a name row is named by its code.
    QCOMPARE(names(system->appLanguages()),
             QStringList({QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("German"),
                          QStringLiteral("Inverted"), QStringLiteral("Language code es_ES")}));
    // The names decide the order, not the codes: fr_FR comes before de_DE because French sorts
    // before German.
    QCOMPARE(codes(system->appLanguages()), QStringList({QStringLiteral("en_US"), QStringLiteral("fr_FR"),
                                                         QStringLiteral("de_DE"), QStringLiteral("en_IV"),
                                                         QStringLiteral("es_ES")}));

    QComboBox combo;
    // This entry must vanish. If fillLanguageCombo only appended, the count below would be 6
    // instead of 5.
    combo.addItem(QStringLiteral("stale"));
    system->fillLanguageCombo(&combo);
    QCOMPARE(combo.count(), 5);
    QCOMPARE(combo.itemText(2), QStringLiteral("German"));
    // The type is checked apart from the value because toString would also convert other types,
    // such as a byte array.
    QCOMPARE(combo.itemData(2).typeId(), QMetaType::QString);
    QCOMPARE(combo.itemData(2).toString(), QStringLiteral("de_DE"));

    // The names follow the content catalogue of the language, the code-formed name included.
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    // Translates the names and leaves them sorted anew: English, French, German become Englisch,
    // Französisch, Deutsch, yet Deutsch is expected first. "Inverted" keeps its source text.
    system->retranslate();
    QCOMPARE(names(system->appLanguages()),
             QStringList({QStringLiteral("Deutsch"), QStringLiteral("Englisch"), QStringLiteral("Französisch"),
                          QStringLiteral("Inverted"), QStringLiteral("Sprachcode es_ES")}));
}

// A failed read must leave the earlier list alone. The second database has no language tables, so
// the query itself fails, and the result must carry a database error whose detail names the table.
void TstI18nSystem::readFailureKeepsTheList()
{
    Ti18nSystem *system = readSystem();
    TTestDatabase empty(TTestDatabase::Embedded, QStringLiteral("no-language-tables"));
    QVERIFY2(empty.isValid(), qPrintable(empty.errorText()));
    {
        // The inner block ends the life of this handle before removeDatabase is called on the
        // connection after it.
        QSqlDatabase noTables = TDatabase::addFirebirdConnection(QStringLiteral("no-language-tables"), QString(),
                                                                 empty.filePath(), empty.userName(), empty.password(),
                                                                 3050);
        QVERIFY2(noTables.open(), qPrintable(noTables.lastError().text()));
        TTaskResult result;
        QVERIFY(!system->readAppLanguages(result, noTables, 2));
        QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
        QVERIFY(result.detail().contains(QStringLiteral("g_application_language")));
        noTables.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("no-language-tables"));
    // Still the five languages of application 2 from the read that succeeded.
    QCOMPARE(system->appLanguages().size(), 5);
}

void TstI18nSystem::applicationWithoutLanguages()
{
    Ti18nSystem *system = readSystem();
    TTaskResult result;
    // Application 4 has no rows. That counts as a successful read and empties the list, unlike the
    // failed read in readFailureKeepsTheList.
    QVERIFY(system->readAppLanguages(result, mDatabase, 4));
    QVERIFY(system->appLanguages().isEmpty());
    QComboBox combo;
    system->fillLanguageCombo(&combo);
    QCOMPARE(combo.count(), 0);

    // Another application's list holds only its own languages.
    QVERIFY(system->readAppLanguages(result, mDatabase, 1));
    // en_US is not among the rows inserted by initTestCase, so it comes from the packaged
    // database; fr_FR is the row added for application 1.
    QCOMPARE(codes(system->appLanguages()), QStringList({QStringLiteral("en_US"), QStringLiteral("fr_FR")}));
}

void TstI18nSystem::switchingInstallsCataloguesAndLessonPack()
{
    Ti18nSystem *system = readSystem();
    // The starting point: without it, the German text below would not prove that the change
    // installed anything.
    QCOMPARE(loadingFonts(), QStringLiteral("Loading Fonts"));
    QVERIFY(!system->contentTranslator());

    // The pattern matches any warning that has text, so from here on a German file that is
    // reported missing fails the test. Qt drops the setting when the test function ends.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));

    QCOMPARE(system->currentLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(system->languageCode(), QStringLiteral("de_DE"));
    // The code is also held in two settings singletons, which have to follow the change together
    // with the system's own value.
    QCOMPARE(TWidgetSettings::instance().languageCode, QStringLiteral("de_DE"));
    QCOMPARE(TContentSettings::instance().languageCode, QStringLiteral("de_DE"));
    // The program's catalogue, Qt's own and the content catalogue.
    QCOMPARE(loadingFonts(), QStringLiteral("Schriften werden geladen"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("g_language.language_name", "German"), QStringLiteral("Deutsch"));
    // The content catalogue answers directly, and says when it has no translation.
    QVERIFY(system->contentTranslator());
    // Both must point to the same translator object, not to two loaded from the same catalogue.
    QCOMPARE(TContentSettings::instance().contentTranslator, system->contentTranslator());
    QCOMPARE(system->contentTranslator()->translate("g_language.language_name", "French"),
             QStringLiteral("Französisch"));
    // A translator asked directly returns a null string for an unknown text, while
    // QCoreApplication::translate would return the source text. Callers can therefore tell "no
    // translation" from a translation equal to the source.
    QVERIFY(system->contentTranslator()->translate("g_language.language_name", "Klingon").isNull());
    QVERIFY(system->contentTranslator()->translate("TProgramStartup", "Loading Fonts").isNull());
    // The language's lesson pack beside the English one.
    QVERIFY(lessonPageExists(QStringLiteral("de-DE")));
    QVERIFY(lessonPageExists(QStringLiteral("en-US")));
    // The code changes form on the way: de_DE with an underscore becomes the folder de-DE with a
    // hyphen. The same folder is given as a resource path for QFile and as a qrc address.
    QCOMPARE(system->lessonsPath(), QStringLiteral(":/lessons/de-DE/"));
    QCOMPARE(system->lessonsUrl(), QStringLiteral("qrc:/lessons/de-DE/"));
    QFile page(system->lessonsPath() + QStringLiteral("index.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Reads the content as well, so a page of another language under this path would be noticed.
    QVERIFY(page.readAll().contains("de-DE"));
}

void TstI18nSystem::missingCataloguesDoNotStopTheChange()
{
    Ti18nSystem *system = readSystem();
    // Starting from German makes leftovers visible: a translator that was not removed would still
    // answer "Schriften werden geladen" or "Abbrechen" after the next change.
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));

    // French has only its content catalogue: the program's texts and Qt's stay English,
    // and only the program's missing catalogue is worth a warning.
    ignoreMissingCatalogue(QStringLiteral("i18n:kd_fr_FR.qm"));
    // No force is needed, since the code differs from the current one. The change succeeds
    // although the program's catalogue is missing.
    QVERIFY(system->changeLanguage(QStringLiteral("fr_FR"), false, appName));
    QCOMPARE(system->currentLanguage(), QStringLiteral("fr_FR"));
    QCOMPARE(loadingFonts(), QStringLiteral("Loading Fonts"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(QCoreApplication::translate("g_language.language_name", "German"), QStringLiteral("Allemand"));
    QCOMPARE(system->contentTranslator()->translate("g_language.language_name", "German"), QStringLiteral("Allemand"));

    // Spanish has nothing at all, not even a lesson pack.
    ignoreMissingCatalogue(QStringLiteral("i18n:kd_es_ES_content.qm"));
    ignoreMissingCatalogue(QStringLiteral("i18n:kd_es_ES.qm"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^lesson registerResource failed \"lessons:lessons-es-ES.rcc\"")));
    // Content catalogue, program catalogue and lesson pack are all missing, each with its own
    // warning, and the change still returns true.
    QVERIFY(system->changeLanguage(QStringLiteral("es_ES"), false, appName));
    QCOMPARE(system->currentLanguage(), QStringLiteral("es_ES"));
    // The French content translator must not stay behind, so users of contentTranslator() have to
    // expect null.
    QVERIFY(!system->contentTranslator());
    QCOMPARE(QCoreApplication::translate("g_language.language_name", "German"), QStringLiteral("German"));
    // The path follows the code even though no pack could be registered, so a path alone does not
    // prove that lessons exist under it.
    QCOMPARE(system->lessonsPath(), QStringLiteral(":/lessons/es-ES/"));
    QVERIFY(lessonPageExists(QStringLiteral("en-US")));
}

// Goes from de_DE through en_US and fr_FR back to de_DE and checks the registered packs after each
// step. The pack of the language just left must be gone, while the English one survives the
// changes.
void TstI18nSystem::lessonPackFollowsTheLanguage()
{
    Ti18nSystem *system = readSystem();
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    QVERIFY(lessonPageExists(QStringLiteral("de-DE")));

    QVERIFY(system->changeLanguage(QStringLiteral("en_US"), true, appName));
    // English has no pack of its own: the English pack that serves every language.
    QVERIFY(!lessonPageExists(QStringLiteral("de-DE")));
    QVERIFY(lessonPageExists(QStringLiteral("en-US")));
    QCOMPARE(system->lessonsPath(), QStringLiteral(":/lessons/en-US/"));
    QCOMPARE(loadingFonts(), QStringLiteral("Loading Fonts"));
    QVERIFY(!system->contentTranslator());

    // The French change warns again here, because its program catalogue is looked for at each
    // change to the language.
    ignoreMissingCatalogue(QStringLiteral("i18n:kd_fr_FR.qm"));
    QVERIFY(system->changeLanguage(QStringLiteral("fr_FR"), true, appName));
    QVERIFY(lessonPageExists(QStringLiteral("fr-FR")));
    QVERIFY(!lessonPageExists(QStringLiteral("de-DE")));
    QVERIFY(lessonPageExists(QStringLiteral("en-US")));

    // Switching on: the new language's pack in place of the previous one.
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    QVERIFY(lessonPageExists(QStringLiteral("de-DE")));
    QVERIFY(!lessonPageExists(QStringLiteral("fr-FR")));
}

void TstI18nSystem::writtenLanguageNeedsNoCatalogue()
{
    // The program's texts are written in American English, for which the build makes no
    // catalogue: a start in that language, or a change back to it, warns of nothing.
    Ti18nSystem *system = readSystem();
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // A fresh instance is already in en_US, so without force this call would return before doing
    // anything.
    QVERIFY(system->changeLanguage(QStringLiteral("en_US"), true, appName));
    QCOMPARE(loadingFonts(), QStringLiteral("Loading Fonts"));
    QVERIFY(!system->contentTranslator());

    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    QCOMPARE(loadingFonts(), QStringLiteral("Schriften werden geladen"));
    // The return is unforced and starts from loaded German catalogues, so it also shows that these
    // are removed when nothing replaces them.
    QVERIFY(system->changeLanguage(QStringLiteral("en_US"), false, appName));
    QCOMPARE(system->currentLanguage(), QStringLiteral("en_US"));
    QCOMPARE(loadingFonts(), QStringLiteral("Loading Fonts"));
    QVERIFY(!system->contentTranslator());
    QCOMPARE(QCoreApplication::translate("g_language.language_name", "German"), QStringLiteral("German"));
}

void TstI18nSystem::testLanguageTurnsTextsRound()
{
    Ti18nSystem *system = readSystem();
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    // Kept to compare with after the change to the test language.
    const std::shared_ptr<QTranslator> germanContent = system->contentTranslator();

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(system->changeLanguage(QStringLiteral("en_IV"), false, appName));
    // The case of each letter is swapped: "Loading Fonts" becomes "lOADING fONTS".
    QCOMPARE(loadingFonts(), QStringLiteral("lOADING fONTS"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("cANCEL"));
    QCOMPARE(QCoreApplication::translate("g_language.language_name", "German"), QStringLiteral("gERMAN"));
    // Digits and punctuation stay as they are. The text needs no entry in a catalogue, as the
    // swapped source text is the answer.
    QCOMPARE(QObject::tr("Save 2 files?"), QStringLiteral("sAVE 2 FILES?"));
    // Only the case-swapping translator: no catalogue and no lesson pack of the language.
    QCOMPARE(system->contentTranslator(), germanContent);
    QVERIFY(!lessonPageExists(QStringLiteral("de-DE")));
    QVERIFY(lessonPageExists(QStringLiteral("en-US")));
    QCOMPARE(system->lessonsPath(), QStringLiteral(":/lessons/en-IV/"));

    // Loaded names turn round when they are translated again.
    system->retranslate();
    // Checks only that the swapped name is present, not where it is sorted.
    QVERIFY(names(system->appLanguages()).contains(QStringLiteral("gERMAN")));

    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), false, appName));
    // The case-swapping translator has to be removed on the way back, or the text would still come
    // out inverted.
    QCOMPARE(loadingFonts(), QStringLiteral("Schriften werden geladen"));
}

void TstI18nSystem::sameLanguageUnforcedDoesNothing()
{
    Ti18nSystem *system = readSystem();
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    // Holding this pointer keeps the first translator alive, so its address cannot be reused and
    // the comparison after the forced change is reliable.
    const std::shared_ptr<QTranslator> content = system->contentTranslator();

    // A translator installed after the change answers first until the next change.
    TProbeTranslator probe;
    QCoreApplication::installTranslator(&probe);
    // Returns true although nothing is done: the language asked for is already in force, which
    // counts as success.
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), false, appName));
    QCOMPARE(loadingFonts(), QStringLiteral("probe"));
    QCOMPARE(system->contentTranslator(), content);

    // Force installs the German translators anew. They now come after the probe and so answer
    // before it.
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    QCOMPARE(loadingFonts(), QStringLiteral("Schriften werden geladen"));
    QVERIFY(system->contentTranslator() != content);
    QCoreApplication::removeTranslator(&probe);
}

void TstI18nSystem::refusedLanguageCodes_data()
{
    QTest::addColumn<QString>("code");

    QTest::newRow("path") << QStringLiteral("../../etc/x");
    QTest::newRow("file name") << QStringLiteral("de_DE.qm");
    QTest::newRow("URL") << QStringLiteral("de_DE/../../x");
    QTest::newRow("hyphenated") << QStringLiteral("de-DE");
    QTest::newRow("wrong case") << QStringLiteral("DE_de");
    // In a regular expression "$" also matches before a final line break, so a pattern that ends
    // in it would let this code through.
    QTest::newRow("line break") << QStringLiteral("de_DE\n");
    QTest::newRow("empty") << QString();
    // Has the right form but is not in the list of application 2, so the form alone does not
    // decide.
    QTest::newRow("well formed, not offered") << QStringLiteral("it_IT");
}

void TstI18nSystem::refusedLanguageCodes()
{
    QFETCH(QString, code);

    Ti18nSystem *system = readSystem();
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    QVERIFY(!system->acceptsLanguageCode(code));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not one of the application's languages")));
    // Force does not get past the check, and a refusal returns false, unlike an unforced change to
    // the current language. The lines after it show that texts, settings and lesson pack all stay
    // German.
    QVERIFY(!system->changeLanguage(code, true, appName));
    QCOMPARE(system->currentLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(TWidgetSettings::instance().languageCode, QStringLiteral("de_DE"));
    QCOMPARE(loadingFonts(), QStringLiteral("Schriften werden geladen"));
    QCOMPARE(system->lessonsPath(), QStringLiteral(":/lessons/de-DE/"));
    QVERIFY(lessonPageExists(QStringLiteral("de-DE")));
}

// Uses instance() directly instead of readSystem, so no list has been read. Even the test language
// en_IV is refused then; it has to be in the list like the others.
void TstI18nSystem::onlyTheDefaultBeforeLanguagesAreRead()
{
    Ti18nSystem *system = Ti18nSystem::instance();
    QCOMPARE(system->currentLanguage(), QStringLiteral("en_US"));
    QVERIFY(system->acceptsLanguageCode(QStringLiteral("en_US")));
    QVERIFY(!system->acceptsLanguageCode(QStringLiteral("de_DE")));
    QVERIFY(!system->acceptsLanguageCode(QStringLiteral("en_IV")));
}

void TstI18nSystem::threadLanguageAndCollator()
{
    Ti18nSystem *system = readSystem();
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));

    // The worker only stores its results, and the checks follow join on the test's own thread. A
    // failing QCOMPARE inside the lambda would leave just the lambda, and join makes the stored
    // values visible here.
    QString before;
    QString during;
    QString previous;
    bool caseBlind = false;
    bool caseSeen = false;
    std::thread worker([&] {
        // A thread without a code of its own sees the program's, here de_DE.
        before = system->languageCode();
        // Returns the code the thread had before, which is empty because none was set.
        previous = Ti18nSystem::exchangeThreadLanguage(QStringLiteral("fr_FR"));
        during = system->languageCode();
        const auto blind = Ti18nSystem::make_sorter<QString>(Qt::CaseInsensitive, [](const QString &s) { return s; });
        const auto seeing = Ti18nSystem::make_sorter<QString>(Qt::CaseSensitive, [](const QString &s) { return s; });
        // Neither "a" before "A" nor the reverse means that the two count as equal. With case
        // sensitivity exactly one of the two orders holds, so the results on the next line differ.
        caseBlind = !blind(QStringLiteral("a"), QStringLiteral("A")) && !blind(QStringLiteral("A"), QStringLiteral("a"));
        caseSeen = seeing(QStringLiteral("a"), QStringLiteral("A")) != seeing(QStringLiteral("A"), QStringLiteral("a"));
        // Setting the empty former code leaves the thread without one of its own again.
        Ti18nSystem::setThreadLanguage(previous);
    });
    worker.join();

    QCOMPARE(before, QStringLiteral("de_DE"));
    QVERIFY(previous.isEmpty());
    QCOMPARE(during, QStringLiteral("fr_FR"));
    QVERIFY(caseBlind);
    QVERIFY(caseSeen);
    // The GUI thread's code never changed.
    QCOMPARE(system->languageCode(), QStringLiteral("de_DE"));

    // A collator with another case sensitivity is a copy.
    const Qt::CaseSensitivity own = system->collator().caseSensitivity();
    // Takes the opposite of whatever the collator uses, so the check does not depend on its
    // default.
    const Qt::CaseSensitivity other = own == Qt::CaseSensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QCOMPARE(system->collatorWithCase(other).caseSensitivity(), other);
    QCOMPARE(system->collator().caseSensitivity(), own);

    // A thread code equal to the wanted language makes an unforced change a no-op.
    const QString gui = Ti18nSystem::exchangeThreadLanguage(QStringLiteral("fr_FR"));
    // The comparison uses the calling thread's code. That is fr_FR here, so the call returns true
    // at once, installs nothing and gives no warning about the missing French catalogue.
    QVERIFY(system->changeLanguage(QStringLiteral("fr_FR"), false, appName));
    Ti18nSystem::setThreadLanguage(gui);
    QCOMPARE(system->currentLanguage(), QStringLiteral("de_DE"));
}

void TstI18nSystem::notEnglish_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("notEnglish");

    QTest::newRow("en_US") << "en_US" << false;
    // The language alone counts as English too, whereas "EN_US" below does not: the comparison
    // minds the case.
    QTest::newRow("en") << "en" << false;
    QTest::newRow("de_DE") << "de_DE" << true;
    QTest::newRow("upper-case EN") << "EN_US" << true;
}

void TstI18nSystem::notEnglish()
{
    QFETCH(QString, code);
    // The calling thread's own code counts, as languageCode gives it.
    const QString previous = Ti18nSystem::exchangeThreadLanguage(code);
    const bool notEnglish = Ti18nSystem::isNotEnglish();
    // Put back before the check, because a failing QTEST returns at once and would leave the row's
    // code on the thread.
    Ti18nSystem::setThreadLanguage(previous);
    QTEST(notEnglish, "notEnglish");
}

void TstI18nSystem::deleteInstanceRemovesEverything()
{
    Ti18nSystem *system = readSystem();
    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), true, appName));
    QVERIFY(lessonPageExists(QStringLiteral("de-DE")));

    // The pointer in system is invalid from here on; the checks below use free helpers or ask for
    // a new instance.
    Ti18nSystem::deleteInstance();
    QCOMPARE(loadingFonts(), QStringLiteral("Loading Fonts"));
    QVERIFY(!lessonPageExists(QStringLiteral("de-DE")));
    // The English pack, which stays through language changes, goes only with the instance.
    QVERIFY(!lessonPageExists(QStringLiteral("en-US")));

    // The next instance starts afresh.
    QCOMPARE(Ti18nSystem::instance()->currentLanguage(), QStringLiteral("en_US"));
    QVERIFY(Ti18nSystem::instance()->appLanguages().isEmpty());
}

QTEST_MAIN(TstI18nSystem)
#include "tst_i18n_system.moc"
