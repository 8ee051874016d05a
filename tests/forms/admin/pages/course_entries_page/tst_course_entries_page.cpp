// The entries page previews drill entries: which entries its preview buttons are offered
// for, the single-drill params it hands on through showAdminForm, and the transposition a
// teacher picks for a preview.

#include "forms/admin/pages/course_entries_page.h"

#include "packaged_test_database.h"

#include "application/runners/single_drill_params.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/topic_manager.h"
#include "forms/admin/transpose_option_select.h"
#include "notation/transpose/level_course_entry_options.h"
#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_stored_options.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <memory>
#include <vector>

namespace {

// Courses and tests share the G_COURSE table, so courseRows inserts both numbers there, and the
// test entry refers to the second one through TEST_NUM.
constexpr int CourseNum = 1000001;
constexpr int TestNum = 1000002;
constexpr int LevelNum = 1000050;
// The fixture links library drills to these two questions but inserts no rows for the questions
// themselves. They must differ, since the tests tell the first question of a drill from a later
// one by number.
constexpr int FirstQuestionNum = 20;
constexpr int SecondQuestionNum = 40;

// Entry numbers within the one course, running from 1 to 6 in the order the entry tree is expected
// to list them. Data rows wrap them in int(), because a QTest column declared as int accepts no
// enum value.
enum EntryNum { DisplayEntry = 1, LevelEntry, TransposedEntry, PlainLibraryEntry, TestEntry, LessonEntry };

// What the transposed library drill stores: the original and a minor third up.
TLevelCourseEntryOptions transposedOptions()
{
    // These options feed both the JSON stored in the database and the list the tests expect back
    // from offered(), so changing them here keeps the two in step. At least two choices must
    // result, since the tests use rows 0 and 1.
    Transpose::Options interval;
    interval.type = Transpose::Type::Interval;
    interval.direction = Transpose::Direction::Up;
    interval.interval = TIntervalNameNS::intMin3;
    TLevelCourseEntryOptions options;
    options.transposeOriginal = true;
    options.transposeList = {interval};
    return options;
}

// The choices the transposed entry offers a preview.
QList<Transpose::SelectedOption> offered()
{
    // Goes through StoredOptions so that the expected choices come from the same conversion as
    // stored options, not from a second hand-written list. The tests index the result by dialog
    // row: choosing row 1 must give offered().at(1).
    const TLevelCourseEntryOptions options = transposedOptions();
    Transpose::StoredOptions stored;
    stored.transposeOriginal = options.transposeOriginal;
    stored.transposeList = options.transposeList;
    return stored.toSelectedOptions();
}

// Builds the insert for one entry of the course. Extra columns and values must be given together
// and in the same order, or the statement has more names than values. Both default to nothing,
// which leaves the other columns to the database.
QString insertEntry(int entryNum, int type, const QString &columns = QString(), const QString &values = QString())
{
    // QString::arg fills the lowest remaining marker first, wherever it stands in the text: entry
    // number %1, type %2, columns %3, course %4, values %5. So insertEntry(LevelEntry, 0) ends in
    // "ENTRY_TYPE) VALUES (1000001, 2, 0)". The values go in last, so a percent sign inside them
    // is not taken for a marker.
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE%3) VALUES (%4, %1, %2%5)")
        .arg(entryNum)
        .arg(type)
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(CourseNum)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

QString insertDrill(int entryNum, const QString &columns = QString(), const QString &values = QString())
{
    // Marker order again differs from reading order: entry, columns, course, values. With
    // "QUESTIONS" and "2" for entry 3 the result is "(COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES
    // (1000001, 3, 2)".
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM%2) VALUES (%3, %1%4)")
        .arg(entryNum)
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(CourseNum)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

QString insertQuestion(int entryNum, int seqNum, int questionNum)
{
    // The sequence number places the question within its drill: the transposed entry stores 20 at
    // position 1 and 40 at position 2, and the page is expected to list them in that order.
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                          "VALUES (%1, %2, %3, %4)")
        .arg(CourseNum)
        .arg(entryNum)
        .arg(seqNum)
        .arg(questionNum);
}

