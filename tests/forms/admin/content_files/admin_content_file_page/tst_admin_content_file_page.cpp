// The Library page over the fixture library in a copy of the packaged database: the tree's
// groups, columns and locks, favourites, the filters of each application, the search, the
// reselection after a reload and after a failed save, the item a changed question selects,
// and the actions each access level is offered.

#include "../support/library_page_scenarios.h"

#include "core/drill_settings.h"
#include "packaged_test_database.h"
#include "screenshot_suffix.h"
#include "widget/admin/admin_page_factory.h"

#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTextEdit>

namespace S = LibraryPageScenarios;
namespace F = LibraryPageFixture;
using Page = TAdminContentFilePage;

// Lets a TTypeValue be held in a QVariant, which is how the "shown" column of
// questionChangeSelects_data travels to its test.
Q_DECLARE_METATYPE(TTypeValue)

namespace {

// How searchFollowsEdits changes the library after the first search.
enum class Edit {
    // The details editor gives the Nocturne's default extract the description "Zebra"
    // instead of "Slow".
    DetailsEditor,
    // The question "Interval names" is renamed and saved, as the question editor does.
    QuestionSaved,
    // The Administrator deletes the masterclass's introduction from the page.
    ExtractDeleted,
    // The sketch's description becomes "Zebra" in the database and the page reloads.
    DatabaseReload,
};

// Read by settingsWithTerminology at each call, so a test can change the terminology between two
// refreshes without installing another reader.
int rhythmTerminology = 0;

TDrillSettings settingsWithTerminology()
{
    TDrillSettings values;
    values.rhythmTerminology = rhythmTerminology;
    return values;
}

} // namespace

// Tests share one database copy, opened once, but each gets a new session from init(). Tests that
// need other contents, or that write through the program's editors, open a copy of their own and
// replace the session. Most scenarios live in LibraryPageScenarios, and the slots here hand them
// the session and the expected rows.
class TstAdminContentFilePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void wholeTree();
    void favouritesMode();
    void noFavourites();
    void filters_data();
    void filters();
    void applicationTwo();
    void suppliedMediaAreIncluded();
    void searchText_data();
    void searchText();
    void sharedDescriptionFollowsTerminology();
    void searchFollowsEdits_data();
    void searchFollowsEdits();
    void reselectAfterReload();
    void failedSaveKeepsRow();
    void questionChangeSelects_data();
    void questionChangeSelects();
    void actionsByAccess_data();
    void actionsByAccess();
    void editorsNeedTeacher_data();
    void editorsNeedTeacher();
    void registeredAsLibrary();
    void screenshotOfTheTree();

