// The class Professor page over fixture classes in a copy of the packaged database, hosted
// by the form its factory builds: what it shows of a class and its topics, how the
// thresholds limit each other, what closing the form writes (and that it writes nothing
// without a change), a failed store that keeps the form open until a store succeeds, a
// class number that names no class, and the refusal of a user below an assistant.

#include "packaged_test_database.h"
#include "stub_topic.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/class.h"
#include "content/users/user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_professor_page.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <memory>

// The test's sources share a translation unit with others of their batch: its names stay in
// a namespace of their own.
namespace ClassProfessorPageTest {

// Topics for the combo, registered only in this test's process.
void registerTopics()
{
    // Function-local statics are constructed on the first call and live until the process ends, so
    // the topics outlast the forms and sessions of the tests.
    static TStubTopic topicA(9101, "ZZ_PROFESSOR_A");
    static TStubTopic topicB(9102, "ZZ_PROFESSOR_B");
    static TStubTopic topicC(9103, "ZZ_PROFESSOR_C");
}

constexpr int Choir = 1000001; // every Professor value at its default, no topic rows
constexpr int Band = 1000002;  // individual settings, topics A and B stored
// Not inserted by the fixture, so that opening the page on it takes the path without a class.
constexpr int NoClass = 1009999;
// The fixture inserts no row for this user; openForm() hands the number to the session directly.
constexpr int SignedIn = 1000100;

// Run in order: a class comes before its syllabus and topic rows, and T_TEST_FAIL and the
// exception exist before the triggers that name them. The row of topic 9102 leaves out
// TOPIC_ACTIVE and NUMRETRIES, which the tests then read back as 1 and 1, while 9101 stores 0 and
// 4 so that a lost value would show.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Choir', 47)").arg(Choir),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM, USE_PROFESSOR, IGNORE_PROFESSOR, "
                   "USE_GENERAL, PERC_UP, PERC_DOWN, MIN_ATTEMPTED) VALUES (%1, 'Band', 47, 0, 0, 0, 70, 20, 10)")
        .arg(Band),
    // Classes that start where they may go, so that reading them mends nothing.
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 47)").arg(Choir),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 47)").arg(Band),
    QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, PERC_UP, PERC_DOWN, MIN_ATTEMPTED, TOPIC_ACTIVE, "
                   "NUMRETRIES) VALUES (%1, 9101, 50, 30, 12, 0, 4)")
        .arg(Band),
    QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, PERC_UP, PERC_DOWN, MIN_ATTEMPTED) "
                   "VALUES (%1, 9102, 90, 60, 25)")
        .arg(Band),
    // Every write of a class or of its topics fails while T_TEST_FAIL holds a row.
    QStringLiteral("CREATE TABLE T_TEST_FAIL (X INTEGER)"),
    QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
    QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_CLASS FOR G_CLASS BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                   "IF (EXISTS (SELECT 1 FROM T_TEST_FAIL)) THEN EXCEPTION E_TEST_REFUSED; END"),
    QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_TOPIC FOR G_CLASSTOPIC BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                   "IF (EXISTS (SELECT 1 FROM T_TEST_FAIL)) THEN EXCEPTION E_TEST_REFUSED; END"),
};

// The order here is the order of the values in the expected strings: the stored Band reads
// 0|0|0|70|20|10, with up before down and the questions last.
const QString ClassColumns = QStringLiteral("USE_PROFESSOR, IGNORE_PROFESSOR, USE_GENERAL, PERC_UP, PERC_DOWN, MIN_ATTEMPTED");
// The topic number comes first, so that the ORDER BY 1 of stored() sorts by topic. Topic A reads
// 9101|50|30|12|0|4.
const QString TopicColumns = QStringLiteral("TOPIC_NUM, PERC_UP, PERC_DOWN, MIN_ATTEMPTED, TOPIC_ACTIVE, NUMRETRIES");