// A course of every kind of entry; the library drills have their questions, one of them
// stored transpositions.
QStringList courseRows()
{
    // If the options cannot be turned into JSON, an empty text is stored. The fixture still loads
    // then, and the failure shows up in the tests that expect transpositions.
    QString json = transposedOptions().toJson().value_or(QString());
    // The JSON is placed between single quotes in the SQL text, so a quote inside it has to be
    // doubled or it would end the literal early.
    json.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Rows are listed parents first: courses, the level, then an entry followed by its drill,
    // questions and options. New rows should keep that order, so that no row refers to one that
    // comes later.
    return {
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (%1)").arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (%1)").arg(TestNum),
        // A level of the first syllabus that drills scales, so that the panel offers it.
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_NAME) SELECT FIRST 1 %1, "
                       "SYLLABUS_NUM, 112, 'Own scales' FROM G_SYLLABUS ORDER BY SYLLABUS_NUM")
            .arg(LevelNum),
        insertEntry(DisplayEntry, 3, QStringLiteral("DISPLAY_DESC"), QStringLiteral("'Welcome'")),
        insertEntry(LevelEntry, 0),
        insertDrill(LevelEntry, QStringLiteral("QUESTIONS, LEVEL_DEF_NUM"), QStringLiteral("5, %1").arg(LevelNum)),
        insertEntry(TransposedEntry, 4),
        insertDrill(TransposedEntry, QStringLiteral("QUESTIONS"), QStringLiteral("2")),
        insertQuestion(TransposedEntry, 1, FirstQuestionNum),
        insertQuestion(TransposedEntry, 2, SecondQuestionNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (%1, %2, '%3')")
            .arg(CourseNum)
            .arg(int(TransposedEntry))
            .arg(json),
        insertEntry(PlainLibraryEntry, 4),
        insertDrill(PlainLibraryEntry),
        insertQuestion(PlainLibraryEntry, 1, FirstQuestionNum),
        insertEntry(TestEntry, 2, QStringLiteral("TEST_NUM"), QString::number(TestNum)),
        insertEntry(LessonEntry, 1, QStringLiteral("LESSON_NUM"), QStringLiteral("77")),
    };
}

TTreeWidget *tree(const TCourseEntriesPage &page, const char *name)
{
    // The search covers all descendants of the page and gives null for an unknown name. choose()
    // copes with null, while values() and direct uses need the tree to exist.
    return page.findChild<TTreeWidget *>(QLatin1String(name));
}

QToolButton *button(const TCourseEntriesPage &page, const char *name)
{
    return page.findChild<QToolButton *>(QLatin1String(name));
}

// The entry tree keeps an entry's number in column 1, the question list in column 0.
int valueColumn(const TTreeWidget *list)
{
    return list->objectName() == QLatin1String("entryTree") ? 1 : 0;
}