private:
    // The session of a user of the access level; the teacher's favourites when userNum is
    // the teacher's.
    void signIn(TUserAccessLevel access, int userNum = F::TeacherUserNum);

    // Declared before the connection and the session, so it is destroyed after both of them.
    TPackagedTestDatabase mDatabases{QStringLiteral("content-file-page")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstAdminContentFilePage::initTestCase()
{
    // Opened with the fixture's rows added. The page tests that rely on F:: numbers need these
    // rows, while suppliedMediaAreIncluded opens a copy without them.
    mDatabase = mDatabases.open(F::embeddedRows());
    QVERIFY(mDatabase.isOpen());
}

void TstAdminContentFilePage::init()
{
    // Puts back application 1 after applicationTwo, and comes before signIn so that the session is
    // created under the right application.
    S::useApplication(1, false);
    S::forgetLibrary();
    signIn(TUserAccessLevel::Teacher);
    // Starts the queue of scripted answers for message boxes. cleanup() asks it for problems, so a
    // test has to account for the answers it queues.
    TScriptedAnswers::startQueue();
}

// Replaces any session already there, so a test may call it again after init() to change the user.
// The database has to be set before the favourites are loaded from it. A QVERIFY that fails in
// here marks the test as failed but returns only from this function.
void TstAdminContentFilePage::signIn(TUserAccessLevel access, int userNum)
{
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TUser user;
    user.userNum = userNum;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    QVERIFY(mSession->reloadFavouriteQuestions());
}

void TstAdminContentFilePage::cleanup()
{
    // Asked before clear(), while the queue still holds what the test left in it.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
    S::forgetLibrary();
}

void TstAdminContentFilePage::wholeTree()
{
    S::wholeTree(*mSession);
}

void TstAdminContentFilePage::favouritesMode()
{
    S::favouritesMode(*mSession);
}

void TstAdminContentFilePage::noFavourites()
{
    // A user number other than the teacher's, so the fixture's favourites do not belong to this
    // session.
    signIn(TUserAccessLevel::Teacher, 1000099);
    S::noFavourites(*mSession);
}

void TstAdminContentFilePage::filters_data()
{
    QTest::addColumn<QStringList>("unchecked");
    QTest::addColumn<QStringList>("expected");
    using S::row;
    // Each row unchecks the named actions, and the others stay checked. The expected entries pair
    // an item type with its number, 3 for a file and 4 for an extract. Without audio, the Prelude
    // and the supplied Minuet drop out together with their extracts.
    QTest::newRow("no audio") << QStringList{"actionShowAudio"}
                              << QStringList{row(3, F::Portrait),     row(4, F::PortraitEyes), row(3, F::Sketch),
                                             row(3, F::Masterclass),  row(4, F::MasterclassIntro),
                                             row(3, F::Chorale),      row(4, F::ChoralePhrase), row(3, F::Nocturne),
                                             row(4, F::NocturneStart)};
    QTest::newRow("no images, notation or MIDI")
        << QStringList{"actionShowImage", "actionShowNotation", "actionShowMidi"}
        << QStringList{row(3, F::Masterclass),    row(4, F::MasterclassIntro), row(3, F::Prelude),
                       row(4, F::PreludeOpening), row(4, F::PreludeSameName),  row(3, F::SuppliedMinuet),
                       row(4, F::SuppliedTrio)};
    // With audio and MIDI unchecked as well, only images and notation remain, which leaves the
    // Portrait, the Sketch and the Chorale.
    QTest::newRow("no web video") << QStringList{"actionShowWebVideo", "actionShowAudio", "actionShowMidi"}
                                  << QStringList{row(3, F::Portrait), row(4, F::PortraitEyes), row(3, F::Sketch),
                                                 row(3, F::Chorale), row(4, F::ChoralePhrase)};
    // Audio is the only media kind left, and the supplied Minuet, an audio file too, is removed by
    // the included media filter. Only the custom Prelude passes both.
    QTest::newRow("no included media") << QStringList{"actionShowKoldar", "actionShowImage", "actionShowNotation",
                                                      "actionShowMidi", "actionShowWebVideo"}
                                       << QStringList{row(3, F::Prelude), row(4, F::PreludeOpening),
                                                      row(4, F::PreludeSameName)};
    QTest::newRow("no custom media") << QStringList{"actionShowCustom"}
                                     << QStringList{row(3, F::SuppliedMinuet), row(4, F::SuppliedTrio)};
    // Custom and included media both stay checked here, yet nothing is listed: an item must pass
    // the filter of its kind as well as that of its origin.
    QTest::newRow("no media kind")
        << QStringList{"actionShowAudio", "actionShowImage", "actionShowNotation", "actionShowMidi",
                       "actionShowWebVideo"}
        << QStringList{};
}

void TstAdminContentFilePage::filters()
{
    QFETCH(QStringList, unchecked);
    QFETCH(QStringList, expected);
    S::filters(*mSession, unchecked, expected);
}

void TstAdminContentFilePage::applicationTwo()
{
    S::useApplication(2, false);
    // The session from init() was created under application 1, so the user signs in again after
    // the switch.
    signIn(TUserAccessLevel::Teacher);
    S::applicationTwo(*mSession);
}

// The packaged database's own media, without the fixture, are included items: locked, and
// shown or left out with "Show included media" whatever "Show custom media" says.
void TstAdminContentFilePage::suppliedMediaAreIncluded()
{
    TPackagedTestDatabase databases(QStringLiteral("content-file-page-supplied"));
    // Opened without the fixture's rows, so the file numbers read below are those of the package
    // alone.
    const QSqlDatabase supplied = databases.open();
    QVERIFY(supplied.isOpen());
    const QStringList fileNums =
        TPackagedTestDatabase::rows(supplied, QStringLiteral("SELECT FILE_NUM FROM C_CONTENT_FILE WHERE HIDDEN = 0 "
                                                              "ORDER BY FILE_NUM"));
    QVERIFY(!fileNums.isEmpty());
    // Set up by hand because signIn() always uses the shared database.
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(supplied);
    TUser user;
    user.userNum = F::TeacherUserNum;
    user.access = TUserAccessLevel::Teacher;
    mSession->setCurrentUser(user, false, false);
    // The session goes before the database copy it reads.
    const auto signOut = qScopeGuard([this] { mSession.reset(); });
    // Declared after the guard, and locals are destroyed in reverse order, so the page is gone
    // before the session it was opened on.
    const auto page = S::openPage(*mSession);
    QVERIFY(page);
    S::useSearch(*page);
    TTreeWidget *fileTree = S::tree(*page);
    // The supplied files whose row is not as expected: missing, shown, or without the lock.
    const auto wrongRows = [&](bool expected) {
        // Returns the file numbers rather than a bool, so a failed comparison prints which files
        // are wrong. The lock is recognised by its tooltip and is checked only on rows that exist.
        QStringList wrong;
        for (const QString &fileNum : fileNums) {
            const QTreeWidgetItem *row = fileTree->findItem(fileNum.toInt(), Page::FileItem);
            if (bool(row) != expected
                || (row && row->toolTip(Page::LockColumn) != QStringLiteral("This item cannot be edited or deleted.")))
                wrong.append(fileNum);
        }
        return wrong;
    };
    QCOMPARE(wrongRows(true), QStringList());
    // The supplied media the library hides (the instrument recordings) get no row.
    const QStringList hiddenNums = TPackagedTestDatabase::rows(
        supplied, QStringLiteral("SELECT FILE_NUM FROM C_CONTENT_FILE WHERE HIDDEN = 1 ORDER BY FILE_NUM"));
    // Without this check, an empty result would let the loop below pass without testing anything.
    QVERIFY(!hiddenNums.isEmpty());
    for (const QString &fileNum : hiddenNums)
        QVERIFY2(!fileTree->findItem(fileNum.toInt(), Page::FileItem), qPrintable(fileNum));
    auto *included = page->findChild<QAction *>(QStringLiteral("actionShowKoldar"));
    auto *custom = page->findChild<QAction *>(QStringLiteral("actionShowCustom"));
    // The steps below start from both filters on and go through the other three combinations
    // before returning. The supplied rows must follow the included filter in each of them,
    // whichever way the custom one is set.
    QVERIFY(included->isChecked() && custom->isChecked());
    custom->setChecked(false);
    QCOMPARE(wrongRows(true), QStringList());
    included->setChecked(false);
    QCOMPARE(wrongRows(false), QStringList());
    custom->setChecked(true);
    QCOMPARE(wrongRows(false), QStringList());
    included->setChecked(true);
    QCOMPARE(wrongRows(true), QStringList());
}

void TstAdminContentFilePage::searchText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // Outline lines hold the item type, the number and the text, indented by two spaces for each
    // level below the group. In these rows a composer group carries the number of the first file
    // listed under it, here 1000130.
    QTest::newRow("composer") << QStringLiteral("Schumann")
                              << QStringList{"2 1000130 Schumann, Clara", "  3 1000130 Nocturne",
                                             "    4 1000131 Start", "  3 1000160 Old recording"};
    // A match in a text-based question shows only the group of these questions, because the tree
    // has no row for a single question.
    QTest::newRow("question text") << QStringLiteral("Interval")
                                   << QStringList{"1 0 Text based questions"};
    // The word appears in none of the expected texts: the extract is found by its description, and
    // its file and composer are listed as the path to it.
    QTest::newRow("extract description") << QStringLiteral("Soprano")
                                         << QStringList{"2 1000110 Bach, Johann Sebastian", "  3 1000110 Chorale",
                                                        "    4 1000111 First phrase"};
    QTest::newRow("nothing") << QStringLiteral("Zzyzx") << QStringList{};
}