// Searches the whole tree below the widget by object name and type. A child with the name but of
// another class counts as missing too: the result is then null, after a warning that names it.
template<typename T>
T *child(const QWidget &page, const char *name)
{
    T *found = page.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

QSpinBox *spin(const QWidget &page, const char *name)
{
    return child<QSpinBox>(page, name);
}

// A test opens the form on a class, works its widgets by object name, closes the form and compares
// the rows read by SQL. The page edits a class record cached in the session, and closing the form
// is what brings the edits to the database, so a test can look at the record (shownClass()) and at
// the stored rows separately.
class TstClassProfessorPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensAsAFixedDialogOfTheClass();
    void showsTheStoredSettings_data();
    void showsTheStoredSettings();
    void thresholdsLimitEachOther_data();
    void thresholdsLimitEachOther();
    void refreshRestoresTheFixedTexts();
    void switchingTopicsShowsEachTopicsValues();
    void closingStoresTopicValues_data();
    void closingStoresTopicValues();
    void closingStoresTheClassColumns();
    void sameSettingsLeaveTheShownTopic();
    void closingWithoutChangeWritesNothing();
    void failedStoreKeepsTheFormOpenUntilAStoreSucceeds();
    void unknownClassShowsAnEmptyDisabledPage();
    void lowerLevelIsRefusedAndKeepsNothing_data();
    void lowerLevelIsRefusedAndKeepsNothing();

private:
    // The hosting form of the class's page, shown, for a signed-in user of the access level.
    TAdminFormGeneric *openForm(int classNum, TUserAccessLevel access = TUserAccessLevel::Teacher);
    // Null until openForm() has succeeded. It stays valid after a close, because mForm keeps the
    // form until cleanup().
    TClassProfessorPage *page() const;
    bool selectTopic(int topicNum);
    QStringList stored(const QString &columns, const QString &table, int classNum) const;

    // Members are destroyed in reverse order, so the form goes before the session it points to,
    // and the session before the database.
    TPackagedTestDatabase mDatabases{QStringLiteral("class-professor")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TAdminFormGeneric> mForm;
};

void TstClassProfessorPage::initTestCase()
{
    registerTopics();
}

void TstClassProfessorPage::init()
{
    // Titles, labels and messages are compared with literal English texts, so the locale of the
    // machine must not matter.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(1, QStringLiteral("Zentoria"));
    // Users sign in, so that access levels count.
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = false;
    settings->mLtiSession = false;
    settings->publishSharedSettings();
    // Opened for each test, with the fixture applied anew: the expected rows count on Choir and
    // Band being as inserted, whatever an earlier test stored.
    mDatabase = mDatabases.open(Fixture);
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

void TstClassProfessorPage::cleanup()
{
    // Read before clear() drops the state of the queue. A message box that a test did not foresee
    // has no answer waiting for it.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The form was built on a plain pointer to the session, so it has to go first.
    mForm.reset();
    mSession.reset();
}

// Builds the session, signs the user in, reads the classes and only then creates the page, which
// takes its class from those the session has read. Returns null if the classes cannot be read or
// the factory gives another kind of form. An unknown class number is no failure: the form opens
// with a disabled page.
TAdminFormGeneric *TstClassProfessorPage::openForm(int classNum, TUserAccessLevel access)
{
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TUser user;
    user.userNum = SignedIn;
    // A student's session holds only the student's own class.
    user.classNum = classNum;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    if (!mSession->reloadClasses(true)) {
        qWarning().noquote() << mSession->taskResult().fullMessage();
        return nullptr;
    }
    // 13 is the form id, which the form reports back through formId().
    TAdminForm *form = TClassProfessorPage::createForm(13, mSession.get(), nullptr, classNum);
    mForm.reset(qobject_cast<TAdminFormGeneric *>(form));
    if (!mForm)
        return nullptr;
    mForm->show();
    return mForm.get();
}

TClassProfessorPage *TstClassProfessorPage::page() const
{
    return mForm ? qobject_cast<TClassProfessorPage *>(mForm->page()) : nullptr;
}

// Needs an open form. False means that the combo does not offer the topic. Changing the row makes
// the page keep the values of the topic being left in the class record and show those of the new
// one.
bool TstClassProfessorPage::selectTopic(int topicNum)
{
    auto *combo = child<TComboBox>(*page(), "professorTopic");
    const int row = combo->indexOfValue(topicNum);
    if (row < 0)
        return false;
    combo->setCurrentIndex(row);
    return true;
}

// One string per row, its values joined with '|'. It asks the database and not the cached record,
// so it shows what has really been written. The first arg() call fills %1 and %2 together and
// leaves %3 for the class number.
QStringList TstClassProfessorPage::stored(const QString &columns, const QString &table, int classNum) const
{
    return TPackagedTestDatabase::rows(
        mDatabase, QStringLiteral("SELECT %1 FROM %2 WHERE CLASS_NUM = %3 ORDER BY 1").arg(columns, table).arg(classNum));
}

void TstClassProfessorPage::opensAsAFixedDialogOfTheClass()
{
    QVERIFY(openForm(Choir));
    QCOMPARE(mForm->formId(), 13);
    // The dialog has a close button, since closing is how the settings are stored, but it can be
    // neither resized nor maximised.
    QVERIFY(mForm->windowFlags().testFlag(Qt::Dialog));
    QVERIFY(mForm->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(mForm->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!mForm->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(page());
    QCOMPARE(page()->windowTitle(), QStringLiteral("Professor - Choir"));
    QCOMPARE(child<QLabel>(*mForm, "windowCaption")->text(), QStringLiteral("Professor - Choir"));
    QCOMPARE(page()->helpUrl(), QStringLiteral("/admin/class_professor.html"));
    QCOMPARE(page()->shownClass()->classNum, Choir);
    auto *combo = child<TComboBox>(*page(), "professorTopic");
    // Choir has no topic rows, so the combo is filled from the registered topics and not from what
    // the class has stored.
    for (const int topicNum : {9101, 9102, 9103})
        QVERIFY(combo->indexOfValue(topicNum) >= 0);
}

void TstClassProfessorPage::showsTheStoredSettings_data()
{
    QTest::addColumn<int>("classNum");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ignore");
    QTest::addColumn<bool>("same");
    // Not the column order of the fixture: Band is inserted with 70, 20, 10 (up, down, questions)
    // and listed here as 10, 70, 20.
    QTest::addColumn<QList<int>>("sameValues");       // questions, up, down
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QList<int>>("individualValues"); // questions, up, down

    // The insert of Choir names none of the Professor columns, so 15, 80 and 30 are the defaults,
    // for the class and for a topic alike.
    QTest::newRow("defaults, a topic without a row") << Choir << true << true << true << QList<int>{15, 80, 30}
                                                     << 9103 << QList<int>{15, 80, 30};
    QTest::newRow("the class's own, a stored topic") << Band << false << false << false << QList<int>{10, 70, 20}
                                                     << 9102 << QList<int>{25, 90, 60};
    // A topic without a row shows the defaults, not the class's same-for-all values.
    QTest::newRow("the class's own, a topic without a row") << Band << false << false << false
                                                            << QList<int>{10, 70, 20} << 9103 << QList<int>{15, 80, 30};
}

void TstClassProfessorPage::showsTheStoredSettings()
{
    QFETCH(int, classNum);
    QFETCH(bool, enabled);
    QFETCH(bool, ignore);
    QFETCH(bool, same);
    QFETCH(QList<int>, sameValues);
    QFETCH(int, topicNum);
    QFETCH(QList<int>, individualValues);

    QVERIFY(openForm(classNum));
    const QWidget &shown = *page();
    QCOMPARE(child<QCheckBox>(shown, "use_professor")->isChecked(), enabled);
    QCOMPARE(child<QCheckBox>(shown, "ignoreAdvice")->isChecked(), ignore);
    QCOMPARE(child<QRadioButton>(shown, "sameButton")->isChecked(), same);
    QCOMPARE(child<QRadioButton>(shown, "individualButton")->isChecked(), !same);
    // Only the box of the chosen mode can be edited, although both show their values.
    QCOMPARE(child<QFrame>(shown, "sameBox")->isEnabled(), same);
    QCOMPARE(child<QFrame>(shown, "individualBox")->isEnabled(), !same);
    QCOMPARE((QList<int>{spin(shown, "sameQuestions")->value(), spin(shown, "sameUpPercent")->value(),
                         spin(shown, "sameDownPercent")->value()}),
             sameValues);
    // Selecting from code works whichever box is enabled, so the individual values can be checked
    // for Choir as well, where they are disabled.
    QVERIFY(selectTopic(topicNum));
    QCOMPARE((QList<int>{spin(shown, "individualQuestions")->value(), spin(shown, "individualUpPercent")->value(),
                         spin(shown, "individualDownPercent")->value()}),
             individualValues);
}

void TstClassProfessorPage::thresholdsLimitEachOther_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("same for all topics") << "same";
    QTest::newRow("individual") << "individual";
}

void TstClassProfessorPage::thresholdsLimitEachOther()
{
    // The two groups of widgets differ only in the prefix of their object names, so one body
    // serves both: "same" gives sameUpPercent, sameDownPercent, sameUpText and sameDownText.
    QFETCH(QString, prefix);

    QVERIFY(openForm(Choir));
    const QWidget &shown = *page();
    const QByteArray name = prefix.toLatin1();
    // The joined name is a temporary that lives until the end of the statement, long enough for
    // the lookup to copy it.
    QSpinBox *up = spin(shown, QByteArray(name + "UpPercent").constData());
    QSpinBox *down = spin(shown, QByteArray(name + "DownPercent").constData());
    QLabel *upText = child<QLabel>(shown, QByteArray(name + "UpText").constData());
    QLabel *downText = child<QLabel>(shown, QByteArray(name + "DownText").constData());
    // The opening state of both groups is up 80 and down 30. Each value is the other's bound: down
    // may go up to 80, up may go down to 30.
    QCOMPARE(up->value(), 80);
    QCOMPARE(down->maximum(), 80);
    QCOMPARE(up->minimum(), 30);
    // The level-down threshold cannot pass the level-up threshold.
    down->setValue(85);
    QCOMPARE(down->value(), 80);
    QCOMPARE(upText->text(), QStringLiteral("Level Up Threshold 80-100%"));
    // Down has to be lowered first. While it stands at 80, up has a minimum of 80 and would not
    // take 40.
    down->setValue(30);
    up->setValue(40);
    QCOMPARE(down->maximum(), 40);
    QCOMPARE(downText->text(), QStringLiteral("Level Down Threshold 1-40%"));
    // Below the minimum set by down, so up stops at 30 and the two thresholds meet.
    up->setValue(20);
    QCOMPARE(up->value(), 30);
    QCOMPARE(up->minimum(), 30);
    QCOMPARE(upText->text(), QStringLiteral("Level Up Threshold 30-100%"));
}

// A refresh sets the form's own texts again, the fixed threshold labels among them, and
// keeps the class in the title and the values shown.
void TstClassProfessorPage::refreshRestoresTheFixedTexts()
{
    QVERIFY(openForm(Choir));
    const QWidget &shown = *page();
    // A value other than the default 80, so that the last check can tell a kept value from one
    // that was reset.
    spin(shown, "sameUpPercent")->setValue(60);
    QCOMPARE(child<QLabel>(shown, "sameDownText")->text(), QStringLiteral("Level Down Threshold 1-60%"));
    page()->refreshPage();
    // The fixed texts do not depend on the values: the label says 1-100% again although up is
    // still 60.
    QCOMPARE(child<QLabel>(shown, "sameDownText")->text(), QStringLiteral("Level Down Threshold 1-100%"));
    QCOMPARE(child<QLabel>(shown, "sameUpText")->text(), QStringLiteral("Level Up Threshold %"));
    QCOMPARE(page()->windowTitle(), QStringLiteral("Professor - Choir"));
    QCOMPARE(spin(shown, "sameUpPercent")->value(), 60);
}

void TstClassProfessorPage::switchingTopicsShowsEachTopicsValues()
{
    QVERIFY(openForm(Band));
    const QWidget &shown = *page();
    // The narrower topic comes first on purpose: its up of 50 leaves down a maximum of 50, which
    // would cut the 60 of topic B if the old limits were still in force when B is shown.
    QVERIFY(selectTopic(9101));
    QCOMPARE(spin(shown, "individualUpPercent")->value(), 50);
    QCOMPARE(spin(shown, "individualDownPercent")->value(), 30);
    // The limits of topic A (up 50) do not clamp topic B's down 60 and up 90.
    QVERIFY(selectTopic(9102));
    QCOMPARE(spin(shown, "individualDownPercent")->value(), 60);
    QCOMPARE(spin(shown, "individualUpPercent")->value(), 90);
    QCOMPARE(spin(shown, "individualQuestions")->value(), 25);

    // Edits to the shown topic go into the class record when another topic is selected. Coming
    // back must show 40 and 45 again, with topic A's 12 untouched in between.
    spin(shown, "individualQuestions")->setValue(40);
    spin(shown, "individualDownPercent")->setValue(45);
    QVERIFY(selectTopic(9101));
    QCOMPARE(spin(shown, "individualQuestions")->value(), 12);
    QVERIFY(selectTopic(9102));
    QCOMPARE(spin(shown, "individualQuestions")->value(), 40);
    QCOMPARE(spin(shown, "individualDownPercent")->value(), 45);
    // Nothing is written before the form closes.
    QCOMPARE(stored(TopicColumns, QStringLiteral("G_CLASSTOPIC"), Band),
             (QStringList{"9101|50|30|12|0|4", "9102|90|60|25|1|1"}));
    QVERIFY(mForm->close());
    // Only the edited values of 9102 differ: down from 60 to 45 and questions from 25 to 40, while
    // up stays 90.
    QCOMPARE(stored(TopicColumns, QStringLiteral("G_CLASSTOPIC"), Band),
             (QStringList{"9101|50|30|12|0|4", "9102|90|45|40|1|1"}));
}

void TstClassProfessorPage::closingStoresTopicValues_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QList<int>>("values"); // questions, up, down
    QTest::addColumn<QStringList>("rows");

    const QString a = QStringLiteral("9101|50|30|12|0|4");
    const QString b = QStringLiteral("9102|90|60|25|1|1");
    // 15, 80, 30 is what a topic without a row shows anyway, so storing it would add nothing.
    QTest::newRow("the defaults make no row") << 9103 << QList<int>{15, 80, 30} << QStringList{a, b};
    QTest::newRow("other values make an active row with one retry")
        << 9103 << QList<int>{20, 80, 30} << QStringList{a, b, QStringLiteral("9103|80|30|20|1|1")};
    // The page does not show activity and retries. Topic A's 0 and 4 must come through the update
    // unchanged and not turn into the 1 and 1 of a new row.
    QTest::newRow("a stored row keeps its activity and retries")
        << 9101 << QList<int>{12, 75, 35} << QStringList{QStringLiteral("9101|75|35|12|0|4"), b};
    // Going back to the defaults updates an existing row and does not delete it, unlike the first
    // case, where no row is made.
    QTest::newRow("a stored row set to the defaults stays") << 9102 << QList<int>{15, 80, 30}
                                                            << QStringList{a, QStringLiteral("9102|80|30|15|1|1")};
}

void TstClassProfessorPage::closingStoresTopicValues()
{
    QFETCH(int, topicNum);
    QFETCH(QList<int>, values);
    QFETCH(QStringList, rows);

    QVERIFY(openForm(Band));
    const QWidget &shown = *page();
    QVERIFY(selectTopic(topicNum));
    // Up first, so that the order of the limits lets every value in.
    spin(shown, "individualUpPercent")->setValue(values.at(1));
    spin(shown, "individualDownPercent")->setValue(values.at(2));
    spin(shown, "individualQuestions")->setValue(values.at(0));
    QVERIFY(mForm->close());
    QCOMPARE(stored(TopicColumns, QStringLiteral("G_CLASSTOPIC"), Band), rows);
    // The class's own columns did not change.
    QCOMPARE(stored(ClassColumns, QStringLiteral("G_CLASS"), Band), QStringList{QStringLiteral("0|0|0|70|20|10")});
}

void TstClassProfessorPage::closingStoresTheClassColumns()
{
    QVERIFY(openForm(Choir));
    const QWidget &shown = *page();
    child<QCheckBox>(shown, "use_professor")->setChecked(false);
    child<QCheckBox>(shown, "ignoreAdvice")->setChecked(false);
    // Up 75 is above the current down of 30, and down 25 is below the new up, so neither value is
    // cut.
    spin(shown, "sameUpPercent")->setValue(75);
    spin(shown, "sameDownPercent")->setValue(25);
    spin(shown, "sameQuestions")->setValue(12);
    QVERIFY(mForm->close());
    // USE_GENERAL, the third value, stays 1 because the radio buttons were not touched.
    QCOMPARE(stored(ClassColumns, QStringLiteral("G_CLASS"), Choir), QStringList{QStringLiteral("0|0|1|75|25|12")});
    // No topic was edited, so storing the class makes no topic rows for it.
    QCOMPARE(stored(TopicColumns, QStringLiteral("G_CLASSTOPIC"), Choir), QStringList());
}

// Individual settings chosen, and then the same again: the shown topic's values are not
// taken, while those of a topic left earlier are.
void TstClassProfessorPage::sameSettingsLeaveTheShownTopic()
{
    QVERIFY(openForm(Choir));
    const QWidget &shown = *page();
    // click() acts as the user would, emitting clicked() as well as changing the state, which
    // setChecked() does not.
    child<QRadioButton>(shown, "individualButton")->click();
    QVERIFY(child<QFrame>(shown, "individualBox")->isEnabled());
    QVERIFY(!child<QFrame>(shown, "sameBox")->isEnabled());
    QVERIFY(selectTopic(9101));
    spin(shown, "individualQuestions")->setValue(33);
    // Leaving topic A is the moment its 33 goes into the class record.
    QVERIFY(selectTopic(9102));
    spin(shown, "individualQuestions")->setValue(44);
    // Topic B is still shown with 44, which has not been taken yet. With the same settings for all
    // topics chosen, the close leaves it out.
    child<QRadioButton>(shown, "sameButton")->click();
    QVERIFY(child<QFrame>(shown, "sameBox")->isEnabled());
    QVERIFY(mForm->close());
    // One row, with topic A's 33 beside the default thresholds 80 and 30. It is stored even though
    // the class uses the same settings for all.
    QCOMPARE(stored(TopicColumns, QStringLiteral("G_CLASSTOPIC"), Choir), QStringList{QStringLiteral("9101|80|30|33|1|1")});
    QCOMPARE(stored(QStringLiteral("USE_GENERAL"), QStringLiteral("G_CLASS"), Choir), QStringList{QStringLiteral("1")});
}

// With every write of a class refused, a close without a change still succeeds: nothing
// is written.
void TstClassProfessorPage::closingWithoutChangeWritesNothing()
{
    QVERIFY(openForm(Band));
    // Set after opening and before the close: from here the triggers refuse any write of the class
    // or its topics, so a close that succeeds has written none.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO T_TEST_FAIL (X) VALUES (1)")));
    QVERIFY(selectTopic(9102));
    QVERIFY(selectTopic(9101));
    // The button is already the chosen one for Band, so clicking it again must not count as a
    // change, and neither must the two topic switches.
    child<QRadioButton>(*page(), "individualButton")->click();
    QVERIFY(mForm->close());
    QVERIFY(!page()->shownClass()->modified());
}

void TstClassProfessorPage::failedStoreKeepsTheFormOpenUntilAStoreSucceeds()
{
    QVERIFY(openForm(Band));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO T_TEST_FAIL (X) VALUES (1)")));
    // One change to the class and one to a topic without a row, so that the later successful close
    // has to write to both tables.
    child<QCheckBox>(*page(), "use_professor")->setChecked(true);
    QVERIFY(selectTopic(9103));
    spin(*page(), "individualQuestions")->setValue(50);
    // Queued before close(), because the message is asked for while the form is closing.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save class details.")});
    QVERIFY(!mForm->close());
    QVERIFY(mForm->isVisible());
    // The detail carries the text of the database exception, which shows that the store failed at
    // the trigger and not for another reason.
    QVERIFY(TScriptedAnswers::asked().constLast().detail.contains(QLatin1String("refused by the test")));
    QCOMPARE(stored(ClassColumns, QStringLiteral("G_CLASS"), Band), QStringList{QStringLiteral("0|0|0|70|20|10")});
    // The changes wait in the cached record for the next close.
    QVERIFY(page()->shownClass()->modified());
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save class details.")});
    // Nothing was edited since the first attempt: the close tries again because the record is
    // still modified, and the trigger refuses it again.
    QVERIFY(!mForm->close());

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM T_TEST_FAIL")));
    QVERIFY(mForm->close());
    QVERIFY(!mForm->isVisible());
    // Both changes made before the first failure arrive now: USE_PROFESSOR goes from 0 to 1, and
    // topic C gets its row with 50 questions.
    QCOMPARE(stored(ClassColumns, QStringLiteral("G_CLASS"), Band), QStringList{QStringLiteral("1|0|0|70|20|10")});
    QCOMPARE(stored(TopicColumns, QStringLiteral("G_CLASSTOPIC"), Band),
             (QStringList{"9101|50|30|12|0|4", "9102|90|60|25|1|1", "9103|80|30|50|1|1"}));
}

void TstClassProfessorPage::unknownClassShowsAnEmptyDisabledPage()
{
    // Inserted before the form opens, so that a write of a class would be refused during opening
    // as well as closing.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO T_TEST_FAIL (X) VALUES (1)")));
    QVERIFY(openForm(NoClass));
    QVERIFY(page());
    QVERIFY(!page()->shownClass());
    QVERIFY(!page()->isEnabled());
    QCOMPARE(page()->windowTitle(), QStringLiteral("Professor - "));
    // Band has values of its own and Choir the defaults; here the widgets show neither. The spin
    // box has an empty text and not a number.
    QVERIFY(!child<QCheckBox>(*page(), "use_professor")->isChecked());
    QCOMPARE(spin(*page(), "sameQuestions")->text(), QString());
    // Another class's pending change is not written by this page either.
    const TClassPtr band = mSession->classes()->findByNum(Band);
    QVERIFY(band);
    band->percUp = 99;
    band->setModified();
    QVERIFY(mForm->close());
    // Still modified, and the close succeeded without an error message: the page did not try to
    // store the other class.
    QVERIFY(band->modified());
}

void TstClassProfessorPage::lowerLevelIsRefusedAndKeepsNothing_data()
{
    QTest::addColumn<TUserAccessLevel>("access");
    // Chooses which edit is made: a topic value that is taken on switching topics, or a check box
    // of the class itself.
    QTest::addColumn<bool>("viaTopicSwitch");
    QTest::addColumn<bool>("kept");

    QTest::newRow("a grader's class value") << TUserAccessLevel::Grader << false << false;
    QTest::newRow("a grader's topic value, left for another topic") << TUserAccessLevel::Grader << true << false;
    QTest::newRow("a student's class value") << TUserAccessLevel::Student << false << false;
    QTest::newRow("an assistant's class value") << TUserAccessLevel::Assistant << false << true;
    QTest::newRow("an assistant's topic value, left for another topic") << TUserAccessLevel::Assistant << true << true;
}

void TstClassProfessorPage::lowerLevelIsRefusedAndKeepsNothing()
{
    QFETCH(TUserAccessLevel, access);
    QFETCH(bool, viaTopicSwitch);
    QFETCH(bool, kept);

    QVERIFY(openForm(Band, access));
    QVERIFY(page()->shownClass());
    const QWidget &shown = *page();
    // In the first branch the refused value has already been offered to the record by the switch
    // to 9101. Closing must still report it and leave nothing of it behind.
    if (viaTopicSwitch) {
        QVERIFY(selectTopic(9102));
        spin(shown, "individualQuestions")->setValue(77);
        QVERIFY(selectTopic(9101));
    } else {
        child<QCheckBox>(shown, "ignoreAdvice")->setChecked(true);
    }
    // The message is expected only for a refusal. For an assistant the queue stays empty.
    if (!kept)
        TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                                   QStringLiteral("We couldn't save class details.")});
    // A refusal cannot be mended by trying again: the form closes without keeping anything.
    QVERIFY(mForm->close());
    if (!kept) {
        QCOMPARE(TScriptedAnswers::asked().constLast().detail,
                 QStringLiteral("Changing the settings of a class needs the access of an assistant."));
    }
    // True in both outcomes: an assistant's change has been written, and a refused one has been
    // dropped from the record. After a failed store, in contrast, the record stays modified and
    // the form stays open.
    QVERIFY(!page()->shownClass()->modified());
    QCOMPARE(stored(ClassColumns, QStringLiteral("G_CLASS"), Band).join(QLatin1Char(',')),
             kept && !viaTopicSwitch ? QStringLiteral("0|1|0|70|20|10") : QStringLiteral("0|0|0|70|20|10"));
    // Sorted by the questions themselves here, as they are the only column. Topic A's 12 comes
    // first beside either 25 or 77.
    QCOMPARE(stored(QStringLiteral("MIN_ATTEMPTED"), QStringLiteral("G_CLASSTOPIC"), Band),
             kept && viaTopicSwitch ? QStringList({"12", "77"}) : QStringList({"12", "25"}));
}

} // namespace ClassProfessorPageTest

// Outside the namespace, hence the qualified name. As the widgets module is in use, the macro
// creates a QApplication, which the form needs.
QTEST_MAIN(ClassProfessorPageTest::TstClassProfessorPage)
#include "tst_class_professor_page.moc"
