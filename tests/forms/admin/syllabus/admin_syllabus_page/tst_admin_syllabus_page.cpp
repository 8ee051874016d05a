// The Syllabus page over the fixture syllabi (the supplied syllabus 47, the school's
// editable and import-locked ones) in a copy of the packaged database, for a teacher and
// for an assistant below the teacher's access.

#include "../support/syllabus_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/country.h"
#include "content/lti/lti_launch.h"
#include "content/music/time_sig_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "forms/admin/syllabus/syllabus_options_page.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"
#include "packaged_test_database.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/controls/text_edit.h"
#include "widget/editors/syllabus_options_chord_widget.h"
#include "widget/editors/syllabus_options_time_sig_widget.h"
#include "widget/editors/syllabus_options_widget.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <memory>

namespace F = SyllabusPageFixture;
using Page = TAdminSyllabusPage;

namespace {

// Looks the object up by its objectName among the page's descendants, so it finds actions as well
// as widgets. The name and the type must both match: findChild() returns null otherwise, and
// callers use the result without checking it.
template<typename T>
T *child(const QWidget &page, const char *name)
{
    return page.findChild<T *>(QString::fromLatin1(name));
}

TListWidget *list(const Page &page)
{
    return child<TListWidget>(page, "syllabusList");
}

// False means the syllabus has no row, for instance because the filter leaves it out. True says
// only that the row was made current, not that the page let go of the syllabus shown before:
// refusedScrapeKeepsTheSyllabus() gets true here and then sees the selection return.
bool select(Page &page, int syllabusNum)
{
    const int row = list(page)->rowOfValue(syllabusNum);
    if (row < 0)
        return false;
    list(page)->setCurrentRow(row);
    return true;
}

// Keeps the list's row order, so comparing the result checks the sorting as well as the contents.
QStringList listValues(const Page &page)
{
    QStringList values;
    for (int row = 0; row < list(page)->count(); ++row)
        values << QString::number(list(page)->rowValue(row));
    return values;
}

} // namespace

// init() prepares the settings, the database and the program-wide lists before each test row,
// openPage() then builds the session and the page, and stored() reads back what reached the
// database. Functions ending in _data supply the rows for the test of the same name. Expected
// message boxes are queued in TScriptedAnswers before the step that raises them, and cleanup()
// checks that queue.
class TstAdminSyllabusPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void registration();
    void filterMenu_data();
    void filterMenu();
    void enabledStates_data();
    void enabledStates();
    void leavingWritesTheSyllabus();
    void refusedScrapeKeepsTheSyllabus_data();
    void refusedScrapeKeepsTheSyllabus();
    void fixedSyllabusKeepsItsDetails();
    void belowTeacherWritesNothing();
    void newSyllabus();
    void copyOfSuppliedSyllabusIsEditable();
    void deleteSyllabus_data();
    void deleteSyllabus();
    void hiddenNotice_data();
    void hiddenNotice();
    void optionsPageKinds_data();
    void optionsPageKinds();
    void optionsPageScrape();
    void optionsWindowOfThePage();
    void launchShowsItsSyllabus_data();
    void launchShowsItsSyllabus();

private:
    std::unique_ptr<Page> openPage(TUserAccessLevel access = TUserAccessLevel::Teacher);
    QString stored(const QString &columns, int syllabusNum) const;

    // Declared before the connection and the session, so it is destroyed after both of them.
    TPackagedTestDatabase mDatabases{QStringLiteral("syllabus-page")};
    QSqlDatabase mDatabase;
    // The page receives this as a bare pointer, so the session must outlive it. Each test holds
    // its page in a local variable, which is gone before cleanup() resets the session. A second
    // openPage() within one test would replace the session under the first page.
    std::unique_ptr<TAppSession> mSession;
};

