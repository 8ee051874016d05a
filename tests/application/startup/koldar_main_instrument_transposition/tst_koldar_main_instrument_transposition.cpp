// A student of the demo school practises instrument transposition end to end: the window
// signs in to the local service in its own process, the topic is opened on the practice
// page and a supplied level picked in the chooser; the instrument's part and the concert
// part are written onto the answer part by clicking the rest at the note's place
// (accidentals from the palette before the note) and chosen by clicking an answer part
// (once a wrong one, whose offer of another try is declined), each followed by its result
// page. The rows the run stored are read back through the service as the school's
// teacher. Another student sets a level of his own from the chooser's Custom Level in the
// topic's editor and practises it.

#include "answer_staff_support.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/retry_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_instra/z_instra_drill.h"
#include "topics/z_instra/z_instra_drill_form.h"
#include "topics/z_instra/z_instra_level.h"
#include "topics/z_instra/z_instra_level_editor.h"
#include "widget/value/list_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>

namespace {

// Together with SyllabusNum this opens the topic in both practices and finds the stored row
// afterwards.
constexpr int InsTraTopicNum = 143;
constexpr int SyllabusNum = 47;
// Horn and cor anglais in F, single notes, all four question types.
constexpr int PractisedLevel = 143002;
// The order counts: practise compares the chooser's levels with this list one by one and takes a
// level's index here as its row in the list box, so 143002 is row 1.
const QList<int> SyllabusLevels{143001, 143002, 143003, 143004, 143005};
// Bounds the loop in practise, which has no fixed length: after 40 answers without all it waits
// for, the test fails instead of going on.
constexpr int MaxQuestions = 40;
constexpr unsigned PracticeSeed = 29;
constexpr int Horn = 15;

// Both sides of a test go through this object: it tells whether this is the window's process, runs
// the step from the test's process and carries the practice out in the window.
const TWindowStep::TStepVariables Steps("KD_INSTRA");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;
using namespace TAnswerStaff;

} // namespace

// Each of the two practice slots has two halves. In the test's process it starts a second process
// by the slot's own name, and there the same slot hands over to practise or practiseCustomLevel. A
// renamed slot therefore needs the string given to Steps.run changed as well.
class TstKoldarMainInstrumentTransposition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void instrumentTranspositionPractised();
    void customLevelPractised();

private:
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);
    // Writes the drill's correct part onto the answer part note by note.
    void writeAnswer(TZInsTraDrillForm &form, const TZInsTraDrill &drill);
    // Clicks answer part index + 1.
    void choosePart(TZInsTraDrillForm &form, int index);

    // Also the way back from the window's process: the count that practise keeps is read from this
    // folder.
    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainInstrumentTransposition::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainInstrumentTransposition::init()
{
    // Qt Test calls init before each test function, in the window's process too, so neither
    // practice has to arrange this itself.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainInstrumentTransposition::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainInstrumentTransposition::instrumentTranspositionPractised()
{
    // The return keeps the window's process from running on to Steps.run and starting a process of
    // its own.
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentTransposition::practise);
        return;
    }

    const TAccount studentAccount = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("instrumentTranspositionPractised"), &output),
             "the practice in the window failed");
    // How many questions the run took depends on the types that came up, so the stored row is
    // checked against the number practise kept, not against a constant.
    const int answered = TPracticeRoad::answeredIn(mFolder);
    // The least the loop in practise can end with: four types answered rightly once each and one
    // wrong choice, 4 + 1 = 5.
    QVERIFY(answered >= 5);

    // One row of the level for the day; every answer but one was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("instra-teacher"), studentAccount.loginName, SyllabusNum,
                                       InsTraTopicNum, PractisedLevel, answered, answered - 1);
}

// The proof of this practice lies in the checks made in the window; the test's process only asks
// that the step passed and reads no rows.
void TstKoldarMainInstrumentTransposition::customLevelPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentTransposition::practiseCustomLevel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelPractised"), &output, QStringLiteral("student2")),
             "the custom level practice in the window failed");
}