// Makes the item with the value current; false when the tree has none.
bool choose(TTreeWidget *list, int value)
{
    // A null list ends the loop before it starts, so a missing tree gives false and fails the
    // caller's QVERIFY. Just top-level items are searched, and the first match wins.
    for (int row = 0; list && row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->data(valueColumn(list), Qt::UserRole).toInt() == value) {
            // Changing the current item emits the tree's signals, and that is how the page learns
            // of the choice, just as after a click.
            list->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

QList<int> values(const TTreeWidget *list)
{
    // Collects the numbers in display order, so comparing the result checks the order of the rows
    // as well as their presence.
    QList<int> found;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        found << list->topLevelItem(row)->data(valueColumn(list), Qt::UserRole).toInt();
    return found;
}

// What a page handed on through showAdminForm; the receiver owns the params.
struct THandedOn
{
    // The lambda holds a pointer to this object, and the connection lasts as long as the page. The
    // recorder must therefore not be copied or moved, and the page must not emit the signal after
    // the recorder has gone.
    explicit THandedOn(TCourseEntriesPage &page)
    {
        // Wrapping the raw pointer at once makes the recorder the owner, so forms are deleted with
        // it even when a check fails and the test returns early.
        QObject::connect(&page, &TAdminPage::showAdminForm, &page, [this](TAdminForm *form, bool connect) {
            forms.emplace_back(form);
            needsConnect.append(connect);
        });
    }

    TSingleDrillParams *params() const
    {
        // Null stands for three cases: nothing handed on, more than one form, or a form of another
        // type. A single QVERIFY on the result therefore also proves that exactly one form
        // arrived. The recorder keeps ownership.
        return forms.size() == 1 ? qobject_cast<TSingleDrillParams *>(forms.front().get()) : nullptr;
    }

    // Both lists grow by one for each signal, so equal indexes belong to the same form.
    std::vector<std::unique_ptr<TAdminForm>> forms;
    QList<bool> needsConnect;
};

// Answers the transposition choice: picks the row (none below 0) and gives the outcome,
// keeping the row that was current when it opened.
struct TTranspositionAnswer
{
    // Installs a handler that runs while the dialog is open, which lets it look into the dialog
    // and move its selection before answering. It refers to the page and to this object, so both
    // must outlive any question asked.
    TTranspositionAnswer(const TCourseEntriesPage &page, int chosenRow, int outcome)
    {
        TScriptedAnswers::install([&page, this, chosenRow, outcome](const TScriptedAnswers::TAsked &ask) -> std::optional<int> {
            // Questions of another kind get no answer here and are not counted, so "asked" stands
            // for transposition choices alone.
            if (ask.kind != QStringLiteral("TransposeOptionSelect"))
                return std::nullopt;
            ++asked;
            title = ask.title;
            // The dialog is looked up below the page while it is open, so the lookup works as long
            // as the page is among its ancestors.
            auto *dialog = page.findChild<TransposeOptionSelect *>();
            auto *list = dialog ? dialog->findChild<QTableWidget *>() : nullptr;
            // Without a dialog or its table the choice is cancelled and shownRow keeps its start
            // value, so a check on the shown row fails instead of the test crashing.
            if (!list)
                return QDialog::Rejected;
            // The row has to be read before the next step moves the selection, or it would report
            // the scripted row instead of the one the page preselected.
            shownRow = list->currentRow();
            if (chosenRow >= 0)
                list->setCurrentCell(chosenRow, 0);
            return outcome;
        });
    }
    // The handler is installed globally and refers to this object, so it is removed with it.
    // Clearing drops whatever is installed at that moment, so two answers must not overlap: end
    // the first before making the second.
    ~TTranspositionAnswer() { TScriptedAnswers::clear(); }

    int asked = 0;
    // Differs both from a real row and from -1, which QTableWidget reports when no cell is
    // current, so "never looked" can be told apart from "nothing selected".
    int shownRow = -2;
    QString title;
};

} // namespace

class TstCourseEntriesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row. Column names and types must match the QFETCH lines of the test.
    void previewButtonsFollowTheEntry_data();
    void previewButtonsFollowTheEntry();
    void previewsHandOnParams_data();
    void previewsHandOnParams();
    void cancelledChoiceRunsNothing();
    void unreadEntriesAreReported();

private:
    std::unique_ptr<TCourseEntriesPage> openPage();

    // Members are destroyed in reverse order, so the session goes before the databases it works
    // on. Keep this order.
    TPackagedTestDatabase mDatabases;
    TAppSession mSession;
};