// Fixes the locale, so that results do not depend on the machine's own settings. It affects only
// QLocale objects created after this call, hence its place ahead of all the tests.
void TstAdminSyllabusPage::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// The settings and lists are singletons that live as long as the process, so whatever one test
// changes would reach the next unless it is set again here.
void TstAdminSyllabusPage::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    // The build with all topics shows the country fields and every country's syllabi.
    settings->initApplication(3, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = false;
    // launchShowsItsSyllabus() turns this flag on and fills in a launch. Without these two resets,
    // a later test's page could open on the launch's syllabus instead of the first row.
    settings->mLtiSession = false;
    settings->mLtiLaunch = TLtiLaunch();
    settings->mLangRhythm = 0;
    settings->publishSharedSettings();
    // Opened anew for each test row, because tests rename, hide and delete the fixture syllabi
    // while others compare against their original values.
    mDatabase = mDatabases.open(F::rows());
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TCountryList::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    // The sound choices of the option widgets, as the program reads them at start-up.
    QVERIFY2(TMidiInstrumentList::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY2(TMidiDrumList::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
    TScriptedAnswers::startQueue();
}

// The queue check is itself part of the tests: several of them verify a message only by queuing
// the answer and text they expect, and rely on this comparison to report a mismatch.
void TstAdminSyllabusPage::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

// The order matters. The session needs its database and user before anything is read through it,
// and the topics, classes and rule sets must be loaded before the page is constructed, since the
// page already shows a syllabus when its constructor returns. Settings or rows a test wants to
// change for the opening page must therefore be changed before this call.
std::unique_ptr<Page> TstAdminSyllabusPage::openPage(TUserAccessLevel access)
{
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TUser user;
    user.userNum = 1000100;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    // Failures are only logged here, because QVERIFY expands to a plain return and cannot be used
    // in a function that returns a value. The test goes on and fails at its own checks.
    if (!mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, 2, false))
        qWarning() << mSession->taskResult().fullMessage();
    mSession->reloadClasses(true);
    // The option widgets offer the school's rule sets, which the program reads at sign-in.
    if (!mSession->reloadPartWritingRulesets(true))
        qWarning() << mSession->taskResult().fullMessage();
    // No parent widget is given, so the unique_ptr is the page's only owner.
    auto page = std::make_unique<Page>(ADMIN_SYLLABUS, mSession.get(), nullptr);
    page->resize(1000, 800);
    return page;
}

// Reads the database itself, not the record in memory, which is how tests tell an edit that is
// pending from one that is written. Several columns come back joined by '|', such as "GB|1". When
// no row matches, the result is an empty string, and the deletion tests use that as proof that the
// syllabus is gone.
QString TstAdminSyllabusPage::stored(const QString &columns, int syllabusNum) const
{
    return TPackagedTestDatabase::rows(
               mDatabase, QStringLiteral("SELECT %1 FROM G_SYLLABUS WHERE SYLLABUS_NUM = %2").arg(columns).arg(syllabusNum))
        .value(0);
}

void TstAdminSyllabusPage::registration()
{
    TAdminPageFactory *factory = TAdminPageFactory::find(ADMIN_SYLLABUS);
    QVERIFY(factory);
    QCOMPARE(factory->key(), QStringLiteral("syallabus"));
    QCOMPARE(QString::fromLatin1(factory->caption()), QStringLiteral("Syllabus"));
    // A session with only a database, without user, topics or classes, has to be enough for the
    // factory to create the page.
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    std::unique_ptr<TAdminPage> page(factory->createPage(mSession.get(), nullptr));
    QVERIFY(qobject_cast<Page *>(page.get()));
    QCOMPARE(page->pageId(), ADMIN_SYLLABUS);
    QCOMPARE(page->helpUrl(), QStringLiteral("/main/syllabus.html"));
}

// The expected mode is 0 for both groups, 1 for the included syllabi alone and 2 for the school's
// own alone. The country action is enabled only while included syllabi are listed. The order
// within "listed" is part of the expectation.
void TstAdminSyllabusPage::filterMenu_data()
{
    QTest::addColumn<bool>("included");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("includedChecked");
    QTest::addColumn<bool>("countriesEnabled");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("both") << true << true << 0 << true << true
                          << QStringList{QString::number(F::Supplied), QString::number(F::Locked),
                                         QString::number(F::Editable)};
    QTest::newRow("custom only") << false << true << 2 << false << false
                                 << QStringList{QString::number(F::Locked), QString::number(F::Editable)};
    QTest::newRow("included only") << true << false << 1 << true << true << QStringList{QString::number(F::Supplied)};
    // Unchecking both shows the included ones again.
    QTest::newRow("neither") << false << false << 1 << true << true << QStringList{QString::number(F::Supplied)};
}

void TstAdminSyllabusPage::filterMenu()
{
    QFETCH(bool, included);
    QFETCH(bool, custom);
    QFETCH(int, mode);
    QFETCH(bool, includedChecked);
    QFETCH(bool, countriesEnabled);
    QFETCH(QStringList, listed);
    const auto page = openPage();
    // setChecked() does not emit triggered(), so the test calls filterChanged() itself, once both
    // actions have their final state. For the "neither" row the first action goes in unchecked and
    // must come out checked.
    child<QAction>(*page, "actionShowKoldarSyllabi")->setChecked(included);
    child<QAction>(*page, "actionShowCustomSyllabi")->setChecked(custom);
    page->filterChanged();
    QCOMPARE(page->listMode(), mode);
    QCOMPARE(child<QAction>(*page, "actionShowKoldarSyllabi")->isChecked(), includedChecked);
    QCOMPARE(child<QAction>(*page, "actionShowAllCountries")->isEnabled(), countriesEnabled);
    QCOMPARE(listValues(*page), listed);
    // Whatever the filter leaves out, the syllabus in the details must be one that is still
    // listed.
    QVERIFY(listed.contains(QString::number(page->shownSyllabus())));
}

// The two kinds of restriction differ. The supplied syllabus can be hidden but not deleted, while
// the import-locked one can be deleted but not hidden. Both keep their options and copy buttons.
// An assistant gets false in all six places, whichever syllabus is shown.
void TstAdminSyllabusPage::enabledStates_data()
{
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<int>("access");
    // name, description, copyright, country and lock; hide; options; copy; delete; new
    QTest::addColumn<QList<bool>>("enabled");
    const int teacher = int(TUserAccessLevel::Teacher);
    const int assistant = int(TUserAccessLevel::Assistant);
    QTest::newRow("supplied, teacher") << F::Supplied << teacher << QList<bool>{false, true, true, true, false, true};
    QTest::newRow("editable, teacher") << F::Editable << teacher << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("import-locked, teacher") << F::Locked << teacher << QList<bool>{false, false, true, true, true, true};
    // The casts turn the fixture's constants into plain ints, which the braced list needs to
    // deduce one type and %d needs for the row name.
    for (const int num : {int(F::Supplied), int(F::Editable), int(F::Locked)})
        QTest::addRow("%d, assistant", num) << num << assistant << QList<bool>{false, false, false, false, false, false};
}

void TstAdminSyllabusPage::enabledStates()
{
    QFETCH(int, syllabusNum);
    QFETCH(int, access);
    QFETCH(QList<bool>, enabled);
    const auto page = openPage(TUserAccessLevel(access));
    QVERIFY(select(*page, syllabusNum));
    QCOMPARE(page->shownSyllabus(), syllabusNum);
    // The levels page beside it shows the same syllabus.
    QVERIFY(page->levelsPage() && page->levelsPage()->shownSyllabus());
    QCOMPARE(page->levelsPage()->shownSyllabus()->syllabusNum, syllabusNum);
    // The first flag covers these five widgets together. The widget's name is the failure message,
    // so a failing row tells which of them differs.
    for (const char *name : {"edtSyllabusName", "memoSyllabusDescription", "copyright", "comboCountry", "lockWhenImported"})
        QVERIFY2(child<QWidget>(*page, name)->isEnabled() == enabled.at(0), name);
    QCOMPARE(child<QWidget>(*page, "adminHidden")->isEnabled(), enabled.at(1));
    QCOMPARE(child<QWidget>(*page, "syllabusOptionsMain")->isEnabled(), enabled.at(2));
    QCOMPARE(child<QWidget>(*page, "btnCopySyllabus")->isEnabled(), enabled.at(3));
    QCOMPARE(child<QWidget>(*page, "btnDeleteSyllabus")->isEnabled(), enabled.at(4));
    // The button and the page's own rule must agree, since the rule can also be asked without
    // going through the button.
    QCOMPARE(page->canDeleteSyllabus(syllabusNum), enabled.at(4));
    QCOMPARE(child<QAction>(*page, "actionNewSyllabus")->isEnabled(), enabled.at(5));
    // A child of a disabled parent reports itself disabled too. The group staying enabled shows
    // that the fields above were switched off one by one. Export remains available in every row,
    // including the assistant's.
    QVERIFY(child<QWidget>(*page, "groupSyllabusDetails")->isEnabled());
    QVERIFY(child<QAction>(*page, "actionExportSyllabus")->isEnabled());
}

void TstAdminSyllabusPage::leavingWritesTheSyllabus()
{
    const auto page = openPage();
    QVERIFY(select(*page, F::Editable));
    QSignalSpy renamed(mSession.get(), &TAppSession::syllabusRenamed);
    // Two key presses give two rename signals, one for each change of the text, and the spaces are
    // still in the list row because nothing has been trimmed yet.
    QTest::keyClicks(child<QLineEdit>(*page, "edtSyllabusName"), QStringLiteral("  "));
    // Typing renames the list row at once; the record keeps its name until it is left.
    QCOMPARE(renamed.count(), 2);
    QCOMPARE(list(*page)->currentText(), QStringLiteral("Our Syllabus  "));
    // The spaces at both ends are there to be trimmed: "  Grade Two " is stored as "Grade Two", in
    // the name and in the sort key alike. The double space inside the description below must
    // survive.
    child<QLineEdit>(*page, "edtSyllabusName")->setText(QStringLiteral("  Grade Two "));
    child<TTextEdit>(*page, "memoSyllabusDescription")->setPlainText(QStringLiteral("Second  year"));
    child<QComboBox>(*page, "comboCountry")->setCurrentIndex(TCountryList::instance().indexOfIso(QStringLiteral("FR")));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME"), F::Editable), QStringLiteral("Our Syllabus"));
    // Moving to another row is what triggers the write. The check just before it shows that the
    // database still held the old name.
    QVERIFY(select(*page, F::Supplied));
    QCOMPARE(page->shownSyllabus(), int(F::Supplied));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME, SORT_KEY, SYLLABUS_DESC, SYLLABUS_COUNTRY"), F::Editable),
             QStringLiteral("Grade Two|Grade Two|Second  year|FR"));
}