void TstAdminContentFilePage::searchText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    S::searchText(*mSession, text, expected);
}

// Two rows with one description holding a duration tag: both show it expanded, in the
// terminology the program has at each refresh.
void TstAdminContentFilePage::sharedDescriptionFollowsTerminology()
{
    rhythmTerminology = 0;
    // The reader is static and outlives this test, so the guard puts the previous one back even
    // when a check below returns early.
    const TDrillSettings::Reader previous = TDrillSettings::setReader(&settingsWithTerminology);
    const auto restore = qScopeGuard([previous] { TDrillSettings::setReader(previous); });
    const auto page = S::openPage(*mSession);
    QVERIFY(page);
    S::useSearch(*page);
    const TContentExtractPtr opening = TContentFileData::instance()->findExtract(F::PreludeOpening);
    QVERIFY(opening);
    // Changes the extract in memory only. The shared database is not written, so later tests still
    // find the fixture's text there.
    opening->description.setText(QStringLiteral("Broken chords in [[duration=4 plural]]"));
    // Looks the rows up again at each call, because a refresh may replace the tree's items. A
    // missing row gives an empty list, which fails the comparison instead of dereferencing null.
    const auto descriptions = [&page] {
        TTreeWidget *fileTree = S::tree(*page);
        QTreeWidgetItem *prelude = fileTree->findItem(F::Prelude, Page::FileItem);
        QTreeWidgetItem *openingRow = fileTree->findItem(F::PreludeOpening, Page::ExtractItem);
        return prelude && openingRow ? QStringList{prelude->text(Page::DescriptionColumn),
                                                   openingRow->text(Page::DescriptionColumn)}
                                     : QStringList{};
    };

    page->refreshFileTree();
    // The same stored tag, [[duration=4 plural]], reads "crotchets" with terminology 0 and
    // "quarter notes" with 1. A text expanded once and kept would fail the second comparison.
    QCOMPARE(descriptions(), QStringList(2, QStringLiteral("Broken chords in crotchets")));
    rhythmTerminology = 1;
    page->refreshFileTree();
    QCOMPARE(descriptions(), QStringList(2, QStringLiteral("Broken chords in quarter notes")));
}

