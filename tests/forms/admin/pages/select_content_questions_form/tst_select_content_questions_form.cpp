// The library question selection form over syllabi, levels and library questions in a copy
// of the packaged database: what each source (favourites, search, a syllabus level) offers
// under the filter menu and the chosen questions, the syllabus, topic and level choices,
// adding, removing and reordering the chosen questions with numbers the list cannot show,
// the buttons the selection allows, the read-only view, the previews and the result the
// opener reads when the form finishes. The search also runs without the form.

#include "forms/admin/pages/select_content_questions_form.h"
#include "forms/admin/pages/select_content_questions_search.h"

#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "content/library/content_question_data.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/library/content_questions_widget.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace SelectQuestionsCases {

// The fixture's questions belong to application 2, apart from one of application 1. The first
// teacher is given favourites by fixture(), the second has none.
constexpr int AppNum = 2;
constexpr int TeacherNum = 1000001;
constexpr int LonelyNum = 1000002;

// The questions, by name: Alto clef notes, Bass clef notes, Cadence in D, Cadence in G,
// Cadence other application, Essay on cadence.
enum Question {
    // question() derives the EDITABLE column from these numbers: below 1000000 a question counts
    // as supplied, from there on as the school's own. So 10 is stored with 0 and 1000010 with 1,
    // which is what the two filter actions tell apart. NotOnFile has no row in the fixture, so the
    // library cannot list it.
    SuppliedCadence = 10,
    SuppliedClef = 11,
    CustomCadence = 1000010,
    Essay = 1000011,
    OtherApplication = 1000012,
    CustomClef = 1000013,
    NotOnFile = 1999999
};

// The numbers run against the names: the topic with the lower number is expected second in the
// topic box.
enum Topic { ZebraTopic = 1000301, AlphaTopic = 1000302 };
enum Syllabus { GradeOne = 1000401, GradeTwo = 1000402, EmptyGrade = 1000403, HiddenGrade = 1000404 };
enum Level {
    // ZebraTwo has the lower number but sequence number 2, ZebraOne the higher number but sequence
    // number 1. A level box filled by number instead of by sequence would therefore fail the
    // cascade test.
    ZebraTwo = 1000501,
    ZebraOne = 1000502,
    AlphaOne = 1000503,
    AlphaEmpty = 1000504,
    SecondZebra = 1000505,
    NothingHere = 1000506,
    HiddenLevel = 1000507
};

// assessType 1: a teacher assesses the answers.
QString question(int number, const QString &name, int appNum, int type, int assessType = 0)
{
    // The name is pasted between single quotes, so a fixture name must not hold an apostrophe or a
    // placeholder such as %3, which the later arg() calls would fill.
    return QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, EDITABLE, "
                          "QUESTION_TYPE, ASSESS_TYPE) VALUES (%1, '%2', %3, %4, %5, %6)")
        .arg(number)
        .arg(name)
        .arg(appNum)
        .arg(number < 1000000 ? 0 : 1)
        .arg(type)
        .arg(assessType);
}

// Syllabi here differ in number, name, sort key and the hidden flag; they share one drill options
// number, on which no test in this class depends.
QString syllabus(int number, const QString &name, const QString &sortKey, bool adminHidden = false)
{
    return QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY, "
                          "ADMIN_HIDDEN) VALUES (%1, '%2', 47, '%3', %4)")
        .arg(number)
        .arg(name)
        .arg(sortKey)
        .arg(adminHidden ? 1 : 0);
}

// A level ties one syllabus to one topic, so the topics offered for a syllabus follow from its
// levels. seqNum is the place among the levels of that pair and decides the order expected in the
// level box.
QString level(int number, int syllabusNum, int topicNum, int seqNum, const QString &name)
{
    return QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                          "VALUES (%1, %2, %3, %4, '%5')")
        .arg(number)
        .arg(syllabusNum)
        .arg(topicNum)
        .arg(seqNum)
        .arg(name);
}

QString levelQuestion(int levelNum, int seqNum, int questionNum)
{
    // No column names are given, so the values have to stand in the table's own column order:
    // level, place in the level, question.
    return QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (%1, %2, %3)").arg(levelNum).arg(seqNum).arg(questionNum);
}

// A school topic in the application's own group.
QStringList topic(int number, const QString &name, int index)
{
    // Two statements for each topic: the topic itself, then its place in group 8, the group that
    // the first row of fixture() creates. The name fills both name columns, because arg() replaces
    // each occurrence of %2.
    return {QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC) VALUES "
                           "(%1, '%2', '%2', 1)")
                .arg(number)
                .arg(name),
            QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES "
                           "(%1, 8, %2, %3)")
                .arg(AppNum)
                .arg(number)
                .arg(index)};
}