// From the chooser's Custom Level the topic's editor sets a level that asks for the concert
// part of the horn among three; the question that comes is one of that level, answered and
// marked.
void TstKoldarMainInstrumentTransposition::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, InsTraTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    QTest::mouseClick(chooser->findChild<QToolButton *>(QStringLiteral("btnCustomLevel")), Qt::LeftButton);
    TLevelCustomForm *custom = chooser->customForm();
    QTRY_VERIFY_WITH_TIMEOUT(custom && custom->isVisible(), 30000);
    auto *editor = qobject_cast<TZInsTraLevelEditor *>(custom->editor());
    QVERIFY(editor);
    // The two boxes are looked for again once the level has started: this one as the single true
    // entry of questionTypes, the next as keyReveal.
    clickBox(editor->findChild<QCheckBox *>(QStringLiteral("questionChooseForConcert")));
    clickBox(editor->findChild<QCheckBox *>(QStringLiteral("optionShowInstrumentKey")));

    // The horn, from the brass family, included.
    auto *families = editor->findChild<TListWidget *>(QStringLiteral("groupList"));
    auto *available = editor->findChild<TListWidget *>(QStringLiteral("availableList"));
    QVERIFY(families && available);
    // The family is clicked before the instrument is looked up, as the horn is picked from among
    // the brass. One exact match each is required, so a name that only contains the word, such as
    // English Horn, is not taken for it.
    const QList<QListWidgetItem *> brass = families->findItems(QStringLiteral("Brass"), Qt::MatchExactly);
    QCOMPARE(brass.size(), 1);
    QTest::mouseClick(families->viewport(), Qt::LeftButton, Qt::NoModifier,
                      families->visualItemRect(brass.first()).center());
    const QList<QListWidgetItem *> horn = available->findItems(QStringLiteral("Horn"), Qt::MatchExactly);
    QCOMPARE(horn.size(), 1);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier,
                      available->visualItemRect(horn.first()).center());
    QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("btnInclude")), Qt::LeftButton);
    // A check that fails inside a helper returns from that helper alone, so the caller has to ask
    // before it goes on.
    if (QTest::currentTestFailed())
        return;

    // Seeded right before Start, so that what is drawn for the first question already follows from
    // the seed.
    TRandom::seed(PracticeSeed);
    QTest::mouseClick(custom->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    TPractiseRunner *runner = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner()) && runner->currentDrill(), 30000);
    auto *insTra = qobject_cast<TZInsTraDrill *>(runner->currentDrill());
    QVERIFY(insTra);
    auto *level = qobject_cast<TZInsTraLevel *>(insTra->currentLevel());
    QVERIFY(level);
    // With only the second entry set, the question that comes can be of one kind alone, which the
    // ChooseConcert check below relies on.
    QCOMPARE(level->questionTypes, (std::array<bool, 4>{false, true, false, false}));
    QCOMPARE(level->instruments.instruments.numbers(), QList<int>{Horn});
    QVERIFY(level->keyReveal);
    QCOMPARE(level->check(), QString());

    TZInsTraDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsTraDrillForm *>()) && form->isVisible(), 30000);
    QCOMPARE(insTra->questionType, int(TZInsTraDrill::ChooseConcert));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("Which of these answers shows the F Horn part in concert pitch?"));
    choosePart(*form, insTra->correctIndex);
    // The click on the staff must have reached the drill before Submit, or the mark would be for
    // another answer or for none.
    QCOMPARE(insTra->answerIndex, insTra->correctIndex);
    QPushButton *submit =
        form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constFirst().correct);
    // The result page has to be gone and the answer counted before the form is closed; the
    // runner's end is then waited for in turn.
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && insTra->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

// Part 0 is the part given and part 1 the answer, which starts as rests, one event for each entry
// of the correct part. A note takes the place of its rest, so index i means the same event in the
// answer, in bars and in the drill's part throughout.
void TstKoldarMainInstrumentTransposition::writeAnswer(TZInsTraDrillForm &form, const TZInsTraDrill &drill)
{
    auto *score = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(score && score->isVisible() && score->PartCount() == 2);
    auto *palette = form.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette && palette->isVisible());

    const TMidiPlayList &answer = drill.correctPart();
    const QList<int> bars = barsOf(*score->Part(1));
    QCOMPARE(bars.size(), answer.size());
    for (int i = 0; i < answer.size(); ++i) {
        const TMidiPlayNote &note = answer.at(i);
        // A rest in the correct part is already there in the answer part and is left alone.
        if (!note.isNote())
            continue;
        // The events are read afresh for each note, as the click before may have replaced some of
        // them.
        TNotationEvent *event = eventsOf(*score->Part(1)).at(i);
        QVERIFY(event->rest);
        TPracticeRoad::signBeforeTheNote(*palette, *score, 1, bars.at(i), event, note.noteName, note.octave);
        if (QTest::currentTestFailed())
            return;
        // The click goes to the place of the natural note, since an accidental does not move a
        // note on the staff: a B flat is clicked where B stands, and the flat comes from the
        // palette step above.
        clickAt(*score, placeOf(*score, 1, bars.at(i), *event, noteNameNatural(note.noteName), note.octave));
        event = eventsOf(*score->Part(1)).at(i);
        QVERIFY2(!event->rest && event->NoteCount() == 1, qPrintable(QStringLiteral("note %1 not entered").arg(i)));
        // The whole pitch is compared, so a note at the right place with a lost or wrong
        // accidental fails here and not later as a wrong mark.
        QCOMPARE(event->NoteAt(0)->Pitch().toString(), note.pitch().toString());
    }
}

