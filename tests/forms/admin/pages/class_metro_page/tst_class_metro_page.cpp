// The metronome and controllers page of a class, in the form the main window stacks: the
// seven switches shown from the class, the two bits of USE_KEYBOARD and the other switches
// stored when the form closes, nothing written without a change or for a number that names
// no class, a failed store that keeps the form open until a store succeeds, and a user
// below the class rights whose changes are refused with nothing kept.

#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/class_list.h"
#include "content/users/user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_metro_page.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

// Handed to createForm and expected back from the form's formId.
constexpr int FormId = 13;
constexpr int Choir = 1000005;   // every switch on
constexpr int Band = 1000006;    // the keyboard without the piano roll, no guitar
constexpr int SignedIn = 1000100;

// The boxes in the order of the stored columns below.
const char *const Boxes[] = {"use_metro_rhy", "user_chg_metro", "use_keyboard", "usePianoRoll",
                             "use_guitar",    "use_midi_keyboard", "use_solfege"};

// Six columns for seven boxes, because use_keyboard and usePianoRoll share USE_KEYBOARD: the
// keyboard counts 1 and the piano roll 2, so 3 is both and 0 neither.
const QString StoredColumns = QStringLiteral(
    "SELECT USE_METRO, USER_CHG_METRO, USE_KEYBOARD, USE_GUITAR, USE_MIDI_KEYBOARD, USE_SOLFEGE FROM G_CLASS "
    "WHERE CLASS_NUM = %1");

// Looks the text up in the page's own translation context, so an expected text matches what the
// page shows in whatever language is loaded.
QString pageText(const char *source)
{
    return QCoreApplication::translate("TClassMetroPage", source);
}

// Gives null for a name the page does not have. The callers use the result unchecked, so the names
// in Boxes and in the test data must be the object names of the boxes.
QCheckBox *box(const QWidget &page, const char *name)
{
    return page.findChild<QCheckBox *>(QString::fromLatin1(name));
}

// Each box's state, "1" or "0", in the order of Boxes.
QString boxStates(const QWidget &page)
{
    QString states;
    for (const char *name : Boxes)
        states += box(page, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

} // namespace

// Qt Test calls init and cleanup around each test and each data row, so a row starts with its own
// database, session and form. A test opens its form through openForm, changes boxes, closes the
// form and then compares three places: the boxes, the class held by the session and the row in the
// database.
class TstClassMetroPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheClassSwitches_data();
    void showsTheClassSwitches();
    void storesTheChangedSwitches_data();
    void storesTheChangedSwitches();
    void closingWithoutChangesWritesNothing();
    void classOfNoNumberShowsDefaultsAndStoresNothing();
    void failedStoreKeepsTheFormOpen();
    void userBelowTheClassRightsIsRefused();

private:
    // The form of the class for a session of the access level; its page in page.
    TAdminForm *openForm(int classNum, TUserAccessLevel access, TClassMetroPage **page);
    // The columns of the class's row in the order of StoredColumns, parted by bars: a new class
    // reads "1|1|3|1|1|1".
    QString stored(int classNum) const;

    TPackagedTestDatabase mDatabases{QStringLiteral("class-metro-page")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    // Becomes null by itself if the form is destroyed after closing, so cleanup can delete it in
    // either case.
    QPointer<TAdminForm> mForm;
};

void TstClassMetroPage::init()
{
    // The settings are shared by the whole program, so each test sets the ones it relies on again.
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(1, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = false;
    settings->mLtiSession = false;
    settings->publishSharedSettings();
    // Choir names no switch and so shows the defaults of the columns, while Band sets two of them.
    // The tests leave changed rows behind, and two of them create the trigger FIXTURE_REFUSE
    // though just one drops it, so they count on each open starting from this state. The exception
    // is created here because a trigger that raises it needs it to exist.
    mDatabase = mDatabases.open(
        {QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Choir', 47)").arg(Choir),
         QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM, USE_KEYBOARD, USE_GUITAR) "
                        "VALUES (%1, 'Band', 47, 1, 0)")
             .arg(Band),
         QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 47)").arg(Choir),
         QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 47)").arg(Band),
         QStringLiteral("CREATE EXCEPTION E_FIXTURE_REFUSED 'refused by the fixture'")});
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

void TstClassMetroPage::cleanup()
{
    // Any problem the queue of scripted answers reports fails the test here, so the tests need not
    // check the queue themselves.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The form goes before the session, because it was created with a bare pointer to it.
    delete mForm.data();
    mSession.reset();
}

// Returns null if the classes cannot be loaded, and then leaves the page pointer as it was, which
// is why the callers start it at null. Call it once a test: a second call replaces the session
// while the first form still points to the old one.
TAdminForm *TstClassMetroPage::openForm(int classNum, TUserAccessLevel access, TClassMetroPage **page)
{
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TUser user;
    user.userNum = SignedIn;
    // The user's own class is the default one, so the class under test reaches the page through
    // the number given to createForm alone.
    user.classNum = TClass::DefaultClassNum;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    // Loads the classes into the session before the form is made. The tests later look up the same
    // classes there to see what a change left behind.
    if (!mSession->reloadClasses(true))
        return nullptr;
    mForm = TClassMetroPage::createForm(FormId, mSession.get(), nullptr, classNum);
    // The page sits inside a generic hosting form. If the form is of another type, the page comes
    // back null and the caller's first check fails.
    auto *generic = qobject_cast<TAdminFormGeneric *>(mForm.data());
    *page = generic ? qobject_cast<TClassMetroPage *>(generic->page()) : nullptr;
    if (mForm)
        mForm->show();
    return mForm;
}

