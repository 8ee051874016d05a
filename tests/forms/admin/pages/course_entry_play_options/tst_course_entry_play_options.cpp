// The play options dialog of a drill entry: it shows the stored options and attempts, a
// close copies what the teacher changed into the entry's drill settings (and nothing when
// nothing changed or the entry may not be changed), the bits it does not show keep their
// stored values, and the entry's write stores the result with its format version.

#include "forms/admin/pages/course_entry_play_options.h"

#include "packaged_test_database.h"

#include "content/course/records/course_entry_list.h"
#include "core/program_version.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "widget/help/help_system.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace PlayOptionsCases {

// The fixture rows, the entry built in memory and the query for the stored row share these keys,
// so a changed number has to reach them all through these constants.
constexpr int CourseNum = 1000301;
constexpr int EntryNum = 1;
// The format version stands from bit 24 up, just above bit 23, the highest of the hidden bits.
// Stored defaults are thus (1 << 24) | 7 = 16777223, and a column below 1 << 24 carries no
// version.
constexpr qint64 Version = qint64(1) << 24;

// The check boxes by their bit of the options.
const QList<QPair<int, QString>> Boxes{
    {1, QStringLiteral("allowRecordingReview")},
    {2, QStringLiteral("allowStartingPitchPreview")},
    {4, QStringLiteral("allowTempoPreview")},
    {16, QStringLiteral("disableStartingPitch")},
    {32, QStringLiteral("disableCountin")},
    {64, QStringLiteral("disableMetronomeDuringPlayback")},
    {128, QStringLiteral("disableMetronomeWhileRecording")},
    {256, QStringLiteral("disablePlaybackBeforeRecording")},
};

// Bit 3 and a few of bits 9 to 23, which the dialog does not show.
constexpr int HiddenBits = 8 | 512 | 0x4000 | 0x800000;

// A course with one library drill whose stored column is given as it stands in the table.
QStringList fixture(qint64 storedColumn, int attempts)
{
    // The course comes before its entry and the entry before its drill, so that no row names a
    // parent that is not there yet. The last number goes into the column as given, with no version
    // added, which lets a case store a value without one.
    return {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (%1, 0, 2, "
                           "'Recorded')")
                .arg(CourseNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (%1, %2, "
                           "4, 'Sing')")
                .arg(CourseNum)
                .arg(EntryNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, RECORD_ATTEMPTS, "
                           "PLAY_RECORD_OPTIONS) VALUES (%1, %2, %3, %4)")
                .arg(CourseNum)
                .arg(EntryNum)
                .arg(attempts)
                .arg(storedColumn)};
}

// The course number alone finds the row, because the fixture gives the course a single drill. The
// two columns stand in the order in which the expected "attempts|options" texts are built.
QString storedState()
{
    return QStringLiteral("SELECT RECORD_ATTEMPTS, PLAY_RECORD_OPTIONS FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = %1")
        .arg(CourseNum);
}

// The bytes the help viewer should receive for one page. The closing '\0' is added as a char: as a
// string literal it would add nothing, and two commands in a row would lose the mark between them.
QByteArray helpCommand(const QString &page)
{
    return "hide index;setSource qthelp://com.zentoria.Zentoria."
        + QByteArray::number(TProgramVersion::instance()->numbers().value(0)) + "/doc" + page.toLatin1() + '\0';
}

// Qt Test runs the private slots in the order of their declaration, once for each row of the
// matching _data slot, with initTestCase first and cleanupTestCase last. readEntry is no slot, so
// it is not run as a test.
class TstCourseEntryPlayOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void showsTheStoredOptions_data();
    void showsTheStoredOptions();
    void closeStoresWhatChanged_data();
    void closeStoresWhatChanged();
    void helpButtonOpensItsPage();

private:
    // A fresh copy with the entry stored so, and the entry read from it.
    TCourseEntryPtr readEntry(qint64 storedColumn, int attempts);

    // Declared before the connection below and so destroyed after it, as members go in reverse
    // order.
    TPackagedTestDatabase mDatabases;
    // Each readEntry call replaces this connection. An entry has to be written and its row read
    // back before the next call, or the check would look at another copy.
    QSqlDatabase mDatabase;
    QTemporaryDir mViewerDir;
    // Never shown. The dialogs are windows of their own, so they become visible all the same, and
    // as locals they are gone before this parent is.
    QWidget mParent;
};