// A search shows again what it found only while nothing it looked at changed: after an edit
// through each of the program's writers, the next refresh of the same search text shows the
// library as it now is.
void TstAdminContentFilePage::searchFollowsEdits_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // The edited file is listed after a details edit whatever the search finds; its other
    // extract is listed only when the search finds it.
    QTest::newRow("details editor") << Edit::DetailsEditor << QStringLiteral("Slow")
                                    << QStringList{"2 1000130 Schumann, Clara", "  3 1000130 Nocturne",
                                                   "    4 1000131 Start"}
                                    << QStringList{"2 1000130 Schumann, Clara", "  3 1000130 Nocturne"};
    QTest::newRow("question saved") << Edit::QuestionSaved << QStringLiteral("Interval")
                                    << QStringList{"1 0 Text based questions"} << QStringList{};
    QTest::newRow("extract deleted") << Edit::ExtractDeleted << QStringLiteral("Introduction")
                                     << QStringList{"2 1000140 No composer set", "  3 1000140 Masterclass",
                                                    "    4 1000141 Introduction"}
                                     << QStringList{};
    // The only row that starts with nothing found, so it shows that an empty result is not kept
    // either.
    QTest::newRow("database and reload") << Edit::DatabaseReload << QStringLiteral("Zebra") << QStringList{}
                                         << QStringList{"2 1000150 No composer set", "  3 1000150 Sketch"};
}