// Two school topics (one named with blanks around it); Grade One and Grade Two share their
// sort key but not their levels; Empty Grade's only level has no questions and Hidden
// Grade is hidden from the administration. The teacher's favourites include a question of
// the other application.
QStringList fixture()
{
    // The rows are built so that wrong rules show. The sort keys "b" and "B" differ in case alone,
    // AlphaEmpty has no questions beside a sister level that has some, AlphaOne holds a question
    // of application 1, and the sequence in ZebraTwo (Cadence in G, then Cadence in D) is the
    // reverse of name order.
    QStringList rows{
        QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, "
                       "GROUP_INDEX) VALUES (%1, 8, 'Own topics', 'Own topics', 1, 80)")
            .arg(AppNum),
        question(SuppliedCadence, QStringLiteral("Cadence in G"), AppNum, 0),
        question(SuppliedClef, QStringLiteral("Bass clef notes"), AppNum, 5),
        question(CustomCadence, QStringLiteral("Cadence in D"), AppNum, 0),
        question(Essay, QStringLiteral("Essay on cadence"), AppNum, 1, 1),
        question(OtherApplication, QStringLiteral("Cadence other application"), 1, 0),
        question(CustomClef, QStringLiteral("Alto clef notes"), AppNum, 5),
        syllabus(GradeOne, QStringLiteral("Grade One"), QStringLiteral("b")),
        syllabus(GradeTwo, QStringLiteral("Grade Two"), QStringLiteral("B")),
        syllabus(EmptyGrade, QStringLiteral("Empty Grade"), QStringLiteral("a")),
        syllabus(HiddenGrade, QStringLiteral("Hidden Grade"), QStringLiteral("a"), true),
        level(ZebraTwo, GradeOne, ZebraTopic, 2, QStringLiteral("Zebra two")),
        level(ZebraOne, GradeOne, ZebraTopic, 1, QStringLiteral("Zebra one")),
        level(AlphaOne, GradeOne, AlphaTopic, 1, QStringLiteral("Alpha one")),
        level(AlphaEmpty, GradeOne, AlphaTopic, 2, QStringLiteral("Alpha empty")),
        level(SecondZebra, GradeTwo, ZebraTopic, 1, QStringLiteral("Second zebra")),
        level(NothingHere, EmptyGrade, AlphaTopic, 1, QStringLiteral("Nothing here")),
        level(HiddenLevel, HiddenGrade, ZebraTopic, 1, QStringLiteral("Hidden level")),
        levelQuestion(ZebraTwo, 1, SuppliedCadence),
        levelQuestion(ZebraTwo, 2, CustomCadence),
        levelQuestion(ZebraOne, 1, SuppliedClef),
        levelQuestion(AlphaOne, 1, Essay),
        levelQuestion(AlphaOne, 2, CustomClef),
        levelQuestion(AlphaOne, 3, OtherApplication),
        levelQuestion(SecondZebra, 1, CustomCadence),
        levelQuestion(HiddenLevel, 1, SuppliedCadence),
    };
    // Both the leading blanks and the lower index would put this topic first. The cascade test
    // expects it second, as "Zebra songs", so the order has to come from the trimmed name and not
    // from the stored name or the index.
    rows += topic(ZebraTopic, QStringLiteral("  Zebra songs "), 10);
    rows += topic(AlphaTopic, QStringLiteral("Alpha rhythms"), 20);
    // Cadence in D and Bass clef notes are left out, so that removing a question that is no
    // favourite can be told from removing one that is. LonelyNum gets no rows at all.
    for (int questionNum : {int(SuppliedCadence), int(Essay), int(OtherApplication), int(CustomClef)})
        rows << QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (%1, %2)").arg(TeacherNum).arg(questionNum);
    // The two topics have to be in the list by now; initTestCase() hands it over once, and the
    // test functions share the resulting database.
    return rows;
}

// Question numbers from the top row to the bottom, so a comparison checks the order on screen as
// well as the content. Numbers the list cannot show are missing here; selectedQuestions() still
// returns them.
QList<int> rowValues(const TContentQuestionsWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        values.append(list->itemValue(list->topLevelItem(row)));
    return values;
}

// The values behind the entries in box order; an empty box gives an empty list.
QList<int> comboValues(const TComboBox *combo)
{
    QList<int> values;
    for (int index = 0; index < combo->count(); ++index)
        values.append(combo->valueAt(index));
    return values;
}

// Kept apart from comboValues() because the shown text is checked for itself: the topic name must
// appear without its blanks.
QStringList comboTexts(const TComboBox *combo)
{
    QStringList texts;
    for (int index = 0; index < combo->count(); ++index)
        texts.append(combo->itemText(index));
    return texts;
}

// The order matters: showEditable() uses the value as the index of the radio button's name, so
// Favourites (0) has to match the first name there.
enum Source { Favourites, Search, FromSyllabus };

// Each test row gets a fresh session and form from init(), while the database and the question
// library instance are shared. The tests drive the form through its named child widgets and
// compare what the two lists show with what selectedQuestions() returns; those differ when the
// choice holds numbers the list cannot show.
class TstSelectContentQuestionsForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name: the first and last run once, init() and cleanup() around
    // each data row, and a slot ending in _data fills the table for the test of the same name.
    // Renaming one of a pair separates the test from its rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void sourcesOfferTheirQuestions_data();
    void sourcesOfferTheirQuestions();
    void searchWithoutTheForm_data();
    void searchWithoutTheForm();
    void cascadeOffersSyllabiTopicsAndLevels_data();
    void cascadeOffersSyllabiTopicsAndLevels();
    void favouritesSourceNeedsFavourites_data();
    void favouritesSourceNeedsFavourites();
    void addTakesTheSelectedRowsAcross();
    void removePutsBackWhatTheSourceHolds_data();
    void removePutsBackWhatTheSourceHolds();
    void removeAllEmptiesTheChoice();
    void moveSwapsTheNumbersWhereTheyStand_data();
    void moveSwapsTheNumbersWhereTheyStand();
    void buttonsFollowTheSelection_data();
    void buttonsFollowTheSelection();
    void readOnlyShowsOnlyTheChoice();
    void previewAsksForASingleDrill_data();
    void previewAsksForASingleDrill();
    void finishingHandsTheChoiceOver_data();
    void finishingHandsTheChoiceOver();
    void languageChangeKeepsModeAndCounts_data();
    void languageChangeKeepsModeAndCounts();

private:
    // Also reloads the favourites for the new user. A form that is already open is not rebuilt by
    // this; favouritesSourceNeedsFavourites() closes it first and opens another.
    void signIn(int userNum);
    std::unique_ptr<TSelectContentQuestionsForm> openForm();
    // Looks a child up by object name and type, so renaming a widget in the form breaks the tests
    // at run time and not at compile time. On a miss it warns with the name and returns null; most
    // callers use the pointer at once, so that warning is the clue to a crash that follows.
    template<typename T>
    T *child(const char *name) const
    {
        T *found = mForm->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }
    TContentQuestionsWidget *matching() const { return child<TContentQuestionsWidget>("matching"); }
    TContentQuestionsWidget *selected() const { return child<TContentQuestionsWidget>("selected"); }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
    // Shows the numbers for editing, with the source chosen as a teacher chooses it.
    void showEditable(const QList<int> &questionNums, Source source, const QString &text = QString(),
                      const QSet<int> &questionTypes = {}, bool allowInstructorAssessed = true);
    // The level chosen through the three combo boxes, as a teacher chooses it.
    bool chooseLevel(int syllabusNum, int topicNum, int levelNum);
    // Selects the rows of the list at those indexes; the last one becomes current.
    void selectRows(TContentQuestionsWidget *list, const QList<int> &rows);

    // Members are destroyed in reverse order, so the form goes before the session it points to,
    // and the database handle before the object that opened it.
    QTemporaryDir mHome;
    TPackagedTestDatabase mDatabases{QStringLiteral("question-select")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TSelectContentQuestionsForm> mForm;
};

// Runs once and sets up what the rows share: home directory, locale, program settings and
// database. The settings come before the database and before any session or form is created.
void TstSelectContentQuestionsForm::initTestCase()
{
    QVERIFY(mHome.isValid());
    // Sends whatever is written below the home directory to the temporary one, which is removed
    // along with the test object.
    qputenv("HOME", mHome.path().toUtf8());
    // The C locale keeps number formatting independent of the machine the test runs on.
    QLocale::setDefault(QLocale::c());
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
    // Replaces the shared content file settings with default ones, so the tests start from known
    // values.
    TContentFileSettings::current() = TContentFileSettings();
    mDatabase = mDatabases.open(fixture());
    QVERIFY(mDatabase.isOpen());
}