// Three reasons to refuse. Three spaces count as no name once trimmed. " complete SYLLABUS" equals
// the supplied "Complete Syllabus" after trimming and ignoring case. A description of 1003
// characters is reported as 3 too many, which puts the limit at 1000.
void TstAdminSyllabusPage::refusedScrapeKeepsTheSyllabus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "   " << "Our own" << "Each syllabus must have a name!";
    QTest::newRow("another's name in other case") << " complete SYLLABUS" << "Our own"
                                                  << "You cannot have two syllabus with the same Name";
    QTest::newRow("long description") << "Our Syllabus" << QString(1003, QLatin1Char('x'))
                                      << "Your syllabus description is too long - you have 3 characters too many.";
}

void TstAdminSyllabusPage::refusedScrapeKeepsTheSyllabus()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, message);
    const QString before = stored(QStringLiteral("SYLLABUS_NAME, SYLLABUS_DESC"), F::Editable);
    const auto page = openPage();
    QVERIFY(select(*page, F::Editable));
    child<QLineEdit>(*page, "edtSyllabusName")->setText(name);
    child<TTextEdit>(*page, "memoSyllabusDescription")->setPlainText(description);
    // The full text is given, so this one entry checks the wording as well as the button to press.
    // std::nullopt leaves the remaining part unspecified.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, message});
    // Succeeds although the page refuses to leave, because the list accepts the new row first and
    // the page moves it back afterwards.
    QVERIFY(select(*page, F::Locked));
    // The selection goes back to the syllabus from a short timer.
    QTRY_COMPARE(list(*page)->currentValue(), int(F::Editable));
    QCOMPARE(page->shownSyllabus(), int(F::Editable));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME, SYLLABUS_DESC"), F::Editable), before);
}