void TstAdminContentFilePage::searchFollowsEdits()
{
    QFETCH(Edit, edit);
    QFETCH(QString, text);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    // The edits are written: a database of the test's own.
    TPackagedTestDatabase databases(QStringLiteral("content-file-page-edits"));
    const QSqlDatabase database = databases.open(F::embeddedRows());
    QVERIFY(database.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = F::TeacherUserNum;
    // Deleting needs an administrator: actionsByAccess_data expects the delete action to be
    // disabled for a teacher even on a free file.
    user.access = edit == Edit::ExtractDeleted ? TUserAccessLevel::Admin : TUserAccessLevel::Teacher;
    mSession->setCurrentUser(user, false, false);
    const auto signOut = qScopeGuard([this] { mSession.reset(); });
    const auto page = S::openPage(*mSession);
    QVERIFY(page);
    S::useSearch(*page);
    // This first search gives the page a result it could show again. Without it, the refresh at
    // the end would prove nothing about outdated results.
    S::search(*page, text);
    TTreeWidget *fileTree = S::tree(*page);
    QCOMPARE(S::outline(*fileTree, false), before);

    switch (edit) {
    case Edit::DetailsEditor: {
        // The edit action works on the current row, so the file has to be selected before it is
        // triggered.
        QVERIFY(S::select(*page, Page::FileItem, F::Nocturne));
        // The details editor is modal, and the call that opens it returns only after it has
        // closed. The timer therefore has to be running beforehand: it fires inside the dialog's
        // event loop every 20 ms and does nothing until the editor is the active modal window.
        QTimer typist;
        bool typed = false;
        connect(&typist, &QTimer::timeout, this, [&typed] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->inherits("TContentFileEditor"))
                return;
            if (auto *description = modal->findChild<QTextEdit *>(QStringLiteral("description"))) {
                description->setPlainText(QStringLiteral("Zebra"));
                typed = true;
            }
            // Closes the editor even when the description field was not found. The test then fails
            // at QVERIFY(typed) instead of waiting in the dialog for ever.
            modal->close();
        });
        typist.start(20);
        page->on_actionEditDetails_triggered();
        QVERIFY(typed);
        // Read from the database to show that closing the editor saved the text. The file's number
        // serves as EXTRACT_NUM because a file's default extract has the same number as the file.
        QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT EXTRACT_DESC FROM C_CONTENT_EXTRACT "
                                                                       "WHERE EXTRACT_NUM = %1")
                                                            .arg(F::Nocturne))
                     .toString(),
                 QStringLiteral("Zebra"));
        break;
    }
    case Edit::QuestionSaved: {
        const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(F::IntervalNames);
        QVERIFY(question);
        question->name.setText(QStringLiteral("Scales"));
        question->setModified();
        TTaskResult result;
        QVERIFY2(TContentQuestionData::instance()->saveQuestions(result, database), qPrintable(result.fullMessage()));
        // Sent by hand because saveQuestions is called directly, with no editor to announce the
        // change. File and extract are 0, as for the text-based question in
        // questionChangeSelects_data.
        Q_EMIT mSession->questionsChanged(F::IntervalNames, 0, 0);
        break;
    }
    case Edit::ExtractDeleted:
        QVERIFY(S::select(*page, Page::ExtractItem, F::MasterclassIntro));
        // Queued before the click, because the confirmation is asked while on_btnDelete_clicked is
        // still running.
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
        page->on_btnDelete_clicked();
        QVERIFY(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT EXTRACT_NUM FROM C_CONTENT_EXTRACT "
                                                                    "WHERE EXTRACT_NUM = %1")
                                                         .arg(F::MasterclassIntro))
                    .isEmpty());
        break;
    case Edit::DatabaseReload:
        // Plain SQL goes past the objects already loaded, so the page cannot know of the new text
        // until reloadFileList reads the library again.
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("UPDATE C_CONTENT_EXTRACT SET EXTRACT_DESC = "
                                                                    "'Zebra' WHERE EXTRACT_NUM = %1")
                                                         .arg(F::Sketch)));
        page->reloadFileList(TTypeValue{});
        break;
    }
    // The search text is not entered again, so the page itself has to notice that its earlier
    // result no longer holds.
    page->refreshFileTree();
    QCOMPARE(S::outline(*fileTree, false), after);
}

void TstAdminContentFilePage::reselectAfterReload()
{
    // The scenario receives a function for its SQL, which runs on the same connection as the
    // session, so a reload sees what was written.
    S::reselectAfterReload(*mSession, [this](const QString &sql) { return TPackagedTestDatabase::run(mDatabase, sql); });
}

void TstAdminContentFilePage::failedSaveKeepsRow()
{
    S::failedSaveKeepsRow(*mSession);
}