QString TstClassMetroPage::stored(int classNum) const
{
    return TPackagedTestDatabase::rows(mDatabase, StoredColumns.arg(classNum)).join(QLatin1Char(';'));
}

void TstClassMetroPage::showsTheClassSwitches_data()
{
    QTest::addColumn<int>("classNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("states");

    QTest::newRow("a new class, every switch on") << Choir << "Choir" << "1111111";
    // USE_KEYBOARD is 1 and USE_GUITAR 0, so the fourth and fifth boxes, usePianoRoll and
    // use_guitar, are off: "1110011".
    QTest::newRow("the keyboard without the piano roll, no guitar") << Band << "Band" << "1110011";
}

void TstClassMetroPage::showsTheClassSwitches()
{
    QFETCH(int, classNum);
    QFETCH(QString, name);
    QFETCH(QString, states);

    TClassMetroPage *page = nullptr;
    // An assistant may change the class, so the boxes must be enabled at the end. The same page
    // opened for a grader has them disabled.
    TAdminForm *form = openForm(classNum, TUserAccessLevel::Assistant, &page);
    QVERIFY(form && page);
    QCOMPARE(form->formId(), FormId);
    QCOMPARE(page->recordNum(), classNum);
    QCOMPARE(page->windowTitle(), pageText("Metronome & Controllers Settings - %1").arg(name));
    // The hosting form's heading shows the page's title.
    QVERIFY(form->findChild<QLabel *>(QStringLiteral("windowCaption")));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), page->windowTitle());
    QCOMPARE(page->helpUrl(), QStringLiteral("/admin/class_metro.html"));
    QCOMPARE(boxStates(*page), states);
    for (const char *name : Boxes)
        QVERIFY2(box(*page, name)->isEnabled(), name);
}

void TstClassMetroPage::storesTheChangedSwitches_data()
{
    QTest::addColumn<int>("classNum");
    QTest::addColumn<QStringList>("clicked");
    // USE_METRO, USER_CHG_METRO, USE_KEYBOARD, USE_GUITAR, USE_MIDI_KEYBOARD, USE_SOLFEGE
    QTest::addColumn<QString>("expected");

    // Starts at 3 and loses the 2 of the piano roll, which leaves 1.
    QTest::newRow("piano roll off") << Choir << QStringList{"usePianoRoll"} << "1|1|1|1|1|1";
    // Starts at 3 and loses the 1 of the keyboard. The piano roll keeps its 2 although the
    // keyboard is off.
    QTest::newRow("keyboard off") << Choir << QStringList{"use_keyboard"} << "1|1|2|1|1|1";
    QTest::newRow("both off") << Choir << QStringList{"use_keyboard", "usePianoRoll"} << "1|1|0|1|1|1";
    // Band starts at 1, so one click on the piano roll brings it to 3.
    QTest::newRow("both on again") << Band << QStringList{"usePianoRoll"} << "1|1|3|0|1|1";
    QTest::newRow("keyboard off, the piano roll left off") << Band << QStringList{"use_keyboard"} << "1|1|0|0|1|1";
    // Turns over every switch but the two in USE_KEYBOARD: "1|1|1|0|1|1" becomes "0|0|1|1|0|0",
    // with the third column untouched.
    QTest::newRow("metronome, its switch and the other controllers")
        << Band
        << QStringList{"use_metro_rhy", "user_chg_metro", "use_guitar", "use_midi_keyboard", "use_solfege"}
        << "0|0|1|1|0|0";
}

void TstClassMetroPage::storesTheChangedSwitches()
{
    QFETCH(int, classNum);
    QFETCH(QStringList, clicked);
    QFETCH(QString, expected);

    TClassMetroPage *page = nullptr;
    TAdminForm *form = openForm(classNum, TUserAccessLevel::Assistant, &page);
    QVERIFY(form && page);
    // Kept to show below that a click changes the page but not yet the row.
    const QString before = stored(classNum);
    for (const QString &name : std::as_const(clicked))
        box(*page, name.toLatin1().constData())->click();
    // Nothing is written before the form closes.
    QCOMPARE(stored(classNum), before);
    // Closing is what stores the switches, and true means that the form accepted the close.
    QVERIFY(form->close());
    QCOMPARE(stored(classNum), expected);
    // A successful store must also clear the modified mark, or the session would still count the
    // class as waiting to be written.
    QVERIFY(!mSession->classes()->isModified());
}