// Assigning an empty handle lets go of the connection while mDatabases, which opened it, still
// exists.
void TstSelectContentQuestionsForm::cleanupTestCase()
{
    mDatabase = QSqlDatabase();
}

// The order counts: the session needs the database before topics and syllabi can be read through
// it, favourites need the signed-in user, and the form comes last so that it opens over a session
// and a library that are already filled.
void TstSelectContentQuestionsForm::init()
{
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    signIn(TeacherNum);
    // The library is one shared instance that outlives the session, so it is emptied before it is
    // read again; otherwise the content of an earlier row could remain in it.
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    library->clear();
    TTaskResult result;
    QVERIFY2(library->readFromDatabases(result, mDatabase, AppNum), qPrintable(result.fullMessage()));
    mForm = openForm();
}

// The form holds a plain pointer to the session and therefore has to go first.
void TstSelectContentQuestionsForm::cleanup()
{
    mForm.reset();
    TContentQuestionData::instance()->clear();
    mSession.reset();
}

// The tests also pass 0, for nobody signed in. The favourites are read after the user is set,
// since they belong to that user.
void TstSelectContentQuestionsForm::signIn(int userNum)
{
    TUser user;
    user.userNum = userNum;
    user.loginName = QStringLiteral("user%1").arg(userNum);
    user.access = TUserAccessLevel::Teacher;
    mSession->setCurrentUser(user, false, false);
    QVERIFY2(mSession->reloadFavouriteQuestions(), qPrintable(mSession->taskResult().fullMessage()));
}

// The size is fixed so that the layout does not depend on a default. show() is called through the
// QWidget base, so that QWidget's own public function is found whatever the form class declares
// under that name.
std::unique_ptr<TSelectContentQuestionsForm> TstSelectContentQuestionsForm::openForm()
{
    auto form = std::make_unique<TSelectContentQuestionsForm>(mSession.get(), nullptr);
    form->resize(900, 600);
    static_cast<QWidget *>(form.get())->show();
    return form;
}

// Starts a test the way an opener would: hands over the numbers with read-only off, then clicks
// the radio button of the source. The text is used by the Search source alone, so a data-driven
// test may pass it for the others without effect. An empty type set means no limit on the question
// type.
void TstSelectContentQuestionsForm::showEditable(const QList<int> &questionNums, Source source, const QString &text,
                                                 const QSet<int> &questionTypes, bool allowInstructorAssessed)
{
    mForm->showQuestions(questionNums, false, AppNum, questionTypes, allowInstructorAssessed);
    const char *names[] = {"searchFavourite", "searchText", "loadSyllabus"};
    // A real click and not setChecked(), so that the form also receives the clicked signal a user
    // would cause.
    child<QRadioButton>(names[source])->click();
    if (source == Search) {
        auto *search = child<TLineEdit>("search");
        search->setText(text);
        // The delayed edit signal, fired by the test instead of its timer.
        Q_EMIT search->textEditedDelayed();
    }
}

// Works from the top down, because the entries of each box depend on the choice above it; the
// index is looked up again once the box above has been set. If a value is not offered it returns
// false and leaves the choices made so far in place.
bool TstSelectContentQuestionsForm::chooseLevel(int syllabusNum, int topicNum, int levelNum)
{
    auto *syllabi = child<TComboBox>("comboSyllabus");
    auto *topics = child<TComboBox>("comboTopic");
    auto *levels = child<TComboBox>("comboLevel");
    if (syllabi->indexOfValue(syllabusNum) < 0)
        return false;
    syllabi->setCurrentIndex(syllabi->indexOfValue(syllabusNum));
    if (topics->indexOfValue(topicNum) < 0)
        return false;
    topics->setCurrentIndex(topics->indexOfValue(topicNum));
    if (levels->indexOfValue(levelNum) < 0)
        return false;
    levels->setCurrentIndex(levels->indexOfValue(levelNum));
    // Read back from the box, so that a form which moved the choice elsewhere in response is
    // reported as a failure.
    return levels->currentValue() == levelNum;
}

// With no rows the selection is emptied, but the current item stays where it was, because
// clearSelection() does not touch it. Row numbers count the rows shown, not the places in the list
// of chosen numbers.
void TstSelectContentQuestionsForm::selectRows(TContentQuestionsWidget *list, const QList<int> &rows)
{
    list->clearSelection();
    // The Select flag adds the row to the selection instead of replacing it, which is what lets
    // several rows be selected one after another.
    for (int row : rows)
        list->setCurrentItem(list->topLevelItem(row), 0, QItemSelectionModel::Select);
}