void TstAdminContentFilePage::questionChangeSelects_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("fileNum");
    QTest::addColumn<int>("extractNum");
    QTest::addColumn<TTypeValue>("shown");
    QTest::newRow("text-based") << F::IntervalNames << 0 << 0 << TTypeValue{Page::TextQuestionsItem, 0};
    // The same question leads to two different rows: with the extract number its extract is
    // selected, and with 0 in the next row the file is.
    QTest::newRow("on an extract, numbers given") << F::OpeningDictation << F::Prelude << F::PreludeOpening
                                                  << TTypeValue{Page::ExtractItem, F::PreludeOpening};
    QTest::newRow("on a file, file given") << F::OpeningDictation << F::Prelude << 0
                                           << TTypeValue{Page::FileItem, F::Prelude};
    // With only the question given, the page has to find the item itself. A default extract has no
    // row of its own and is shown by its file, while another extract, as in the next row, is
    // selected directly.
    QTest::newRow("question only, default extract") << F::ChoraleAnalysis << 0 << 0
                                                    << TTypeValue{Page::FileItem, F::Chorale};
    QTest::newRow("question only, other extract") << F::PortraitQuestion << 0 << 0
                                                  << TTypeValue{Page::ExtractItem, F::PortraitEyes};
}

void TstAdminContentFilePage::questionChangeSelects()
{
    QFETCH(int, questionNum);
    QFETCH(int, fileNum);
    QFETCH(int, extractNum);
    QFETCH(TTypeValue, shown);
    S::questionChangeSelects(*mSession, questionNum, fileNum, extractNum, shown);
}

void TstAdminContentFilePage::actionsByAccess_data()
{
    // The access level is stored as an int and cast back in the test, so the enum needs no
    // metatype declaration.
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("deleteEnabled");
    QTest::addColumn<bool>("editEnabled");
    QTest::addColumn<bool>("newEnabled");
    QTest::addColumn<QString>("notation");

    const int teacher = int(TUserAccessLevel::Teacher);
    const int admin = int(TUserAccessLevel::Admin);
    const int assistant = int(TUserAccessLevel::Assistant);
    // The numbers after the access level are item types: 2 for a group, 3 for a file and 4 for an
    // extract. The last column is the text of the notation action, left blank where the action
    // must be hidden.
    QTest::newRow("teacher, free file") << teacher << 3 << F::Sketch << false << true << true << "Edit notation";
    QTest::newRow("admin, free file") << admin << 3 << F::Sketch << true << true << true << "Edit notation";
    QTest::newRow("assistant, free file") << assistant << 3 << F::Sketch << false << false << false
                                          << "View notation";
    // Notation in use cannot be deleted even by an administrator, and its action offers viewing
    // instead of editing. The free Sketch above allows both.
    QTest::newRow("admin, used notation") << admin << 3 << F::Chorale << false << true << true << "View notation";
    // The lock takes away deletion only: the edit action stays enabled for supplied items too.
    QTest::newRow("admin, not editable") << admin << 3 << F::SuppliedMinuet << false << true << true << "";
    QTest::newRow("admin, not editable extract") << admin << 4 << F::SuppliedTrio << false << true << true << "";
    QTest::newRow("admin, free extract") << admin << 4 << F::MasterclassIntro << true << true << true << "";
    QTest::newRow("admin, notation extract") << admin << 4 << F::ChoralePhrase << false << true << true
                                             << "View notation";
    // A group can be neither edited nor deleted, but new items can still be added from it.
    QTest::newRow("admin, group") << admin << 2 << F::Chorale << false << false << true << "";
}

void TstAdminContentFilePage::actionsByAccess()
{
    QFETCH(int, access);
    QFETCH(int, itemType);
    QFETCH(int, value);
    QFETCH(bool, deleteEnabled);
    QFETCH(bool, editEnabled);
    QFETCH(bool, newEnabled);
    QFETCH(QString, notation);
    signIn(TUserAccessLevel(access));
    const S::Offered offered = S::offered(*mSession, itemType, value);
    QCOMPARE(offered.deleteEnabled, deleteEnabled);
    QCOMPARE(offered.editEnabled, editEnabled);
    QCOMPARE(offered.newEnabled, newEnabled);
    // The text is compared only when the action is visible, since the text of a hidden action is
    // of no interest to the user.
    QCOMPARE(offered.editNotationVisible, !notation.isEmpty());
    if (!notation.isEmpty())
        QCOMPARE(offered.editNotationText, notation);
}