void TstCourseEntriesPage::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // A failed QVERIFY in initTestCase stops the whole run, so the tests can rely on an open
    // database, topics and syllabi without checking again.
    const QSqlDatabase database = mDatabases.open(courseRows());
    QVERIFY(database.isOpen());
    mSession.setDatabase(database);
    TProgramSettings *settings = TProgramSettings::instance();
    // The application number 2 must agree with the one passed to readDB below, as the topics are
    // read for that application.
    settings->initApplication(2, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
    QVERIFY2(mSession.topicManager()->readDB(mSession.taskResult(), database, 2, false),
             qPrintable(mSession.taskResult().fullMessage()));
    QVERIFY2(mSession.reloadSyllabi(true, true), qPrintable(mSession.taskResult().fullMessage()));
}

void TstCourseEntriesPage::cleanup()
{
    // QtTest calls this after each test row, also after a failed one, so a queue or handler left
    // by an early return does not reach the next row.
    TScriptedAnswers::clear();
}

std::unique_ptr<TCourseEntriesPage> TstCourseEntriesPage::openPage()
{
    // The queue is started before the page is built because the constructor itself may raise
    // messages. A problem makes the result null and is left in the queue, so that the caller can
    // print it. After a clean start the queue is cleared, which leaves room for a transposition
    // answer.
    TScriptedAnswers::startQueue();
    auto page = std::make_unique<TCourseEntriesPage>(23, &mSession, nullptr, CourseNum);
    if (!TScriptedAnswers::queueProblems().isEmpty())
        return nullptr;
    TScriptedAnswers::clear();
    return page;
}

void TstCourseEntriesPage::previewButtonsFollowTheEntry_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<bool>("entryPreview");
    QTest::addColumn<bool>("selectPreview");
    QTest::addColumn<QList<int>>("questions");

    // Display texts and lessons preview in a lesson viewer.
    QTest::newRow("display text") << int(DisplayEntry) << true << false << QList<int>{};
    QTest::newRow("level drill") << int(LevelEntry) << true << false << QList<int>{};
    // The one row with stored transpositions, and so the one where the whole selection can be
    // previewed with a choice.
    QTest::newRow("library drill with transpositions")
        << int(TransposedEntry) << true << true << QList<int>{FirstQuestionNum, SecondQuestionNum};
    QTest::newRow("library drill") << int(PlainLibraryEntry) << true << false << QList<int>{FirstQuestionNum};
    QTest::newRow("test") << int(TestEntry) << false << false << QList<int>{};
    QTest::newRow("lesson") << int(LessonEntry) << true << false << QList<int>{};
}