// Each row names a source, what is chosen already, the filter settings and the numbers expected in
// order. levelNum 0 means that the test picks no level, and an empty type set lets each type
// through.
void TstSelectContentQuestionsForm::sourcesOfferTheirQuestions_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<bool>("included");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QSet<int>>("types");
    QTest::addColumn<bool>("instructorAssessed");
    QTest::addColumn<QList<int>>("expected");

    const QSet<int> all;
    // Of the four favourites the one of application 1 drops out. The other three come by name,
    // Alto clef notes, Cadence in G, Essay on cadence, and not by number, which would put 10
    // first.
    QTest::newRow("favourites of this application") << int(Favourites) << QString() << 0 << QList<int>{} << true
                                                    << true << all << true
                                                    << QList<int>{CustomClef, SuppliedCadence, Essay};
    QTest::newRow("favourites not chosen yet") << int(Favourites) << QString() << 0 << QList<int>{SuppliedCadence}
                                               << true << true << all << true << QList<int>{CustomClef, Essay};
    // With the school's own questions switched off, 1000013 and 1000011 go and 10 remains.
    QTest::newRow("favourites, included only") << int(Favourites) << QString() << 0 << QList<int>{} << true << false
                                               << all << true << QList<int>{SuppliedCadence};
    QTest::newRow("favourites, all chosen") << int(Favourites) << QString() << 0
                                            << QList<int>{Essay, CustomClef, SuppliedCadence} << true << true << all
                                            << true << QList<int>{};
    // The text in small letters has to find "Cadence in D" and "Cadence in G" as well as "Essay on
    // cadence", so case and position in the name do not matter.
    QTest::newRow("search") << int(Search) << QStringLiteral("cadence") << 0 << QList<int>{} << true << true << all
                            << true << QList<int>{CustomCadence, SuppliedCadence, Essay};
    // The essay is the one fixture question with assessType 1, so it is the one that disappears.
    QTest::newRow("search without instructor-assessed") << int(Search) << QStringLiteral("cadence") << 0
                                                        << QList<int>{} << true << true << all << false
                                                        << QList<int>{CustomCadence, SuppliedCadence};
    QTest::newRow("search of one type") << int(Search) << QStringLiteral("clef") << 0 << QList<int>{} << true << true
                                        << QSet<int>{5} << true << QList<int>{CustomClef, SuppliedClef};
    // Both clef questions are of type 5; asking for type 0 leaves nothing although the text
    // matches.
    QTest::newRow("search of another type") << int(Search) << QStringLiteral("clef") << 0 << QList<int>{} << true
                                            << true << QSet<int>{0} << true << QList<int>{};
    QTest::newRow("search not chosen yet") << int(Search) << QStringLiteral("cadence") << 0
                                           << QList<int>{CustomCadence} << true << true << all << true
                                           << QList<int>{SuppliedCadence, Essay};
    QTest::newRow("search, custom only") << int(Search) << QStringLiteral("cadence") << 0 << QList<int>{} << false
                                         << true << all << true << QList<int>{CustomCadence, Essay};
    QTest::newRow("search, nothing shown") << int(Search) << QStringLiteral("cadence") << 0 << QList<int>{} << false
                                           << false << all << true << QList<int>{};
    // The level lists 10 before 1000010, but the offer is expected by name, with Cadence in D
    // ahead of Cadence in G.
    QTest::newRow("level, in the library's order") << int(FromSyllabus) << QString() << int(ZebraTwo) << QList<int>{}
                                                   << true << true << all << true
                                                   << QList<int>{CustomCadence, SuppliedCadence};
    QTest::newRow("level not chosen yet") << int(FromSyllabus) << QString() << int(ZebraTwo)
                                          << QList<int>{SuppliedCadence} << true << true << all << true
                                          << QList<int>{CustomCadence};
    // The level holds Essay, CustomClef and OtherApplication in that sequence; the last is dropped
    // and the other two change places through name order.
    QTest::newRow("level of this application") << int(FromSyllabus) << QString() << int(AlphaOne) << QList<int>{}
                                               << true << true << all << true << QList<int>{CustomClef, Essay};
    QTest::newRow("level, included only") << int(FromSyllabus) << QString() << int(ZebraTwo) << QList<int>{} << true
                                          << false << all << true << QList<int>{SuppliedCadence};
    QTest::newRow("level, nothing shown") << int(FromSyllabus) << QString() << int(ZebraTwo) << QList<int>{} << false
                                          << false << all << true << QList<int>{};
}

// Source and level are chosen before the filter, so a changed filter has to refresh an offer that
// is already on screen.
void TstSelectContentQuestionsForm::sourcesOfferTheirQuestions()
{
    QFETCH(int, source);
    QFETCH(QString, text);
    QFETCH(int, levelNum);
    QFETCH(QList<int>, chosen);
    QFETCH(bool, included);
    QFETCH(bool, custom);
    QFETCH(QSet<int>, types);
    QFETCH(bool, instructorAssessed);
    QFETCH(QList<int>, expected);

    showEditable(chosen, Source(source), text, types, instructorAssessed);
    if (levelNum == ZebraTwo)
        QVERIFY(chooseLevel(GradeOne, ZebraTopic, ZebraTwo));
    else if (levelNum == AlphaOne)
        QVERIFY(chooseLevel(GradeOne, AlphaTopic, AlphaOne));
    // setChecked() on an action that is already in that state sends no signal, so a row that does
    // not change the filter tests the offer as the source filled it.
    child<QAction>("actionShowKoldar")->setChecked(included);
    child<QAction>("actionShowCustom")->setChecked(custom);

    QCOMPARE(rowValues(matching()), expected);
    // The count appears in the label from one question on: three rows give "Available Questions
    // (3)", none gives the plain text without "(0)".
    QCOMPARE(child<QLabel>("labelMatching")->text(),
             expected.isEmpty() ? QStringLiteral("Available Questions")
                                : QStringLiteral("Available Questions (%1)").arg(expected.size()));
    // Only the source's own field is open.
    QCOMPARE(child<TLineEdit>("search")->isEnabled(), source == Search);
    QCOMPARE(child<TComboBox>("comboLevel")->isEnabled(), source == FromSyllabus);
    // The chosen ones stay chosen and listed.
    QCOMPARE(mForm->selectedQuestions(), chosen);
    // List and choice can be compared directly because the numbers chosen in these rows are all on
    // file and of this application.
    QCOMPARE(rowValues(selected()), chosen);
}

// The rows use the same fixture as the form's own search, adding the cases the form helper does
// not reach: an empty text and application number 0.
void TstSelectContentQuestionsForm::searchWithoutTheForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<bool>("included");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QList<int>>("expected");

    // An empty text matches everything, so this row also shows the full name order: Alto, Bass,
    // Cadence in D, Cadence in G, Essay.
    QTest::newRow("every question of the application")
        << QString() << AppNum << QList<int>{} << true << true
        << QList<int>{CustomClef, SuppliedClef, CustomCadence, SuppliedCadence, Essay};
    // Application number 0 lifts the limit to one application; 1000012 then takes its place by
    // name between Cadence in G and the essay.
    QTest::newRow("every application") << QStringLiteral("cadence") << 0 << QList<int>{} << true << true
                                       << QList<int>{CustomCadence, SuppliedCadence, OtherApplication, Essay};
    // "Essay on cadence" contains the first word but not the second, so one matching word is not
    // enough.
    QTest::newRow("two words") << QStringLiteral("cadence in") << AppNum << QList<int>{} << true << true
                               << QList<int>{CustomCadence, SuppliedCadence};
    // The essay among the chosen numbers would not match "clef" anyway; a chosen number that is
    // not found must not disturb the result.
    QTest::newRow("chosen left out") << QStringLiteral("clef") << AppNum << QList<int>{SuppliedClef, Essay} << true
                                     << true << QList<int>{CustomClef};
    QTest::newRow("included only") << QString() << AppNum << QList<int>{} << true << false
                                   << QList<int>{SuppliedClef, SuppliedCadence};
    QTest::newRow("nothing found") << QStringLiteral("fugue") << AppNum << QList<int>{} << true << true
                                   << QList<int>{};
}