// A failed check here keeps every test of the class from running.
void TstCourseEntryPlayOptions::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(mViewerDir.isValid());
    // A started process inherits the environment as it is at that moment, so the variable has to
    // be set before the first request for help. The path is a stem: the help test reads
    // "viewer.stdin" in this directory.
    qputenv("KD_HELP_VIEWER_RECORD", QFile::encodeName(mViewerDir.filePath(QStringLiteral("viewer"))));
}

void TstCourseEntryPlayOptions::cleanupTestCase()
{
    // Done here and not left to program exit, so that the application object and the viewer's
    // directory still exist while the help system is taken down.
    THelpSystem::destroyInstance();
}

// Returns null on failure, because QVERIFY contains a plain return and cannot stand in a function
// with a result. Callers therefore have to check the pointer first.
TCourseEntryPtr TstCourseEntryPlayOptions::readEntry(qint64 storedColumn, int attempts)
{
    mDatabase = mDatabases.open(fixture(storedColumn, attempts));
    if (!mDatabase.isOpen())
        return {};
    TTaskResult result;
    TSqlQuery query(mDatabase);
    TCourseEntryList entries;
    // The size is tested before first() is called, which must not be used on an empty list. An
    // entry without drill settings counts as a failure too, as the tests use drill() unchecked.
    if (!entries.readDB(result, query, CourseNum, false) || entries.size() != 1 || !entries.first()->drill()) {
        qWarning().noquote() << result.fullMessage();
        return {};
    }
    // The list ends with this function; the returned shared pointer keeps the entry alive.
    return entries.first();
}

void TstCourseEntryPlayOptions::showsTheStoredOptions_data()
{
    QTest::addColumn<qint64>("storedColumn");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("attemptsText");
    // Names in ascending order of their bits, since the lists are compared element by element.
    QTest::addColumn<QStringList>("ticked");

    // Bits 1, 2 and 4, together the default value 7.
    const QStringList previews{QStringLiteral("allowRecordingReview"), QStringLiteral("allowStartingPitchPreview"),
                               QStringLiteral("allowTempoPreview")};
    const QString both = QStringLiteral("Playback and Recording Options");
    // -1: an entry made in memory, as the entries page inserts one.
    QTest::newRow("new entry: previews allowed, unlimited attempts")
        << qint64(-1) << 0 << false << true << both << QStringLiteral("Unlimited") << previews;
    QTest::newRow("stored defaults") << (Version | 7) << 0 << false << true << both << QStringLiteral("Unlimited")
                                     << previews;
    // 16 + 64 + 256 tick three switches; with bits 1, 2 and 4 clear, no preview is ticked, and the
    // hidden bits must not tick anything.
    QTest::newRow("switches off, bits it does not show set")
        << (Version | HiddenBits | 16 | 64 | 256) << 12 << false << true << both << QStringLiteral("12")
        << QStringList{QStringLiteral("disableStartingPitch"), QStringLiteral("disableMetronomeDuringPlayback"),
                       QStringLiteral("disablePlaybackBeforeRecording")};
    // A stored value without the format version reads as the default.
    QTest::newRow("no version byte") << qint64(16 | 32) << 3 << true << true << both << QStringLiteral("3") << previews;
    // 1 + 32 + 128 tick three boxes. The last of them is hidden without recording but still has to
    // hold its stored state, which a later close relies on.
    QTest::newRow("without recording")
        << (Version | 1 | 32 | 128) << 2 << false << false << QStringLiteral("Playback Options") << QStringLiteral("2")
        << QStringList{QStringLiteral("allowRecordingReview"), QStringLiteral("disableCountin"),
                       QStringLiteral("disableMetronomeWhileRecording")};
}