// A syllabus without EDITABLE keeps its name and description even when its boxes hold
// other text; its hiding is stored.
void TstAdminSyllabusPage::fixedSyllabusKeepsItsDetails()
{
    const QString before = stored(QStringLiteral("SYLLABUS_NAME, SYLLABUS_DESC, EDITABLE"), F::Supplied);
    const auto page = openPage();
    QVERIFY(select(*page, F::Supplied));
    // setText() and setChecked() work on disabled widgets too. That is how the boxes come to hold
    // text the user could not have typed, so that the write itself is tested and not just the
    // disabled state.
    child<QLineEdit>(*page, "edtSyllabusName")->setText(QStringLiteral("Mine"));
    child<TTextEdit>(*page, "memoSyllabusDescription")->setPlainText(QStringLiteral("Ours"));
    child<QCheckBox>(*page, "adminHidden")->setChecked(true);
    // No answer is queued: the changed name must be passed over quietly instead of being refused
    // with a message.
    QVERIFY(select(*page, F::Editable));
    QCOMPARE(page->shownSyllabus(), int(F::Editable));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME, SYLLABUS_DESC, EDITABLE"), F::Supplied), before);
    QCOMPARE(stored(QStringLiteral("ADMIN_HIDDEN"), F::Supplied), QStringLiteral("1"));
}