// Needs the library that init() has read, but neither the session nor the form. The filter takes
// the chosen numbers as a plain list, where the form would supply its own.
void TstSelectContentQuestionsForm::searchWithoutTheForm()
{
    QFETCH(QString, text);
    QFETCH(int, appNum);
    QFETCH(QList<int>, chosen);
    QFETCH(bool, included);
    QFETCH(bool, custom);
    QFETCH(QList<int>, expected);

    TSelectContentQuestionsSearch search(TContentFileData::instance(), TContentQuestionData::instance());
    TSelectContentQuestionsSearch::Filter filter;
    filter.appNum = appNum;
    filter.selected = chosen;
    filter.allowInstructorAssessed = true;
    filter.showIncluded = included;
    filter.showCustom = custom;
    QCOMPARE(search.questionNums(text, filter), expected);
}

// For each syllabus the rows give the topics by name, then the levels of one topic by sequence
// number.
void TstSelectContentQuestionsForm::cascadeOffersSyllabiTopicsAndLevels_data()
{
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<QList<int>>("topics");
    QTest::addColumn<QStringList>("topicNames");
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QStringList>("levelNames");

    // "Alpha empty" belongs to the same syllabus and topic but holds no questions, so a single
    // level is offered.
    QTest::newRow("first syllabus, first topic")
        << int(GradeOne) << QList<int>{AlphaTopic, ZebraTopic}
        << QStringList{QStringLiteral("Alpha rhythms"), QStringLiteral("Zebra songs")} << int(AlphaTopic)
        << QList<int>{AlphaOne} << QStringList{QStringLiteral("Alpha one")};
    // Level 1000502 has to come before 1000501, since sequence 1 precedes 2.
    QTest::newRow("first syllabus, levels in sequence")
        << int(GradeOne) << QList<int>{AlphaTopic, ZebraTopic}
        << QStringList{QStringLiteral("Alpha rhythms"), QStringLiteral("Zebra songs")} << int(ZebraTopic)
        << QList<int>{ZebraOne, ZebraTwo} << QStringList{QStringLiteral("Zebra one"), QStringLiteral("Zebra two")};
    // Its sort key matches that of Grade One apart from case. Syllabi told apart by key instead of
    // by number would mix in Grade One's topics and levels here.
    QTest::newRow("syllabus of the same sort key") << int(GradeTwo) << QList<int>{ZebraTopic}
                                                   << QStringList{QStringLiteral("Zebra songs")} << int(ZebraTopic)
                                                   << QList<int>{SecondZebra}
                                                   << QStringList{QStringLiteral("Second zebra")};
}

// Checks the boxes from the top down, then compares the offered questions with what the database
// holds for the first level.
void TstSelectContentQuestionsForm::cascadeOffersSyllabiTopicsAndLevels()
{
    QFETCH(int, syllabusNum);
    QFETCH(QList<int>, topics);
    QFETCH(QStringList, topicNames);
    QFETCH(int, topicNum);
    QFETCH(QList<int>, levels);
    QFETCH(QStringList, levelNames);

    showEditable({}, FromSyllabus);
    auto *syllabi = child<TComboBox>("comboSyllabus");
    // Only syllabi with levels that hold questions, hidden ones left out; equal sort keys
    // come in either order.
    QList<int> offered = comboValues(syllabi);
    // Sorted by number, GradeOne comes before GradeTwo, so the comparison does not depend on how
    // the tie is broken.
    std::sort(offered.begin(), offered.end());
    QCOMPARE(offered, (QList<int>{GradeOne, GradeTwo}));
    // The first syllabus is chosen down to its first level at once.
    const auto *levelBox = child<TComboBox>("comboLevel");
    // A value above 0 shows that a real level is current although the test has not touched a box
    // yet.
    QVERIFY(levelBox->currentValue() > 0);
    QVERIFY(!rowValues(matching()).isEmpty());

    syllabi->setCurrentIndex(syllabi->indexOfValue(syllabusNum));
    auto *topicBox = child<TComboBox>("comboTopic");
    QCOMPARE(comboValues(topicBox), topics);
    QCOMPARE(comboTexts(topicBox), topicNames);
    // The level box is read after this line because its entries depend on the topic; the first of
    // them has to become current without a further choice.
    topicBox->setCurrentIndex(topicBox->indexOfValue(topicNum));
    QCOMPARE(comboValues(levelBox), levels);
    QCOMPARE(comboTexts(levelBox), levelNames);
    // The first level's questions are offered.
    QList<int> questions;
    TTaskResult result;
    // Read straight from the database, so the expected numbers do not depend on the form's own
    // loading.
    QVERIFY(TTopicLevel::readContentQuestions(result, mDatabase, levels.constFirst(), questions));
    QList<int> shown = rowValues(matching());
    std::sort(questions.begin(), questions.end());
    std::sort(shown.begin(), shown.end());
    // The database read knows nothing of the form's application. For AlphaOne it gives 1000011,
    // 1000012 and 1000013 after sorting; without 1000012 that equals what the form shows. Both
    // lists are sorted because the level keeps its sequence and the form goes by name.
    questions.removeAll(OtherApplication);
    QCOMPARE(shown, questions);
}

// Two separate conditions: the favourites source needs at least one favourite, the favourite
// column needs a signed-in user. The teacher without favourites tells them apart.
void TstSelectContentQuestionsForm::favouritesSourceNeedsFavourites_data()
{
    QTest::addColumn<int>("userNum");
    QTest::addColumn<bool>("favouritesOffered");
    QTest::addColumn<bool>("favouriteColumn");

    QTest::newRow("teacher with favourites") << TeacherNum << true << true;
    QTest::newRow("teacher without favourites") << LonelyNum << false << true;
    QTest::newRow("nobody signed in") << 0 << false << false;
}

void TstSelectContentQuestionsForm::favouritesSourceNeedsFavourites()
{
    QFETCH(int, userNum);
    QFETCH(bool, favouritesOffered);
    QFETCH(bool, favouriteColumn);

    // init() has opened a form for the teacher with favourites. It is closed before the user
    // changes, and a new one is opened, so that its set-up sees the new user.
    mForm.reset();
    signIn(userNum);
    mForm = openForm();
    // isVisibleTo() asks whether the button would show whenever the form does, so the result does
    // not depend on the window system having mapped the window.
    QCOMPARE(child<QRadioButton>("searchFavourite")->isVisibleTo(mForm.get()), favouritesOffered);
    QCOMPARE(child<QRadioButton>("searchFavourite")->isChecked(), favouritesOffered);
    // Without favourites the text search has to be the starting source; otherwise the form would
    // open with a hidden button checked.
    QCOMPARE(child<QRadioButton>("searchText")->isChecked(), !favouritesOffered);
    QCOMPARE(!matching()->isColumnHidden(TContentQuestionsWidget::FavoriteColumn), favouriteColumn);
    QCOMPARE(!selected()->isColumnHidden(TContentQuestionsWidget::FavoriteColumn), favouriteColumn);
    // Neither the lock nor the thread is shown.
    QVERIFY(matching()->isColumnHidden(TContentQuestionsWidget::LockedColumn));
    QVERIFY(selected()->isColumnHidden(TContentQuestionsWidget::ThreadColumn));
}