void TstCourseEntryPlayOptions::showsTheStoredOptions()
{
    QFETCH(qint64, storedColumn);
    QFETCH(int, attempts);
    QFETCH(bool, readOnly);
    QFETCH(bool, recording);
    QFETCH(QString, heading);
    QFETCH(QString, attemptsText);
    QFETCH(QStringList, ticked);

    TCourseEntryPtr entry;
    // The row's attempts are not put into this entry, so the expected 0 and "Unlimited" have to
    // come from the defaults of a new entry.
    if (storedColumn < 0) {
        entry = TCourseEntryPtr::create();
        entry->setEntryType(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary);
        entry->setKey(CourseNum, EntryNum);
    } else {
        entry = readEntry(storedColumn, attempts);
    }
    QVERIFY(entry);
    TCourseEntryPlayOptions dialog(entry, readOnly, recording, &mParent);
    // show() returns at once, unlike exec(). It has to come before the checks with isVisible(),
    // which is false for every child of a window that is not shown.
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), heading);
    QVERIFY(dialog.findChild<QToolButton *>(QStringLiteral("btnHelp"))->isVisible());
    auto *playGroup = dialog.findChild<QGroupBox *>(QStringLiteral("playGroup"));
    auto *recordGroup = dialog.findChild<QGroupBox *>(QStringLiteral("recordGroup"));
    QCOMPARE(playGroup->isEnabled(), !readOnly);
    QCOMPARE(recordGroup->isEnabled(), !readOnly);
    QCOMPARE(recordGroup->isVisible(), recording);
    // isVisibleTo leaves the record group's own hidden state out of account, so this asks whether
    // the box is hidden apart from that group.
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("disableMetronomeWhileRecording"))->isVisibleTo(recordGroup),
             recording);
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("allowedRecordingAttempts"));
    QCOMPARE(spin->value(), attempts);
    QCOMPARE(spin->text(), attemptsText);
    QStringList shown;
    // Walking the list in bit order gives the order the expected names have. Hidden boxes are
    // counted as well, since isChecked() does not depend on visibility.
    for (const auto &[bit, name] : Boxes) {
        if (dialog.findChild<QCheckBox *>(name)->isChecked())
            shown << name;
    }
    QCOMPARE(shown, ticked);

    // A change of language keeps the heading of the entry and the blank title.
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the texts are already renewed when the
    // next lines read them.
    QCoreApplication::sendEvent(&dialog, &languageChange);
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), heading);
}

// Each row gives the column before, the input, and the row expected after the write. In the last
// case 16 and the hidden bits are dropped with the unversioned value: the default 7 plus the
// clicked 32 gives 39, stored with the version as 16777255.
void TstCourseEntryPlayOptions::closeStoresWhatChanged_data()
{
    QTest::addColumn<qint64>("storedColumn");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<int>("upKeys"); // presses of the Up key in the attempts box
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<QString>("stored"); // the row after the entry's write

    const QStringList all{QStringLiteral("allowRecordingReview"), QStringLiteral("allowStartingPitchPreview"),
                          QStringLiteral("allowTempoPreview"), QStringLiteral("disableStartingPitch"),
                          QStringLiteral("disableCountin"), QStringLiteral("disableMetronomeDuringPlayback"),
                          QStringLiteral("disableMetronomeWhileRecording"),
                          QStringLiteral("disablePlaybackBeforeRecording")};
    const auto row = [](int attempts, qint64 options) {
        return QStringLiteral("%1|%2").arg(attempts).arg(options);
    };
    QTest::newRow("closed without a change")
        << (Version | HiddenBits | 4) << 5 << false << true << QStringList{} << 0 << false
        << row(5, Version | HiddenBits | 4);
    // The eight clicks clear 1 + 2 + 4 and set 16 + 32 + 64 + 128 + 256 = 496, while the hidden
    // bits and the version stay.
    QTest::newRow("every box turned over, hidden bits kept")
        << (Version | HiddenBits | 1 | 2 | 4) << 0 << false << true << all << 0 << true
        << row(0, Version | HiddenBits | 16 | 32 | 64 | 128 | 256);
    // The second click undoes the first, so the entry must stay unflagged: what counts is the
    // state at the close, not that something was clicked.
    QTest::newRow("a switch back and forth") << (Version | 7) << 0 << false << true
                                              << QStringList{QStringLiteral("disableCountin"),
                                                             QStringLiteral("disableCountin")}
                                              << 0 << false << row(0, Version | 7);
    // Three steps up from 99 stop at 100. The click clears bit 4, which turns 7 into 3.
    QTest::newRow("attempts raised no higher than 100")
        << (Version | 7) << 99 << false << true << QStringList{QStringLiteral("allowTempoPreview")} << 3 << true
        << row(100, Version | 3);
    // The recording values are kept as they were while the group is hidden.
    QTest::newRow("without recording") << (Version | HiddenBits | 1 | 128) << 4 << false << false
                                       << QStringList{QStringLiteral("disableStartingPitch")} << 0 << true
                                       << row(4, Version | HiddenBits | 1 | 16 | 128);
    // Clicks and keys are still sent here, as the boxes are visible, but disabled widgets ignore
    // them.
    QTest::newRow("read-only entry") << (Version | HiddenBits | 32) << 7 << true << true << all << 2 << false
                                     << row(7, Version | HiddenBits | 32);
    // An entry stored without the format version writes the default with the version.
    QTest::newRow("no version byte, one switch")
        << qint64(HiddenBits | 16) << 0 << false << true << QStringList{QStringLiteral("disableCountin")} << 0 << true
        << row(0, Version | 7 | 32);
}