// The widgets are disabled for an assistant, so the test changes them from code and calls the
// slots directly. This shows that the page refuses the work itself and does not depend on its
// buttons being disabled.
void TstAdminSyllabusPage::belowTeacherWritesNothing()
{
    const QString before = stored(QStringLiteral("SYLLABUS_NAME, ADMIN_HIDDEN"), F::Editable);
    const auto page = openPage(TUserAccessLevel::Assistant);
    QVERIFY(select(*page, F::Editable));
    child<QLineEdit>(*page, "edtSyllabusName")->setText(QStringLiteral("Theirs"));
    child<QCheckBox>(*page, "adminHidden")->setChecked(true);
    QVERIFY(select(*page, F::Supplied));
    QCOMPARE(page->shownSyllabus(), int(F::Supplied));
    QVERIFY(select(*page, F::Editable));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME, ADMIN_HIDDEN"), F::Editable), before);
    // Deleting is refused with a warning that names the syllabus. New and copy, further down, are
    // refused without any message, so nothing is queued for them and only the unchanged row count
    // is checked.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You are not allowed to delete the syllabus 'Our Syllabus'")});
    page->on_btnDeleteSyllabus_clicked();
    QVERIFY(!stored(QStringLiteral("SYLLABUS_NUM"), F::Editable).isEmpty());
    const int count = list(*page)->count();
    page->on_actionNewSyllabus_triggered();
    page->on_btnCopySyllabus_clicked();
    QCOMPARE(list(*page)->count(), count);
}

void TstAdminSyllabusPage::newSyllabus()
{
    const auto page = openPage();
    // The selection matters here, because the new syllabus takes its country from the one shown at
    // that moment.
    QVERIFY(select(*page, F::Editable));
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, std::nullopt});
    page->on_actionNewSyllabus_triggered();
    const int newNum = page->shownSyllabus();
    // Syllabi made by the school are numbered from 1000000 upwards, and the new number must not
    // collide with those the fixture already uses.
    QVERIFY(newNum >= 1000000);
    QVERIFY(newNum != int(F::Editable) && newNum != int(F::Locked));
    // The box shows the default name with its outer spaces. They are dropped only when the
    // syllabus is left, as the last check of this test shows.
    QCOMPARE(child<QLineEdit>(*page, "edtSyllabusName")->text(), QStringLiteral(" < NEW SYLLABUS > "));
    QVERIFY(child<QLineEdit>(*page, "edtSyllabusName")->isEnabled());
    // Its country is the shown syllabus's, its rhythm names the school's (British), and it
    // takes the chord symbols of syllabus 47.
    QCOMPARE(stored(QStringLiteral("SYLLABUS_COUNTRY, EDITABLE"), newNum), QStringLiteral("GB|1"));
    // The rhythm columns are in the drill options, a table of its own that the syllabus points to
    // by DRILL_OPTIONS_NUM, hence the join. "0|1" means US names off and UK names on.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT D.RHYTHM_US, D.RHYTHM_UK FROM G_DRILL_OPTIONS D "
                                                                   "JOIN G_SYLLABUS S ON S.DRILL_OPTIONS_NUM = "
                                                                   "D.DRILL_OPTIONS_NUM WHERE S.SYLLABUS_NUM = %1")
                                                        .arg(newNum)),
             QStringList{QStringLiteral("0|1")});
    // Only the number of symbols is compared with the supplied syllabus, not each symbol.
    const QString symbols = QStringLiteral("SELECT COUNT(*) FROM G_DRILL_CHORD_SYMBOL C JOIN G_SYLLABUS S ON "
                                           "S.DRILL_OPTIONS_NUM = C.DRILL_OPTIONS_NUM WHERE S.SYLLABUS_NUM = %1");
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, symbols.arg(newNum)),
             TPackagedTestDatabase::rows(mDatabase, symbols.arg(int(F::Supplied))));
    // Leaving it stores the trimmed default name.
    QVERIFY(select(*page, F::Editable));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME"), newNum), QStringLiteral("< NEW SYLLABUS >"));
}