// Follows both ways of adding, the button and the double click, with the offer shrinking after
// each.
void TstSelectContentQuestionsForm::addTakesTheSelectedRowsAcross()
{
    showEditable({Essay}, Search, QStringLiteral("clef"));
    QCOMPARE(rowValues(matching()), (QList<int>{CustomClef, SuppliedClef}));
    // Selected from the bottom up on purpose: an order taken from the clicks would add
    // SuppliedClef first.
    selectRows(matching(), {1, 0});
    button("btnInclude")->click();
    // In row order, after the ones chosen before; the last one added is current.
    QCOMPARE(mForm->selectedQuestions(), (QList<int>{Essay, CustomClef, SuppliedClef}));
    QCOMPARE(rowValues(selected()), (QList<int>{Essay, CustomClef, SuppliedClef}));
    QCOMPARE(selected()->itemValue(selected()->currentItem()), int(SuppliedClef));
    QCOMPARE(rowValues(matching()), QList<int>{});
    QCOMPARE(child<QLabel>("labelSelected")->text(), QStringLiteral("Selected Questions (3)"));

    // A double click adds the current row too.
    child<TLineEdit>("search")->setText(QStringLiteral("cadence"));
    Q_EMIT child<TLineEdit>("search")->textEditedDelayed();
    // Cadence in D and Cadence in G remain; the essay matches too but was chosen at the start.
    QCOMPARE(rowValues(matching()), (QList<int>{CustomCadence, SuppliedCadence}));
    selectRows(matching(), {1});
    // The signal is sent by hand with the current index, which selectRows() has set to the second
    // row, Cadence in G.
    Q_EMIT matching()->doubleClicked(matching()->currentIndex());
    QCOMPARE(mForm->selectedQuestions(), (QList<int>{Essay, CustomClef, SuppliedClef, SuppliedCadence}));
    QCOMPARE(rowValues(matching()), QList<int>{CustomCadence});
    // Once the added row has left, the remaining one is current, so the next double click or key
    // has a row to act on.
    QCOMPARE(matching()->itemValue(matching()->currentItem()), int(CustomCadence));
}

// A removed question returns to the offer when the current source would offer it, and otherwise
// vanishes from both lists.
void TstSelectContentQuestionsForm::removePutsBackWhatTheSourceHolds_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("removedRow");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QList<int>>("offered");

    // Chosen: Cadence in G (a favourite), Cadence in D (not one), Alto clef notes (one).
    QTest::newRow("a favourite comes back") << int(Favourites) << 0 << QList<int>{CustomCadence, CustomClef}
                                            << QList<int>{SuppliedCadence, Essay};
    QTest::newRow("another question does not") << int(Favourites) << 1 << QList<int>{SuppliedCadence, CustomClef}
                                               << QList<int>{Essay};
    // Removing Cadence in D under the text "cadence" offers it again, ahead of the essay. Alto
    // clef notes, removed in the next row, does not match and stays away.
    QTest::newRow("found by the search") << int(Search) << 1 << QList<int>{SuppliedCadence, CustomClef}
                                         << QList<int>{CustomCadence, Essay};
    QTest::newRow("not found by the search") << int(Search) << 2 << QList<int>{SuppliedCadence, CustomCadence}
                                             << QList<int>{Essay};
}

// All three chosen questions are on file, so the row removed is also the place in the list of
// chosen numbers.
void TstSelectContentQuestionsForm::removePutsBackWhatTheSourceHolds()
{
    QFETCH(int, source);
    QFETCH(int, removedRow);
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, offered);

    showEditable({SuppliedCadence, CustomCadence, CustomClef}, Source(source), QStringLiteral("cadence"));
    selectRows(selected(), {removedRow});
    button("btnExclude")->click();
    QCOMPARE(mForm->selectedQuestions(), left);
    QCOMPARE(rowValues(selected()), left);
    QCOMPARE(rowValues(matching()), offered);
}

// The choice includes a number without a row, which has to go with the rest although it cannot be
// selected.
void TstSelectContentQuestionsForm::removeAllEmptiesTheChoice()
{
    showEditable({SuppliedCadence, NotOnFile, CustomClef}, Favourites);
    selectRows(selected(), {});
    // The button removes everything, but it still asks for a selection first.
    QVERIFY(!button("btnAllExclude")->isEnabled());
    // Row 1 is CustomClef, the third number chosen, because NotOnFile takes up no row. One
    // selected row is enough to remove all.
    selectRows(selected(), {1});
    QVERIFY(button("btnAllExclude")->isEnabled());
    button("btnAllExclude")->click();
    QCOMPARE(mForm->selectedQuestions(), QList<int>{});
    QCOMPARE(rowValues(selected()), QList<int>{});
    // Two of the removed numbers are favourites and return to their places by name beside the
    // essay.
    QCOMPARE(rowValues(matching()), (QList<int>{CustomClef, SuppliedCadence, Essay}));
    QCOMPARE(child<QLabel>("labelSelected")->text(), QStringLiteral("Selected Questions"));
}

void TstSelectContentQuestionsForm::moveSwapsTheNumbersWhereTheyStand_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QList<int>>("rows");

    // The list holds a number no longer on file and one of the other application between
    // the three shown ones; they stay where they are.
    QTest::newRow("first down") << 0 << false
                                << QList<int>{SuppliedCadence, NotOnFile, CustomClef, OtherApplication, Essay}
                                << QList<int>{SuppliedCadence, CustomClef, Essay};
    // The rows shown stand at places 0, 2 and 4 of the chosen numbers. Moving row 2 up swaps
    // places 4 and 2, so SuppliedCadence and Essay change while NotOnFile at 1 and
    // OtherApplication at 3 keep theirs. A swap with the direct neighbour would exchange Essay
    // with a number nobody sees.
    QTest::newRow("last up") << 2 << true << QList<int>{CustomClef, NotOnFile, Essay, OtherApplication, SuppliedCadence}
                             << QList<int>{CustomClef, Essay, SuppliedCadence};
    QTest::newRow("middle up") << 1 << true
                               << QList<int>{SuppliedCadence, NotOnFile, CustomClef, OtherApplication, Essay}
                               << QList<int>{SuppliedCadence, CustomClef, Essay};
    QTest::newRow("middle down") << 1 << false
                                 << QList<int>{CustomClef, NotOnFile, Essay, OtherApplication, SuppliedCadence}
                                 << QList<int>{CustomClef, Essay, SuppliedCadence};
}