// The score holds four parts: the question as part 0 and the answers as parts 1 to 3. Index runs
// from 0 to 2, like the drill's correctIndex, so index 2 clicks part 3.
void TstKoldarMainInstrumentTransposition::choosePart(TZInsTraDrillForm &form, int index)
{
    auto *score = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(score && score->isVisible() && score->PartCount() == 4);
    // value(0) gives null for a part without events, which the next check reports; at(0) would
    // stop the program.
    const TNotationEvent *first = eventsOf(*score->Part(index + 1)).value(0);
    QVERIFY(first);
    int name = 0;
    int octave = 0;
    // The height of the click comes from the part's own clef, so it falls on the middle of the
    // staff whichever clef the answer is written in.
    middleLine(score->Part(index + 1)->clefType, name, octave);
    clickAt(*score, placeOf(*score, index + 1, 0, *first, name, octave));
}

// Answers questions until each of the four types has been answered rightly and one choice wrongly.
// Each pass waits for the question, answers it, submits, checks the result page and waits for the
// form to return.
void TstKoldarMainInstrumentTransposition::practise(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, InsTraTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    TDrill *drill = chooser->drill();
    QVERIFY(drill);
    QList<int> listed;
    for (const QSharedPointer<TLevel> &level : std::as_const(drill->levels))
        listed.append(level->levelNum);
    QCOMPARE(listed, SyllabusLevels);
    auto *levels = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    QVERIFY(levels);
    const int row = int(SyllabusLevels.indexOf(PractisedLevel));
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, Qt::NoModifier,
                      levels->visualItemRect(levels->item(row)).center());
    // Shows that the click picked the intended level before Start acts on it.
    QCOMPARE(levels->currentRow(), row);
    // The questions the run meets do not change from one run to the next.
    TRandom::seed(PracticeSeed);
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);

    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *insTra = qobject_cast<TZInsTraDrill *>(runner->currentDrill());
    QVERIFY(insTra);
    QVERIFY(insTra->currentLevel());
    QCOMPARE(insTra->currentLevel()->levelNum, PractisedLevel);

    // Holds only the types answered rightly. The type of the wrong choice is not entered, so it
    // has to come up again.
    QSet<int> types;
    bool wrongGiven = false;
    int answered = 0;
    TZInsTraDrillForm *form = nullptr;
    while (types.size() < 4 || !wrongGiven) {
        QVERIFY2(answered < MaxQuestions, "every question type and a wrong choice did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsTraDrillForm *>()) && form->isVisible(), 30000);
        // The runner moves on to the next question once the result is shown.
        const int type = insTra->questionType;
        const QString name = insTra->displayName;
        QVERIFY(insTra->instrument);
        QVERIFY(insTra->instrument->name.text() == QStringLiteral("Horn")
                || insTra->instrument->name.text() == QStringLiteral("English Horn"));
        // The first chosen answer is a wrong one.
        const bool right = !insTra->isChoiceType() || wrongGiven;
        if (!insTra->isChoiceType()) {
            writeAnswer(*form, *insTra);
        } else {
            // Stepping on by one, modulo the three answers, gives another valid index each time: 0
            // becomes 1, and 2 becomes 0.
            const int index = right ? insTra->correctIndex : (insTra->correctIndex + 1) % 3;
            choosePart(*form, index);
            QCOMPARE(insTra->answerIndex, index);
        }
        if (QTest::currentTestFailed())
            return;
        // An empty string means that nothing is lacking and the answer can be submitted.
        QCOMPARE(form->isAnswerComplete(), QString());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        // The offers add up over the run, so from the wrong choice onwards the list has exactly
        // one entry; a second offer after a right answer would fail here. At the wrong choice
        // itself wrongGiven is still false, hence the test of right.
        QCOMPARE(student.retryOffers,
                 wrongGiven || !right ? QStringList{QStringLiteral("Not quite... Do you wish to try again?")}
                                      : QStringList());
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        // The question shows the opposite part to the one asked for. A written part notated
        // rightly gives the staffs "Concert pitch" and "Your answer"; a wrong choice for the
        // concert part gives the instrument's name, "Concert pitch" and "Your answer".
        const bool writtenAnswer = type == TZInsTraDrill::ChooseWritten || type == TZInsTraDrill::NotateWritten;
        const QString concert = QStringLiteral("Concert pitch");
        const QString question = writtenAnswer ? concert : name;
        const QString correct = writtenAnswer ? name : concert;
        const QStringList staffs = right ? QStringList{question, QStringLiteral("Your answer")}
                                         : QStringList{question, correct, QStringLiteral("Your answer")};
        QCOMPARE(seen.staffs, staffs);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        if (right)
            types.insert(type);
        else
            wrongGiven = true;
        ++answered;
        // Without this wait the next pass could find the form still on the finished question and
        // read its type and answer again.
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && insTra->counters.att == answered, 30000);
    }

    TPracticeRoad::closeDrillForm(window, *form, student);
    if (QTest::currentTestFailed())
        return;
    // Kept last, so the number is there for the test's process only when the practice and the
    // closing went through.
    TPracticeRoad::keepAnswered(Steps, answered);
}

QTEST_MAIN(TstKoldarMainInstrumentTransposition)
#include "tst_koldar_main_instrument_transposition.moc"