void TstClassMetroPage::closingWithoutChangesWritesNothing()
{
    // A write of the class would be refused.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE TRIGGER FIXTURE_REFUSE FOR G_CLASS BEFORE "
                                                                 "UPDATE AS BEGIN EXCEPTION E_FIXTURE_REFUSED; END")));
    TClassMetroPage *page = nullptr;
    TAdminForm *form = openForm(Band, TUserAccessLevel::Assistant, &page);
    QVERIFY(form && page);
    // There and back: the class is as it was.
    box(*page, "use_solfege")->click();
    // The second click restores the first state, so the class must count as unchanged even though
    // a box was used.
    box(*page, "use_solfege")->click();
    // With the trigger in place an attempted update would fail and hold the form open, so a close
    // that succeeds shows that none was tried.
    QVERIFY(form->close());
    QVERIFY(!mSession->classes()->findByNum(Band)->modified());
    QCOMPARE(stored(Band), QStringLiteral("1|1|1|0|1|1"));
}

void TstClassMetroPage::classOfNoNumberShowsDefaultsAndStoresNothing()
{
    // Takes the whole table, so a row added or changed under any number would show. The fixed
    // order makes the two texts comparable.
    const QString classes = TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT * FROM G_CLASS ORDER BY 1"))
                                .join(QLatin1Char('\n'));
    TClassMetroPage *page = nullptr;
    // Neither the fixture nor the test creates a class of this number. The form and its page must
    // come up all the same.
    TAdminForm *form = openForm(987654, TUserAccessLevel::Assistant, &page);
    QVERIFY(form && page);
    // With no class there is no name, so the title ends after the dash.
    QCOMPARE(page->windowTitle(), pageText("Metronome & Controllers Settings - %1").arg(QString()));
    QCOMPARE(boxStates(*page), QStringLiteral("1111111"));
    // Nothing there to change.
    for (const char *name : Boxes)
        QVERIFY2(!box(*page, name)->isEnabled(), name);
    // Set in code because click() does nothing on a disabled box, while setChecked() still changes
    // it. The change must lead nowhere when the form closes.
    box(*page, "use_guitar")->setChecked(false);
    QVERIFY(form->close());
    QVERIFY(!mSession->classes()->isModified());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT * FROM G_CLASS ORDER BY 1")).join(QLatin1Char('\n')),
             classes);
}

void TstClassMetroPage::failedStoreKeepsTheFormOpen()
{
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE TRIGGER FIXTURE_REFUSE FOR G_CLASS BEFORE "
                                                                 "UPDATE AS BEGIN EXCEPTION E_FIXTURE_REFUSED; END")));
    TClassMetroPage *page = nullptr;
    TAdminForm *form = openForm(Choir, TUserAccessLevel::Assistant, &page);
    QVERIFY(form && page);
    box(*page, "usePianoRoll")->click();

    // Queued before the close, because the message appears while close() is still running and its
    // answer must already be waiting.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               pageText("We couldn't save class details.")});
    // False means that the form refused to close, so the user's change is not lost with it.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    // The row still holds 3, although usePianoRoll is already off on the page.
    QCOMPARE(stored(Choir), QStringLiteral("1|1|3|1|1|1"));
    // The change waits in the session's class for the next store.
    const TClassPtr choir = mSession->classes()->findByNum(Choir);
    QVERIFY(choir->modified());
    QVERIFY(!choir->usePianoRoll);

    // Refused again: still open.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               pageText("We couldn't save class details.")});
    // No box was touched since the first failure. The class is still marked as modified, so
    // closing tries the store again and meets the same trigger.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER FIXTURE_REFUSE")));
    // With the trigger gone the same waiting change is written, again without a new click, and
    // USE_KEYBOARD goes from 3 to 1.
    QVERIFY(form->close());
    QCOMPARE(stored(Choir), QStringLiteral("1|1|1|1|1|1"));
    QVERIFY(!mSession->classes()->isModified());
}

void TstClassMetroPage::userBelowTheClassRightsIsRefused()
{
    TClassMetroPage *page = nullptr;
    // The same class as in the first row of the switch test, so the access level is the one
    // difference.
    TAdminForm *form = openForm(Choir, TUserAccessLevel::Grader, &page);
    QVERIFY(form && page);
    // Shown, not offered for changes.
    QCOMPARE(boxStates(*page), QStringLiteral("1111111"));
    for (const char *name : Boxes)
        QVERIFY2(!box(*page, name)->isEnabled(), name);

    // A change that reaches the page all the same is refused when the form closes.
    box(*page, "usePianoRoll")->setChecked(false);
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               pageText("Changing the settings of a class needs the access of an assistant.")});
    // Unlike after a failed store, the form does close: the change is dropped and not kept for
    // another try.
    QVERIFY(form->close());
    QCOMPARE(stored(Choir), QStringLiteral("1|1|3|1|1|1"));
    const TClassPtr choir = mSession->classes()->findByNum(Choir);
    // The session's class must be untouched as well as the row, or a later store of the classes
    // could still write the refused change.
    QVERIFY(!choir->modified());
    QVERIFY(choir->usePianoRoll);
}

QTEST_MAIN(TstClassMetroPage)
#include "tst_class_metro_page.moc"