// Every entry but a test previews, and library drills one question of them, the first until
// another is chosen, or their whole selection with a transposition when they store some.
void TstCourseEntriesPage::previewButtonsFollowTheEntry()
{
    QFETCH(int, entryNum);
    QFETCH(bool, entryPreview);
    QFETCH(bool, selectPreview);
    QFETCH(QList<int>, questions);

    std::unique_ptr<TCourseEntriesPage> page = openPage();
    QVERIFY2(page, qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(values(tree(*page, "entryTree")),
             (QList<int>{DisplayEntry, LevelEntry, TransposedEntry, PlainLibraryEntry, TestEntry, LessonEntry}));
    QVERIFY(choose(tree(*page, "entryTree"), entryNum));
    // The tree's selection and the page's own entry number are compared, since the buttons depend
    // on the page having followed the selection.
    QCOMPARE(page->entryNum(), entryNum);

    QCOMPARE(button(*page, "btnRunEntry")->isEnabled(), entryPreview);
    QCOMPARE(button(*page, "btnRunSelect")->isEnabled(), selectPreview);
    QCOMPARE(values(tree(*page, "libraryQuestions")), questions);
    // A library drill shows its first question current, ready for a preview.
    QCOMPARE(tree(*page, "libraryQuestions")->currentValue(), questions.isEmpty() ? 0 : questions.constFirst());
    QCOMPARE(button(*page, "btnRunQuestion")->isEnabled(), !questions.isEmpty());
    if (!questions.isEmpty()) {
        // For the transposed drill this moves from question 20 to 40. The plain drill has one
        // question, so its current item simply stays.
        QVERIFY(choose(tree(*page, "libraryQuestions"), questions.constLast()));
        QVERIFY(button(*page, "btnRunQuestion")->isEnabled());
    }

    // A button that is not offered hands nothing on.
    THandedOn handed(*page);
    // The answer accepts on purpose: should a disabled button reach the dialog, the preview would
    // go ahead and be caught below, whereas a rejection would hide it.
    TTranspositionAnswer answer(*page, -1, QDialog::Accepted);
    // QAbstractButton::click does nothing on a disabled button, so no form may arrive. Enabled
    // buttons are skipped here, and what they do is covered by previewsHandOnParams.
    for (const char *name : {"btnRunEntry", "btnRunSelect", "btnRunQuestion"}) {
        if (!button(*page, name)->isEnabled())
            button(*page, name)->click();
    }
    QVERIFY(handed.forms.empty());
}

void TstCourseEntriesPage::previewsHandOnParams_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<bool>("asked");
    // A chosenRow of -1 leaves the dialog's own selection, or goes with a preview that asks
    // nothing. A questionNum of 0 means that the preview is not narrowed to one question.
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<QList<Transpose::SelectedOption>>("transpositions");

    const QList<int> both{FirstQuestionNum, SecondQuestionNum};
    const QString entry = QStringLiteral("btnRunEntry");
    const QString question = QStringLiteral("btnRunQuestion");
    const QString select = QStringLiteral("btnRunSelect");
    QTest::newRow("level drill") << entry << int(LevelEntry) << 0 << false << -1 << QList<int>{}
                                 << QList<Transpose::SelectedOption>{};
    // Running the whole entry asks for no choice, so both questions and the full list of
    // transpositions are handed on.
    QTest::newRow("library drill, every transposition") << entry << int(TransposedEntry) << 0 << false << -1 << both
                                                        << offered();
    QTest::newRow("one question, a transposition chosen")
        << question << int(TransposedEntry) << SecondQuestionNum << true << 1 << QList<int>{SecondQuestionNum}
        << QList<Transpose::SelectedOption>{offered().at(1)};
    // The first row is current when the dialog opens without a last choice.
    QTest::newRow("one question, the first row as shown")
        << question << int(TransposedEntry) << FirstQuestionNum << true << -1 << QList<int>{FirstQuestionNum}
        << QList<Transpose::SelectedOption>{offered().at(0)};
    QTest::newRow("one question without transpositions")
        << question << int(PlainLibraryEntry) << FirstQuestionNum << false << -1 << QList<int>{FirstQuestionNum}
        << QList<Transpose::SelectedOption>{};
    QTest::newRow("whole selection, the original chosen") << select << int(TransposedEntry) << 0 << true << 0 << both
                                                          << QList<Transpose::SelectedOption>{offered().at(0)};
}