// The dialog is driven by the mouse and keyboard, so that disabled and hidden controls stay
// as they are; the entry is then written as the entries page writes it.
void TstCourseEntryPlayOptions::closeStoresWhatChanged()
{
    QFETCH(qint64, storedColumn);
    QFETCH(int, attempts);
    QFETCH(bool, readOnly);
    QFETCH(bool, recording);
    QFETCH(QStringList, clicked);
    QFETCH(int, upKeys);
    QFETCH(bool, flagged);
    QFETCH(QString, stored);

    const TCourseEntryPtr entry = readEntry(storedColumn, attempts);
    QVERIFY(entry);
    // Reading must leave the entry unflagged, or the flags checked after the close would say
    // nothing about the dialog.
    QVERIFY(!entry->modified());
    {
        TCourseEntryPlayOptions dialog(entry, readOnly, recording, &mParent);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const QString &name : clicked) {
            auto *box = dialog.findChild<QCheckBox *>(name);
            QVERIFY(box);
            // The click goes straight to the given widget, so hidden boxes have to be skipped by
            // hand. It lands 8 pixels from the left, on the indicator: the middle of a wide box
            // may lie beyond its label, where a click does not toggle it.
            if (box->isVisible())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("allowedRecordingAttempts"));
        for (int press = 0; press < upKeys; ++press)
            QTest::keyClick(spin, Qt::Key_Up);
        dialog.close();
    }
    // With the next two checks this shows that modified() also covers the drill settings: it can
    // be true while the entry's own flag is false.
    QCOMPARE(entry->modified(), flagged);
    QCOMPARE(entry->drill()->modifiedFlag(), flagged);
    // The entry record itself is untouched: its drill settings carry the change.
    QVERIFY(!entry->modifiedFlag());

    TTaskResult result;
    {
        TSqlTransaction transaction(mDatabase);
        TSqlQuery query(mDatabase);
        if (entry->modified())
            QVERIFY2(entry->writeDB(result, query), qPrintable(result.fullMessage()));
        // The commit comes before the row is read back, and also runs when nothing was written, in
        // which case the fixture's row must be unchanged.
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, storedState()), QStringList{stored});
}

void TstCourseEntryPlayOptions::helpButtonOpensItsPage()
{
    const QString record = mViewerDir.filePath(QStringLiteral("viewer.stdin"));
    QVERIFY2(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/assistant")).isExecutable(),
             "the recording viewer is built beside the test");
    THelpSystem::instance()->setAppLanguage(QStringLiteral("Zentoria"), QStringLiteral("en_US"));
    const TCourseEntryPtr entry = readEntry(Version | 7, 0);
    QVERIFY(entry);
    TCourseEntryPlayOptions dialog(entry, false, true, &mParent);
    // click() works on an enabled button without the dialog being shown.
    dialog.findChild<QToolButton *>(QStringLiteral("btnHelp"))->click();
    // Asked for after the button, so that the record shows whether the button asked first.
    const QString marker = QStringLiteral("/main/courses.html");
    THelpSystem::instance()->showHelp(marker, QString());
    // Reads the whole record anew on each call and gives an empty array while the viewer has not
    // created the file yet.
    const auto received = [&record] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The viewer is a separate process, so its record is polled for up to ten seconds. The
    // comparison is exact: a missing, extra or swapped command fails.
    QTRY_COMPARE_WITH_TIMEOUT(received(),
                              helpCommand(QStringLiteral("/admin/course_entries_playback_options.html"))
                                  + helpCommand(marker),
                              10000);
}

} // namespace PlayOptionsCases

QTEST_MAIN(PlayOptionsCases::TstCourseEntryPlayOptions)
#include "tst_course_entry_play_options.moc"