void TstAdminSyllabusPage::copyOfSuppliedSyllabusIsEditable()
{
    const auto page = openPage();
    QVERIFY(select(*page, F::Supplied));
    // The answers are queued in the order the boxes appear: first the question whether to copy,
    // then a warning once it is agreed.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, std::nullopt});
    page->on_btnCopySyllabus_clicked();
    const int copyNum = page->shownSyllabus();
    QVERIFY(copyNum >= 1000000);
    // Levels with a USER_NUM are left out on both sides, so only those that belong to no
    // particular user have to match in number.
    const QString levels = QStringLiteral("SELECT COUNT(*) FROM G_LEVEL WHERE SYLLABUS_NUM = %1 AND USER_NUM IS NULL");
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, levels.arg(copyNum)),
             TPackagedTestDatabase::rows(mDatabase, levels.arg(int(F::Supplied))));
    // The source has no editing right, so this flag has to be set for the copy and cannot simply
    // be carried over with the other columns.
    QCOMPARE(stored(QStringLiteral("EDITABLE"), copyNum), QStringLiteral("1"));
    // The copy is the school's own: renamed and left, it keeps the new name.
    QVERIFY(child<QLineEdit>(*page, "edtSyllabusName")->isEnabled());
    QVERIFY(child<QWidget>(*page, "btnDeleteSyllabus")->isEnabled());
    child<QLineEdit>(*page, "edtSyllabusName")->setText(QStringLiteral("Our Complete Syllabus"));
    QVERIFY(select(*page, F::Editable));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME"), copyNum), QStringLiteral("Our Complete Syllabus"));
    // The rename must reach the copy alone. If both shared one record, the supplied name would
    // have changed as well.
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME"), F::Supplied), QStringLiteral("Complete Syllabus"));
}

// Deleting takes two confirmations, and a "no" to either one keeps the syllabus. The "no" row
// queues a single answer because the second question must not be asked after the first is
// declined.
void TstAdminSyllabusPage::deleteSyllabus_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("yes, yes") << QList<int>{QMessageBox::Yes, QMessageBox::Yes} << true;
    QTest::newRow("no") << QList<int>{QMessageBox::No} << false;
    QTest::newRow("yes, no") << QList<int>{QMessageBox::Yes, QMessageBox::No} << false;
}

void TstAdminSyllabusPage::deleteSyllabus()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, deleted);
    const auto page = openPage();
    QVERIFY(select(*page, F::Locked));
    // Has to be asked before the deletion, while the row still exists. It is the syllabus the page
    // is expected to show afterwards.
    const int neighbour = list(*page)->valueAfterRemoval(F::Locked);
    for (const int answer : std::as_const(answers))
        TScriptedAnswers::enqueue({QStringLiteral("question"), answer, std::nullopt, std::nullopt});
    page->on_btnDeleteSyllabus_clicked();
    // The same flag is checked in three places, the database, the list and the details, so a
    // syllabus removed from only one of them fails the test.
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NUM"), F::Locked).isEmpty(), deleted);
    QCOMPARE(list(*page)->rowOfValue(F::Locked) < 0, deleted);
    QCOMPARE(page->shownSyllabus(), deleted ? neighbour : int(F::Locked));
}

void TstAdminSyllabusPage::hiddenNotice_data()
{
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<bool>("shown");
    QTest::newRow("used by a class") << F::Editable << true;
    QTest::newRow("used by no class") << F::Locked << false;
}

// The notice appears when a syllabus that a class uses is hidden, and stays away when no class
// uses it.
void TstAdminSyllabusPage::hiddenNotice()
{
    QFETCH(int, syllabusNum);
    QFETCH(bool, shown);
    // Lifts the import lock, because the locked syllabus has its hide box disabled and click()
    // does nothing on a disabled button. It runs before openPage() so that the session reads the
    // changed rows.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("UPDATE G_SYLLABUS SET LOCK_WHEN_IMPORTED = 0")));
    const auto page = openPage();
    // isVisible() is true only when the widget's ancestors are shown as well, so without this the
    // notice would count as hidden in both rows.
    page->show();
    QVERIFY(select(*page, syllabusNum));
    QVERIFY(!child<QWidget>(*page, "adminHiddenMessage")->isVisible());
    // click() behaves like the user's click and emits clicked(), which setChecked() would not do.
    child<QCheckBox>(*page, "adminHidden")->click();
    QCOMPARE(child<QWidget>(*page, "adminHiddenMessage")->isVisible(), shown);
}

// The kind selects the title, the help page and the editor in the stack: 34, 35 and 36 give stack
// pages 0, 1 and 2. An unknown kind such as 37 yields an empty title and help address and leaves
// the stack on page 0.
void TstAdminSyllabusPage::optionsPageKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("help");
    QTest::addColumn<int>("stackPage");
    QTest::newRow("drill") << 34 << "Drill Options - Our Syllabus" << "/admin/syllabus_drill.html" << 0;
    QTest::newRow("chord") << 35 << "Chord Options - Our Syllabus" << "/admin/syllabus_chord.html" << 1;
    QTest::newRow("beaming") << 36 << "Beaming - Our Syllabus" << "/admin/syllabus_beaming.html" << 2;
    QTest::newRow("other") << 37 << "" << "" << 0;
}