// The params copy the entry, narrow it to the chosen question and, when the teacher picks a
// transposition, to that one; the page's own entry keeps its questions.
void TstCourseEntriesPage::previewsHandOnParams()
{
    QFETCH(QString, buttonName);
    QFETCH(int, entryNum);
    QFETCH(int, questionNum);
    QFETCH(bool, asked);
    QFETCH(int, chosenRow);
    QFETCH(QList<int>, questions);
    QFETCH(QList<Transpose::SelectedOption>, transpositions);

    std::unique_ptr<TCourseEntriesPage> page = openPage();
    QVERIFY2(page, qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(choose(tree(*page, "entryTree"), entryNum));
    if (questionNum > 0)
        QVERIFY(choose(tree(*page, "libraryQuestions"), questionNum));
    // This shares the page's own entry, so the checks after the click see any change the preview
    // made to it. The list and count are read before the click to have something to compare with.
    const TCourseEntryPtr shown = page->entries().at(page->entries().indexOfEntry(entryNum));
    const QList<int> storedQuestions = shown->drill()->getQuestionNums(true);
    const int storedCount = shown->drill()->QUESTIONS;

    THandedOn handed(*page);
    TTranspositionAnswer answer(*page, chosenRow, QDialog::Accepted);
    button(*page, qPrintable(buttonName))->click();

    QCOMPARE(answer.asked, asked ? 1 : 0);
    if (asked)
        QCOMPARE(answer.title, QStringLiteral(" "));
    TSingleDrillParams *params = handed.params();
    // Must come before the params are used below. A disabled button also ends here, as its click
    // would hand nothing on.
    QVERIFY(params);
    QCOMPARE(handed.needsConnect, QList<bool>{false});
    QCOMPARE(params->formId(), TSingleDrillParams::FormId);
    QVERIFY(params->entryGiven());
    QCOMPARE(params->questionNum(), questionNum);
    QCOMPARE(params->entry().COURSE_NUM, CourseNum);
    QCOMPARE(params->entry().ENTRY_NUM, entryNum);
    QCOMPARE(params->entry().ENTRY_TYPE, shown->ENTRY_TYPE);
    QCOMPARE(params->entry().drill()->getQuestionNums(true), questions);
    QCOMPARE(params->transpositions(), transpositions);
    if (chosenRow >= 0)
        QCOMPARE(page->lastTransposition(), offered().at(chosenRow));
    // The params narrow their drill to the wanted questions. If they shared the drill with the
    // page instead of copying it, a preview of question 40 would remove question 20 from the entry
    // being edited.
    QCOMPARE(shown->drill()->getQuestionNums(true), storedQuestions);
    QCOMPARE(shown->drill()->QUESTIONS, storedCount);
}

// A cancelled choice hands nothing on and keeps the last choice, which the next choice
// shows selected.
void TstCourseEntriesPage::cancelledChoiceRunsNothing()
{
    std::unique_ptr<TCourseEntriesPage> page = openPage();
    QVERIFY2(page, qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(choose(tree(*page, "entryTree"), TransposedEntry));
    THandedOn handed(*page);
    {
        // The block ends the first answer before the second is installed. Otherwise its
        // destructor, running at the end of the test, would overlap with the second one.
        TTranspositionAnswer first(*page, 1, QDialog::Accepted);
        button(*page, "btnRunSelect")->click();
        QCOMPARE(first.shownRow, 0);
    }
    QCOMPARE(handed.forms.size(), size_t(1));

    QVERIFY(choose(tree(*page, "libraryQuestions"), FirstQuestionNum));
    // Row 0 is selected and then the dialog is cancelled, so the checks below prove that a
    // selection moved without accepting is not remembered: the last choice stays at row 1.
    TTranspositionAnswer second(*page, 0, QDialog::Rejected);
    button(*page, "btnRunQuestion")->click();
    QCOMPARE(second.asked, 1);
    QCOMPARE(second.shownRow, 1);
    // Still the one form from the first, accepted choice.
    QCOMPARE(handed.forms.size(), size_t(1));
    QCOMPARE(page->lastTransposition(), offered().at(1));
}

// Entries that cannot be read are reported, and nothing is offered for preview.
void TstCourseEntriesPage::unreadEntriesAreReported()
{
    // No database is given to this session, which makes reading the entries fail. The page is
    // built directly, because openPage uses the shared session and expects no messages.
    TAppSession closed(false);
    // The expected message has to be queued before the page is built, since the constructor reads
    // the entries.
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, {}, QStringLiteral("We couldn't read entry details.")});
    TCourseEntriesPage page(23, &closed, nullptr, CourseNum);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(page.entries().isEmpty());
    QCOMPARE(page.entryNum(), 0);
    for (const char *name : {"btnRunEntry", "btnRunSelect", "btnRunQuestion"})
        QVERIFY(!button(page, name)->isEnabled());
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstCourseEntriesPage)
#include "tst_course_entries_page.moc"