// Compares both views after each move: the full list with its unseen numbers, and the rows on
// screen.
void TstSelectContentQuestionsForm::moveSwapsTheNumbersWhereTheyStand()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(QList<int>, expected);
    QFETCH(QList<int>, rows);

    showEditable({CustomClef, NotOnFile, SuppliedCadence, OtherApplication, Essay}, Favourites);
    QCOMPARE(rowValues(selected()), (QList<int>{CustomClef, SuppliedCadence, Essay}));
    selectRows(selected(), {row});
    button(up ? "btnUp" : "btnDown")->click();
    QCOMPARE(mForm->selectedQuestions(), expected);
    QCOMPARE(rowValues(selected()), rows);
    // The moved row stays current and alone selected.
    const int moved = up ? row - 1 : row + 1;
    // With the moved row still current, a second click carries the same question further.
    QCOMPARE(selected()->currentItem(), selected()->topLevelItem(moved));
    QCOMPARE(selected()->selectedItems().size(), 1);
    // A refresh of the lists shows the same order.
    Q_EMIT child<TLineEdit>("search")->textEditedDelayed();
    // The signal makes the form go over its lists again; an order changed on screen but not in the
    // chosen numbers would show up here.
    QCOMPARE(rowValues(selected()), rows);
}

// Moving needs exactly one selected row with a neighbour on that side, removing needs at least one
// row. Two selected rows can therefore be removed but not moved, and a single row in the list can
// move neither way.
void TstSelectContentQuestionsForm::buttonsFollowTheSelection_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("remove");

    const QList<int> three{CustomClef, SuppliedCadence, Essay};
    QTest::newRow("nothing selected") << three << QList<int>{} << false << false << false;
    QTest::newRow("first") << three << QList<int>{0} << false << true << true;
    QTest::newRow("middle") << three << QList<int>{1} << true << true << true;
    QTest::newRow("last") << three << QList<int>{2} << true << false << true;
    QTest::newRow("two rows") << three << QList<int>{0, 1} << false << false << true;
    QTest::newRow("the only row") << QList<int>{Essay} << QList<int>{0} << false << false << true;
}

void TstSelectContentQuestionsForm::buttonsFollowTheSelection()
{
    QFETCH(QList<int>, chosen);
    QFETCH(QList<int>, rows);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(bool, remove);

    // Bass clef notes is in none of the choices, so the search leaves at least one row on offer
    // for the checks at the end.
    showEditable(chosen, Search, QStringLiteral("clef"));
    selectRows(selected(), rows);
    QCOMPARE(button("btnUp")->isEnabled(), up);
    QCOMPARE(button("btnDown")->isEnabled(), down);
    QCOMPARE(button("btnExclude")->isEnabled(), remove);
    QCOMPARE(button("btnAllExclude")->isEnabled(), remove);
    // The preview follows the same condition as removing, so it is also open with two rows
    // selected.
    QCOMPARE(button("btnRunDrillSelected")->isEnabled(), remove);
    // A disabled move does nothing when it is asked for all the same.
    const QList<int> before = mForm->selectedQuestions();
    // A click on a disabled button would be swallowed by Qt. Calling the slot by name gets past
    // that and reaches the check inside the form.
    if (!up)
        QMetaObject::invokeMethod(mForm.get(), "on_btnUp_clicked");
    if (!down)
        QMetaObject::invokeMethod(mForm.get(), "on_btnDown_clicked");
    QCOMPARE(mForm->selectedQuestions(), before);

    // The buttons of the offered list depend on that list's selection alone; rows are still
    // selected in the other list in most of the cases.
    selectRows(matching(), {});
    QVERIFY(!button("btnInclude")->isEnabled());
    QVERIFY(!button("btnRunDrillMatching")->isEnabled());
    selectRows(matching(), {0});
    QVERIFY(button("btnInclude")->isEnabled());
    QVERIFY(button("btnRunDrillMatching")->isEnabled());
}

// Goes through three states with one form: editable with a search, read-only with another choice,
// then editable again, so that whatever the read-only view hides or moves has to be put back.
void TstSelectContentQuestionsForm::readOnlyShowsOnlyTheChoice()
{
    // Until it is first shown the form only views.
    QVERIFY(mForm->isReadOnly());
    // Fills the offered list first, to see later that the read-only view leaves it as it is.
    showEditable({}, Search, QStringLiteral("cadence"));
    const QList<int> offered = rowValues(matching());
    QVERIFY(!offered.isEmpty());

    const QList<int> chosen{Essay, NotOnFile, CustomClef};
    mForm->showQuestions(chosen, true, AppNum, {}, true);
    QVERIFY(mForm->isReadOnly());
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("View Selected Questions"));
    // The groups are checked by isVisibleTo(), so a group hidden by way of its parent counts as
    // hidden too.
    for (const char *name : {"searchGroup", "matchingGroup", "includeExcludeGroup", "selectedCaptionGroup", "btnUp",
                             "btnDown"})
        QVERIFY2(!child<QWidget>(name)->isVisibleTo(mForm.get()), name);
    // The preview sits in the caption row, just before Help.
    auto *captionLayout = child<QHBoxLayout>("captionLayout");
    QToolButton *preview = button("btnRunDrillSelected");
    QVERIFY(preview->isVisibleTo(mForm.get()));
    // Neighbouring places in the layout. If the preview were missing its index would be -1, and
    // the visible Help button could not be at 0 unless it came first.
    QCOMPARE(captionLayout->indexOf(preview) + 1, captionLayout->indexOf(button("btnHelp")));
    QCOMPARE(rowValues(selected()), (QList<int>{Essay, CustomClef}));
    // The essay is now chosen and yet still among the offered numbers: the hidden list is not
    // worked out again for the read-only view.
    QCOMPARE(rowValues(matching()), offered);

    // Nothing changes the choice.
    selectRows(selected(), {0});
    Q_EMIT selected()->doubleClicked(selected()->currentIndex());
    selectRows(matching(), {0});
    Q_EMIT matching()->doubleClicked(matching()->currentIndex());
    // The slots are called by name because their buttons are disabled or hidden. Each has a
    // selected row to act on, so it is the read-only state and not an empty selection that has to
    // stop it.
    for (const char *slot : {"on_btnExclude_clicked", "on_btnAllExclude_clicked", "on_btnInclude_clicked"})
        QMetaObject::invokeMethod(mForm.get(), slot);
    // Row 1 could move up in an editable form; with row 0 the call would have no effect in either
    // mode.
    selectRows(selected(), {1});
    QMetaObject::invokeMethod(mForm.get(), "on_btnUp_clicked");
    QCOMPARE(mForm->selectedQuestions(), chosen);
    QCOMPARE(rowValues(selected()), (QList<int>{Essay, CustomClef}));
    QVERIFY(!button("btnInclude")->isEnabled());
    QVERIFY(!button("btnExclude")->isEnabled());
    // The preview still works.
    QSignalSpy asked(mForm.get(), &TAdminForm::showAdmin);
    preview->click();
    QCOMPARE(asked.size(), 1);
    // Row 1 stands for the third chosen number, as NotOnFile has no row. The preview has to take
    // the question from the row and not from the place in the list.
    QCOMPARE(asked.at(0).at(2).toInt(), int(CustomClef));

    // Editable again: the preview goes back to the selected list's caption row.
    mForm->showQuestions(chosen, false, AppNum, {}, true);
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("Select Library Questions"));
    // indexOf() gives -1 for a widget the layout does not hold, so the button has been moved and
    // not merely shown in both places.
    QCOMPARE(captionLayout->indexOf(preview), -1);
    auto *selectedCaption = child<QHBoxLayout>("selectedCaptionLayout");
    QCOMPARE(selectedCaption->indexOf(preview), selectedCaption->count() - 1);
    QVERIFY(preview->isVisibleTo(mForm.get()));
    QVERIFY(child<QWidget>("matchingGroup")->isVisibleTo(mForm.get()));
}