void TstAdminSyllabusPage::optionsPageKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, help);
    QFETCH(int, stackPage);
    // The page itself is not used here, but opening it sets up the session that the options page
    // reads its syllabi from.
    const auto page = openPage();
    TSyllabusOptionsPage options(ADMIN_SYLLABUS, mSession.get(), nullptr);
    // titleFor() does more than build a string: it also switches the options page to that syllabus
    // and kind. The help address, stack page and kind below are right only after this call.
    QCOMPARE(options.titleFor(F::Editable, kind), title);
    QCOMPARE(options.helpUrl(), help);
    QCOMPARE(options.stack()->currentIndex(), stackPage);
    QCOMPARE(options.kind(), kind);
    // A syllabus not in the list shows its options under an empty name.
    if (kind == 34)
        QCOMPARE(options.titleFor(999, kind), QStringLiteral("Drill Options - "));
}

// scrapePage() moves the editor's values into the syllabus record in memory, and saveSyllabi()
// then writes the record to the database. Its return value says whether the window may close, not
// whether anything changed.
void TstAdminSyllabusPage::optionsPageScrape()
{
    const auto page = openPage();
    // These pointers refer to the session's own records, the same ones the options page changes,
    // so modified() and drillOptions can be watched from here.
    const TSyllabusPtr syllabus = mSession->syllabi()->findSyllabus(F::Editable);
    const TSyllabusPtr supplied = mSession->syllabi()->findSyllabus(F::Supplied);
    QVERIFY(syllabus && supplied);
    TSyllabusOptionsPage options(ADMIN_SYLLABUS, mSession.get(), nullptr);
    // Before any kind is shown, and with unchanged values, nothing changes.
    QVERIFY(options.scrapePage());
    // Loading each editor and reading it straight back must give equal values. If an editor
    // altered a value on the way, the supplied syllabus would be marked modified merely by being
    // looked at.
    for (const int kind : {34, 35, 36}) {
        options.titleFor(F::Supplied, kind);
        QVERIFY(options.scrapePage());
        QVERIFY2(!supplied->modified(), qPrintable(QString::number(kind)));
    }
    // A syllabus without beat groupings cannot close its beaming window.
    options.titleFor(F::Editable, 36);
    // The third part is filled in here and the fourth left open, so the box is recognised by "Time
    // Signatures" and not by its full text.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, QStringLiteral("Time Signatures"), std::nullopt});
    QVERIFY(!options.scrapePage());
    // A changed rhythm name marks the options changed; the syllabus is written by the page.
    options.titleFor(F::Editable, 34);
    auto *editor = qobject_cast<TSyllabusOptionsWidget *>(options.stack()->currentWidget());
    QVERIFY(editor);
    auto *british = editor->findChild<QCheckBox *>(QStringLiteral("cbRhythmUK"));
    QVERIFY(british);
    british->setChecked(true);
    QVERIFY(options.scrapePage());
    QVERIFY(syllabus->drillOptions.rhythmUK);
    QVERIFY(syllabus->modified());
    // Until this call the change exists only in the record. The query that follows proves that it
    // reached the options table.
    QVERIFY(page->saveSyllabi());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT RHYTHM_UK FROM G_DRILL_OPTIONS WHERE "
                                                                   "DRILL_OPTIONS_NUM = 1000001")),
             QStringList{QStringLiteral("1")});
    // A syllabus marked deleted is not written to.
    const TSyllabusPtr locked = mSession->syllabi()->findSyllabus(F::Locked);
    // The editor found earlier is used again: drill options of every syllabus share one widget in
    // the stack, which this call fills with the locked syllabus's values.
    options.titleFor(F::Locked, 34);
    editor->findChild<QCheckBox *>(QStringLiteral("cbRhythmUS"))->setChecked(true);
    // Marked after the box is changed and before the scrape, as when a syllabus is deleted while
    // its options window is open. The window may still close, but the change must be dropped.
    locked->setDeleted();
    QVERIFY(options.scrapePage());
    QVERIFY(!locked->drillOptions.rhythmUS);
}