void TstAdminContentFilePage::editorsNeedTeacher_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("opens");
    // addRow builds the row name from a format, so each action gets two distinct names. QtTest
    // stores a streamed const char pointer as a QString, which matches the column's type.
    for (const char *action : {"actionEditComposers", "actionEditChordPresets"}) {
        QTest::addRow("%s, assistant", action) << int(TUserAccessLevel::Assistant) << action << false;
        QTest::addRow("%s, teacher", action) << int(TUserAccessLevel::Teacher) << action << true;
    }
}

void TstAdminContentFilePage::editorsNeedTeacher()
{
    QFETCH(int, access);
    QFETCH(QString, action);
    QFETCH(bool, opens);
    signIn(TUserAccessLevel(access));
    // The pointer from qPrintable is valid only until the end of this statement. The returned list
    // has one entry for each dialog, so an assistant must get none and a teacher exactly one.
    const QStringList opened = S::dialogsOpenedBy(*mSession, qPrintable(action));
    QCOMPARE(opened.size(), opens ? 1 : 0);
}

// Page 30 is registered as the Library with its help page.
void TstAdminContentFilePage::registeredAsLibrary()
{
    // Looked up by page number. The page opened below must report the same number, which ties the
    // registration to the class.
    const TAdminPageFactory *factory = TAdminPageFactory::find(ADMIN_CONTENT_FILE);
    QVERIFY(factory);
    QCOMPARE(factory->key(), QStringLiteral("library"));
    QCOMPARE(QString::fromLatin1(factory->caption()), QStringLiteral("Library"));
    const auto page = S::openPage(*mSession);
    QVERIFY(page);
    QCOMPARE(page->helpUrl(), QStringLiteral("/main/library.html"));
    QCOMPARE(page->pageId(), ADMIN_CONTENT_FILE);
}

// The tree as the window paints it, saved beside the test program on an X server: rows,
// content icons and the lock are painted, not blank.
void TstAdminContentFilePage::screenshotOfTheTree()
{
    const auto page = S::openPage(*mSession);
    QVERIFY(page);
    S::useSearch(*page);
    // Item positions and painting depend on a window that is really shown, so the geometry is read
    // only after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    TTreeWidget *fileTree = S::tree(*page);
    QTreeWidgetItem *prelude = fileTree->findItem(F::Prelude, Page::FileItem);
    QVERIFY(!prelude->icon(Page::MediaColumn).isNull());
    QVERIFY(!prelude->icon(Page::LockColumn).isNull());
    // Differing cache keys show that the media icon and the lock are two pictures, not one icon
    // used in both columns.
    QVERIFY(prelude->icon(Page::MediaColumn).cacheKey() != prelude->icon(Page::LockColumn).cacheKey());

    const QImage shot = page->grab().toImage();
    // An empty suffix means that no picture is saved. The checks on the painted lock below run in
    // either case.
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("library_tree%1.png").arg(suffix)));
    // The lock column of the prelude's row holds a picture: its pixels are not all alike.
    const QRect lockCell = fileTree->visualItemRect(prelude).intersected(
        QRect(fileTree->header()->sectionViewportPosition(Page::LockColumn), 0,
              fileTree->header()->sectionSize(Page::LockColumn), fileTree->viewport()->height()));
    // The cell is the overlap of the row's rectangle and the lock column, both in viewport
    // coordinates. It is empty when the row is scrolled out of view or the column has no width,
    // and there would be nothing to grab.
    QVERIFY(!lockCell.isEmpty());
    const QImage cell = fileTree->viewport()->grab(lockCell).toImage();
    // A set keeps each colour once, so its size is the number of different colours in the cell.
    QSet<QRgb> colours;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x)
            colours.insert(cell.pixel(x, y));
    }
    // A blank cell has one colour, and a plain line or border adds a second. At least three are
    // needed before the cell counts as holding a picture.
    QVERIFY2(colours.size() > 2, "the lock is not painted");
}

// The page is made of widgets, so this main creates a full QApplication.
QTEST_MAIN(TstAdminContentFilePage)
#include "tst_admin_content_file_page.moc"