// Both cases preview row 1, a different question in each list, so a button wired to the wrong list
// would ask for the wrong number.
void TstSelectContentQuestionsForm::previewAsksForASingleDrill_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("questionNum");

    // Favourites offered: Alto clef notes, Essay on cadence; chosen: Cadence in G, Cadence in D.
    QTest::newRow("offered") << QStringLiteral("matching") << QStringLiteral("btnRunDrillMatching") << 1
                             << int(Essay);
    QTest::newRow("chosen") << QStringLiteral("selected") << QStringLiteral("btnRunDrillSelected") << 1
                            << int(CustomCadence);
}

// The form does not run the drill itself; it sends showAdmin with a command, a second value of 0
// and the question number, and whoever listens opens the drill.
void TstSelectContentQuestionsForm::previewAsksForASingleDrill()
{
    QFETCH(QString, list);
    QFETCH(QString, buttonName);
    QFETCH(int, row);
    QFETCH(int, questionNum);

    showEditable({SuppliedCadence, CustomCadence}, Favourites);
    auto *questions = mForm->findChild<TContentQuestionsWidget *>(list);
    QVERIFY(questions);
    selectRows(questions, {row});
    // Set up after the selection, so that the count covers the click alone.
    QSignalSpy asked(mForm.get(), &TAdminForm::showAdmin);
    mForm->findChild<QToolButton *>(buttonName)->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), int(cmdSingleDrill));
    QCOMPARE(asked.at(0).at(1).toULongLong(), 0ULL);
    QCOMPARE(asked.at(0).at(2).toInt(), questionNum);
}

// The numbers select the call that ends the form: close(), reject() or accept().
void TstSelectContentQuestionsForm::finishingHandsTheChoiceOver_data()
{
    QTest::addColumn<int>("way");

    QTest::newRow("closed") << 0;
    QTest::newRow("rejected") << 1;
    QTest::newRow("accepted") << 2;
}

// All three ways have to give the same result; rejecting does not bring back the choice the form
// was opened with.
void TstSelectContentQuestionsForm::finishingHandsTheChoiceOver()
{
    QFETCH(int, way);

    showEditable({CustomCadence}, Favourites);
    // The first favourite on offer is Alto clef notes, so the button adds CustomClef after the
    // number chosen before.
    selectRows(matching(), {0});
    button("btnInclude")->click();
    QList<int> handed;
    int finished = 0;
    // The choice is read inside the handler, as an opener would do it: it has to be complete at
    // the moment the signal arrives. The counter catches a form that announces its end twice.
    connect(mForm.get(), &TAdminForm::finished, this, [&] {
        ++finished;
        handed = mForm->selectedQuestions();
    });
    if (way == 0)
        mForm->close();
    else if (way == 1)
        mForm->reject();
    else
        mForm->accept();
    QCOMPARE(finished, 1);
    QCOMPARE(handed, (QList<int>{CustomCadence, CustomClef}));
}

// The caption is the text that depends on the mode, so it shows whether the mode survives the
// change.
void TstSelectContentQuestionsForm::languageChangeKeepsModeAndCounts_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("caption");

    QTest::newRow("editable") << false << QStringLiteral("Select Library Questions");
    QTest::newRow("read-only") << true << QStringLiteral("View Selected Questions");
}

void TstSelectContentQuestionsForm::languageChangeKeepsModeAndCounts()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, caption);

    showEditable({SuppliedCadence}, Favourites);
    // The second call sets the mode under test. The favourites were offered by the call before,
    // which is why the read-only row also expects a count of two.
    mForm->showQuestions({SuppliedCadence}, readOnly, AppNum, {}, true);
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once, so the texts are already set again on the next line.
    QCoreApplication::sendEvent(mForm.get(), &change);
    QCOMPARE(child<QLabel>("windowCaption")->text(), caption);
    QCOMPARE(mForm->windowTitle(), QStringLiteral(" "));
    QCOMPARE(child<QLabel>("labelSelected")->text(), QStringLiteral("Selected Questions (1)"));
    // Two favourites of this application remain beside the chosen Cadence in G. Setting the plain
    // label text again would lose the number.
    QCOMPARE(child<QLabel>("labelMatching")->text(), QStringLiteral("Available Questions (2)"));
    // Setting the column headings again must not bring back a hidden column or hide the favourite
    // one.
    QVERIFY(selected()->isColumnHidden(TContentQuestionsWidget::LockedColumn));
    QVERIFY(!selected()->isColumnHidden(TContentQuestionsWidget::FavoriteColumn));
}

} // namespace SelectQuestionsCases

// The class stands in a namespace, so its name is qualified here. The moc output is included below
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(SelectQuestionsCases::TstSelectContentQuestionsForm)
#include "tst_select_content_questions_form.moc"