void TstAdminSyllabusPage::optionsWindowOfThePage()
{
    const auto page = openPage();
    QVERIFY(select(*page, F::Editable));
    QList<TAdminForm *> forms;
    QList<bool> connects;
    // Records the request without showing or connecting the window. That is why
    // optionsFormFinished() is called by hand further down.
    connect(page.get(), &TAdminPage::showAdminForm, this, [&](TAdminForm *form, bool needsConnect) {
        forms << form;
        connects << needsConnect;
    });
    // Opens the chord options and then the drill options. Both requests must carry the same
    // window, which is created once and given a new kind, so the receiver is told to connect it
    // only the first time: true, then false.
    page->on_actionChordSymbolOptions_triggered();
    page->on_actionDrillOptions_triggered();
    QCOMPARE(forms.size(), 2);
    QCOMPARE(forms.at(0), forms.at(1));
    // The inner parentheses keep the comma in the braces from being taken as a separator between
    // macro arguments.
    QCOMPARE(connects, (QList<bool>{true, false}));
    auto *form = qobject_cast<TAdminFormGeneric *>(forms.first());
    QVERIFY(form);
    auto *options = qobject_cast<TSyllabusOptionsPage *>(form->page());
    QVERIFY(options);
    // The window holds the kind asked for last, drill, although it was created for chords.
    QCOMPARE(options->kind(), 34);
    QCOMPARE(options->syllabusNum(), int(F::Editable));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Closing the chord window rebuilds the chord-symbol map; the drill window does not.
    QSignalSpy chords(mSession.get(), &TAppSession::chordsChanged);
    // The drill options are current at this point, so the spy must stay at 0. After the switch
    // back to chords, the same call must bring it to exactly 1.
    page->optionsFormFinished();
    QCOMPARE(chords.count(), 0);
    page->on_actionChordSymbolOptions_triggered();
    page->optionsFormFinished();
    QCOMPARE(chords.count(), 1);
    QCOMPARE(page->shownSyllabus(), int(F::Editable));
}

// A launch's syllabus is used only when a launch session is active, the number is given and not
// zero, and the syllabus is in the list. If one of these fails, the page falls back to the
// supplied syllabus. The "no launch" row still names a syllabus, to show that the session flag
// decides.
void TstAdminSyllabusPage::launchShowsItsSyllabus_data()
{
    QTest::addColumn<bool>("ltiSession");
    QTest::addColumn<QString>("viewSyllabus");
    QTest::addColumn<bool>("hideLocked");
    QTest::addColumn<int>("shown");
    // Without a launch's syllabus the page starts on the first row, the supplied one.
    QTest::newRow("launch's syllabus") << true << QString::number(F::Locked) << false << int(F::Locked);
    QTest::newRow("another of the school's") << true << QString::number(F::Editable) << false << int(F::Editable);
    QTest::newRow("none named") << true << QString() << false << int(F::Supplied);
    QTest::newRow("zero") << true << QStringLiteral("0") << false << int(F::Supplied);
    QTest::newRow("not let into the list") << true << QString::number(F::Locked) << true << int(F::Supplied);
    QTest::newRow("no launch") << false << QString::number(F::Locked) << false << int(F::Supplied);
}

// The syllabus a learning platform's launch names is the one shown when the page opens,
// when the list's filter lets it in.
void TstAdminSyllabusPage::launchShowsItsSyllabus()
{
    QFETCH(bool, ltiSession);
    QFETCH(QString, viewSyllabus);
    QFETCH(bool, hideLocked);
    QFETCH(int, shown);
    // Hiding the syllabus takes it out of the list under the page's opening filter. The update has
    // to come before openPage(), which reads the syllabi.
    if (hideLocked)
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("UPDATE G_SYLLABUS SET ADMIN_HIDDEN = 1 WHERE SYLLABUS_NUM = %1").arg(F::Locked)));
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mLtiSession = ltiSession;
    // With no syllabus to name, the attribute is left out altogether, which is a different case
    // from the explicit "0" of another row.
    TLtiLaunch::parse(settings->mLtiLaunch,
                      viewSyllabus.isEmpty()
                          ? QStringLiteral("<lti resource_link_id='view'/>")
                          : QStringLiteral("<lti resource_link_id='view' custom_view_syllabus='%1'/>").arg(viewSyllabus));
    const auto page = openPage();
    QCOMPARE(page->shownSyllabus(), shown);
    // The list's current row and the details must agree. Checking shownSyllabus() alone would miss
    // a page that shows one syllabus while another is selected.
    QCOMPARE(list(*page)->currentRow(), list(*page)->rowOfValue(shown));
    QCOMPARE(child<QLineEdit>(*page, "edtSyllabusName")->text(),
             stored(QStringLiteral("SYLLABUS_NAME"), shown).trimmed());
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstAdminSyllabusPage)
#include "tst_admin_syllabus_page.moc"
