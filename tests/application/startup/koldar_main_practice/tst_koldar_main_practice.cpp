// A student of the demo school practises the interval topic end to end: the window signs
// in to the local service in its own process, the topic is opened on the practice page and
// a level picked in the chooser; questions are answered by clicking the answer (once a
// wrong one, whose offer of another try is declined) and by writing the second note in the
// notation (its accidental chosen on the palette before the click; once after it, when the
// sign waits for the next click, which writes the note with it), each followed by its
// result page. The rows the run stored are read back
// through the service as the school's teacher, and the next sign-in opens the topic at the
// level reached, where Escape closes the chooser. Another student's key-signature question
// comes in a window of its own, whose close ends the practice. The second student also sets
// a custom level: its first Start, with no interval chosen, is refused, and once the simple
// intervals are chosen it starts; the offer of another try after a wrong written interval
// leaves the staff, the accidentals and the commands in sight.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/settings/program_settings.h"
#include "application/startup/frm_login.h"
#include "application/startup/koldar_main.h"
#include "content/music/interval.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/resources/search_paths.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "forms/main/topic_group_labels.h"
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
#include "test_paths.h"
#include "topics/z_int/z_int_drill.h"
#include "topics/z_int/z_int_drill_form.h"
#include "topics/z_int/z_int_level.h"
#include "topics/z_int/z_int_level_editor.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "topics/z_keysig/z_keysig_drill_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int IntervalTopicNum = 114;
constexpr int KeySignatureTopicNum = 111;
constexpr int SyllabusNum = 47;
// The level practised: it asks for interval names and for written intervals.
constexpr int PractisedLevel = 114002;
const QList<int> SyllabusLevels{114001, 114002, 114003, 114004, 114005};
// Enough questions for both kinds to come up.
constexpr int MaxQuestions = 40;
// A staff step (a line to the next space) in the score's units.
constexpr int StaffStepUnits = 5;

// What the parent hands the process of each window: the demo school's folder and port,
// the student's account, and the step to run; the first test function runs two.
const TWindowStep::TStepVariables Steps("KD_PRACTICE");
const QString PractiseStep = QStringLiteral("practise");
const QString ReopenStep = QStringLiteral("reopen");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;
using TPracticeRoad::rowOf;

// The notes of the first measure, as "C5,E5".
QString measureNotes(TNotation &notation);

// The student who also notes which widgets of the asking drill window each offer of another
// try covered when it opened: the staff, the accidentals and the command buttons, by name
// or text.
class TCoveredStudent : public TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    QStringList covered;

protected:
    bool answerOwn(QWidget *window) override
    {
        if (!qobject_cast<TRetryForm *>(window) || window->property("seen").toBool())
            return false;
        window->setProperty("seen", true);
        QWidget *asking = window->parentWidget();
        auto *form = qobject_cast<TZIntDrillForm *>(asking);
        if (!form && asking)
            form = asking->window()->findChild<TZIntDrillForm *>();
        if (!form) {
            covered << QStringLiteral("(no drill window asked)");
            return false;
        }
        QList<const QWidget *> kept{form->findChild<TNotation *>(QStringLiteral("notation")),
                                    form->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"))};
        if (const auto *buttons = form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))) {
            for (const QAbstractButton *button : buttons->buttons())
                kept << button;
        }
        covered << TPracticeRoad::coveredBy(*window, kept);
        return false;
    }
};

QString measureNotes(TNotation &notation)
{
    TPitchList pitches;
    const TNotationVoice *voice = notation.Part(0)->MeasureAt(0)->VoiceAt(0);
    for (int e = 0; voice && e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        for (int n = 0; !event->rest && n < event->NoteCount(); ++n)
            pitches.append(event->NoteAt(n)->Pitch());
    }
    return pitches.toString();
}

} // namespace

class TstKoldarMainPractice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void practisedLevelIsStoredAndShownAgain();
    void keySignatureFormClosesThePractice();
    void customLevelStartsOnceIntervalsAreChosen();

private:
    // The window's steps.
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void reopen(TKoldarMain &window, TPractisingStudent &student);
    void practiseKeySignatures(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TCoveredStudent &student);
    // Clicks the correct interval's button, or another one: the name of the one clicked.
    QString answerByChoice(TZIntDrillForm &form, const TZIntDrill &drill, bool right);
    void answerByNotation(TZIntDrillForm &form, const TZIntDrill &drill, bool signLate, bool *late,
                          int wrongSteps = 0);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPractice::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPractice::init()
{
    // The sign-in's own dialogs go their usual way at once, and advice to change the level
    // is declined, so that the run stays at its level; boxes, agreements and result pages
    // are the student's.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainPractice::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPractice::practisedLevelIsStoredAndShownAgain()
{
    if (Steps.inWindowProcess()) {
        // The program has one main window in its life: each sign-in is a process of its own.
        Steps.inWindow(mIdentity, this,
                       Steps.step() == PractiseStep ? &TstKoldarMainPractice::practise : &TstKoldarMainPractice::reopen);
        return;
    }

    QString output;
    const QString testFunction = QStringLiteral("practisedLevelIsStoredAndShownAgain");
    QVERIFY2(Steps.run(mDemo, mFolder, testFunction, &output, QString(), PractiseStep),
             "the practice in the window failed");
    const int answered = TPracticeRoad::answeredIn(mFolder);
    QVERIFY(answered >= 2);

    // The rows of the run, read through the service as the school's teacher.
    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("practice-teacher"));
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    const QString studentNum =
        TPracticeRoad::userNumOf(mDemo.accounts.value(QStringLiteral("Student")).loginName);
    // One row of the level for the day; every answer but one was right, each question
    // being one item to get right.
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(LEVEL_DEF_NUM), SUM(PRAC_ATTEMPTED), "
                                           "SUM(PRAC_CORRECT), SUM(COMPLEX_EXPECTED), SUM(COMPLEX_CORRECT), "
                                           "SUM(COMPLEX_INCORRECT) FROM G_STATS "
                                           "WHERE USER_NUM = %1 AND STATS_DATE = '%2'")
                                .arg(studentNum, QDate::currentDate().toString(Qt::ISODate))),
             (QList<int>{1, PractisedLevel, answered, answered - 1, answered, answered - 1, 1}));
    // The questions were made by the drill, none came from the library.
    QCOMPARE(rowOf(teacher,
                   QStringLiteral("SELECT COUNT(*) FROM G_STATS_QUESTION WHERE USER_NUM = %1").arg(studentNum)),
             QList<int>{0});
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(SYLLABUS_NUM), MIN(TOPIC_NUM), MIN(LEVEL_DEF_NUM) "
                                           "FROM G_PROGRESS WHERE USER_NUM = %1")
                                .arg(studentNum)),
             (QList<int>{1, SyllabusNum, IntervalTopicNum, PractisedLevel}));
    teacher.close();

    QVERIFY2(Steps.run(mDemo, mFolder, testFunction, &output, QString(), ReopenStep),
             "the topic opened again in the window failed");
}

void TstKoldarMainPractice::keySignatureFormClosesThePractice()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPractice::practiseKeySignatures,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The school's second student, so that the first one's practice rows stay the interval
    // run's alone.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("keySignatureFormClosesThePractice"), &output,
                       QStringLiteral("student2")),
             "the key-signature practice in the window failed");
}

void TstKoldarMainPractice::customLevelStartsOnceIntervalsAreChosen()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPractice::practiseCustomLevel);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelStartsOnceIntervalsAreChosen"), &output,
                       QStringLiteral("student2")),
             qPrintable(output));
}

// From the chooser's Custom Level the editor comes up on the custom level's settings: the
// naming question asked, no interval chosen. With the written question ticked too, Start is
// refused with what is missing; the simple intervals chosen with "All" on the "Intervals
// Basic" page, it starts. A written interval answered wrongly brings the offer of another
// try, which hides neither the staff, the accidentals nor the commands.
void TstKoldarMainPractice::practiseCustomLevel(TKoldarMain &window, TCoveredStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZIntLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, IntervalTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *identify = editor->findChild<QCheckBox *>(QStringLiteral("questionIdentify"));
    auto *notate = editor->findChild<QCheckBox *>(QStringLiteral("questionNotate"));
    QVERIFY(identify && identify->isVisible() && notate && notate->isVisible());
    QVERIFY(identify->isChecked());
    QVERIFY(!notate->isChecked());
    TPracticeRoad::clickIndicator(notate);
    QVERIFY(notate->isChecked());

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least two intervals with the Multiple Choice "
                                            "question type!"))
                .size()
            == 1,
        30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZIntDrillForm *>());

    // The intervals of a random first note are chosen on the page after the first.
    QCOMPARE(editor->tabText(1), QStringLiteral("Intervals Basic"));
    QTabBar *tabs = editor->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    QCOMPARE(editor->currentIndex(), 1);
    QWidget *simple = editor->findChild<QWidget *>(QStringLiteral("randomSimple"));
    QVERIFY(simple && simple->isVisible());
    auto *all = simple->findChild<QPushButton *>(QStringLiteral("bSelect"));
    QVERIFY(all && all->isVisible());
    QCOMPARE(all->text(), QStringLiteral("All"));
    QTest::mouseClick(all, Qt::LeftButton);
    QTest::mouseClick(start, Qt::LeftButton);

    TZIntDrill *intervals = nullptr;
    TZIntLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, intervals, level);
    if (QTest::currentTestFailed())
        return;

    // Names answered right until a written interval comes, which is answered a step off.
    TZIntDrillForm *form = nullptr;
    int answered = 0;
    for (bool written = false; !written; ++answered) {
        QVERIFY2(answered < MaxQuestions, "no written interval was asked");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZIntDrillForm *>()) && form->isVisible()
                                     && intervals->counters.att == answered, 30000);
        written = intervals->questionType == TZIntDrill::NotateQuestion;
        if (written) {
            bool late = false;
            answerByNotation(*form, *intervals, false, &late, 1);
        } else {
            QVERIFY(!answerByChoice(*form, *intervals, true).isEmpty());
        }
        if (QTest::currentTestFailed())
            return;
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, !written);
    }
    QCOMPARE(student.retryOffers, QStringList{QStringLiteral("Not quite... Do you wish to try again?")});
    QVERIFY2(student.covered.isEmpty(),
             qPrintable(QStringLiteral("the offer of another try hides ") + student.covered.join(QLatin1Char(','))));
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && intervals->counters.att == answered, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

// The key-signature question comes in a window of its own over the main window, with a
// close button; closing it ends the practice as closing any drill's window does, and the
// program goes on, its pages where they were before the practice.
void TstKoldarMainPractice::practiseKeySignatures(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    // Where the pages sit under the toolbar before the practice.
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    const QPoint pagesBefore = pages->pageStack()->mapTo(&window, QPoint(0, 0));
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, KeySignatureTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    TZKeySigDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZKeySigDrillForm *>()) && form->isVisible(), 30000);
    QVERIFY(form->isWindow());
    QVERIFY(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(window.isVisible());

    // One question answered (the first key offered, or for type 3 the signature as it
    // stands) and its result page continued from; then the next question's window is closed.
    auto *keys = qobject_cast<TZKeySigDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(keys);
    if (keys->questionType != 3) {
        auto *first = form->findChild<QRadioButton *>(QStringLiteral("answer0"));
        QVERIFY(first && first->isVisible());
        QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(5, first->height() / 2));
    }
    QPushButton *submit =
        form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    QVERIFY(submit && submit->isVisible());
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && keys->counters.att == 1, 30000);

    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
    // The pages are back where they were: the activity's toolbar, hidden again, leaves the
    // toolbar row the height of the normal toolbar.
    QTRY_COMPARE_WITH_TIMEOUT(pages->pageStack()->mapTo(&window, QPoint(0, 0)), pagesBefore, 5000);
    QVERIFY2(student.boxes.filter(QRegularExpression(QStringLiteral("^Practice Score: "))).size() == 1,
             qPrintable(student.boxes.join(QLatin1Char('\n'))));
    QVERIFY(window.isVisible());
}

QString TstKoldarMainPractice::answerByChoice(TZIntDrillForm &form, const TZIntDrill &drill, bool right)
{
    QRadioButton *chosen = nullptr;
    for (int place = 0; place < TZIntDrillForm::AnswerCount && !chosen; ++place) {
        QRadioButton *button =
            form.answerButton(place % TZIntDrillForm::AnswerRows, place / TZIntDrillForm::AnswerRows);
        if (button->isVisible() && button->group()
            && (button->group()->id(button) == drill.correctInterval) == right)
            chosen = button;
    }
    if (!chosen)
        return QString();
    QTest::mouseClick(chosen, Qt::LeftButton, Qt::NoModifier, QPoint(5, chosen->height() / 2));
    return chosen->isChecked() ? intervalName(chosen->group()->id(chosen)) : QString();
}

// The second note written as a student writes it: its accidental chosen on the palette,
// then a click on the staff at its place, in the column of the given note. With signLate
// the student clicks first and chooses the sign after: the note stays as clicked and the
// sign waits, pressed, for the next click, which writes the note again with it; late tells
// whether a sign came late. With wrongSteps the click goes that many staff steps above the
// note's place: another note, a wrong answer.
void TstKoldarMainPractice::answerByNotation(TZIntDrillForm &form, const TZIntDrill &drill, bool signLate,
                                             bool *late, int wrongSteps)
{
    *late = false;
    const TPitchList question = drill.questionNotes.pitches();
    const TPitchList correct = drill.correctNotes.pitches();
    QVERIFY(!question.isEmpty() && correct.size() == 2);
    const TPitch given = question.constFirst();
    const TPitch second = correct.at(0).toString() == given.toString() ? correct.at(1) : correct.at(0);

    auto *notation = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation && notation->isVisible());
    QCOMPARE(measureNotes(*notation), given.toString());
    auto *palette = form.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette && palette->isVisible());
    using Bit = TNotePaletteFlags::Bit;
    static const quint64 accidentalBits[] = {Bit::DoubleFlat, Bit::Flat, 0, Bit::Sharp, Bit::DoubleSharp};
    QToolButton *accidental = nullptr;
    if (const quint64 bit = accidentalBits[noteNameAccidental(second.noteName)]) {
        accidental = palette->button(bit);
        QVERIFY(accidental && accidental->isVisible());
    }

    const TNotationBar *bar = notation->BarAt(0);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteNameNatural(second.noteName), second.octave, false,
                                           TClefType(drill.clef), 0)
                           - wrongSteps * StaffStepUnits);
    // A wrong note a step off the given one's place would be the given note again: the
    // other way then.
    const int givenPlace = staffPosition(noteNameNatural(given.noteName), given.octave, false, TClefType(drill.clef), 0);
    if (wrongSteps != 0 && units.y() - bar->System()->y - bar->y - measure->y == givenPlace)
        units.setY(units.y() + 2 * wrongSteps * StaffStepUnits);
    const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
    QWidget *inner = notation->InnerWidget();
    const auto click = [&] {
        QTest::mouseMove(inner, pixels + QPoint(1, 1));
        QTest::mouseMove(inner, pixels);
        QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
    };
    if (accidental && signLate) {
        click();
        const QString plain = TPitch(noteNameNatural(second.noteName), second.octave).toString();
        QVERIFY2(measureNotes(*notation).split(QLatin1Char(',')).contains(plain),
                 qPrintable(measureNotes(*notation) + QStringLiteral(" lacks ") + plain));
        QTest::mouseClick(accidental, Qt::LeftButton);
        // The written note keeps its pitch; the sign waits for the next one.
        QVERIFY(measureNotes(*notation).split(QLatin1Char(',')).contains(plain));
        QVERIFY(accidental->isChecked());
        *late = true;
    } else if (accidental) {
        QTest::mouseClick(accidental, Qt::LeftButton);
    }
    click();
    if (accidental)
        QVERIFY(!accidental->isChecked());
    const QString written = measureNotes(*notation);
    if (wrongSteps == 0)
        QVERIFY2(written.split(QLatin1Char(',')).contains(second.toString()),
                 qPrintable(written + QStringLiteral(" lacks ") + second.toString()));
    else
        QVERIFY2(written.split(QLatin1Char(',')).size() == 2, qPrintable(written));
}

void TstKoldarMainPractice::practise(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, IntervalTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    TDrill *drill = chooser->drill();
    QVERIFY(drill);
    QList<int> listed;
    for (const QSharedPointer<TLevel> &level : std::as_const(drill->levels))
        listed.append(level->levelNum);
    QCOMPARE(listed, SyllabusLevels);
    auto *levels = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    QVERIFY(levels);
    // Nothing practised yet: the first level is offered.
    QCOMPARE(levels->currentRow(), 0);
    const int row = int(SyllabusLevels.indexOf(PractisedLevel));
    QListWidgetItem *item = levels->item(row);
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, Qt::NoModifier, levels->visualItemRect(item).center());
    QCOMPARE(levels->currentRow(), row);
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);

    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *intervals = qobject_cast<TZIntDrill *>(runner->currentDrill());
    QVERIFY(intervals);
    QVERIFY(intervals->currentLevel());
    QCOMPARE(intervals->currentLevel()->levelNum, PractisedLevel);

    // The kinds of question answered right, and whether a wrong choice was made: the first
    // naming question gets one.
    QSet<int> kinds;
    bool wrongGiven = false;
    int answered = 0;
    // Whether a written note's accidental came after its click once.
    bool signLate = false;
    TZIntDrillForm *form = nullptr;
    while (kinds.size() < 2 || !wrongGiven || !signLate) {
        QVERIFY2(answered < MaxQuestions, "both kinds of question, and a written note with a sign, did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZIntDrillForm *>()) && form->isVisible(), 30000);
        const int kind = intervals->questionType;
        const QString correctName = intervalName(intervals->correctInterval);
        const bool right = kind != TZIntDrill::IdentifyQuestion || wrongGiven;
        QString answerName = correctName;
        if (kind == TZIntDrill::IdentifyQuestion) {
            answerName = answerByChoice(*form, *intervals, right);
            QVERIFY(!answerName.isEmpty());
        } else if (kind == TZIntDrill::NotateQuestion) {
            // The accidental after its note until that came up once, then before it.
            bool late = false;
            answerByNotation(*form, *intervals, !signLate, &late);
            signLate = signLate || late;
        } else {
            QFAIL(qPrintable(QStringLiteral("question type %1 is not one of the level's").arg(kind)));
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form->isAnswerComplete(), QString());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        // The result page of the answer comes, after the class's offer to try a wrong
        // answer again, and the student continues.
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.retryOffers,
                 wrongGiven || !right ? QStringList{QStringLiteral("Not quite... Do you wish to try again?")}
                                      : QStringList());
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.topCaption, QStringLiteral("Correct answer - ") + correctName);
        // A right answer is not shown a second time.
        QCOMPARE(seen.bottomCaption, right ? QString() : QStringLiteral("Your answer - ") + answerName);
        // The school's scoring band of the question's score heads the page.
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QCOMPARE(seen.continueText, QStringLiteral("Continue"));
        if (right)
            kinds.insert(kind);
        else
            wrongGiven = true;
        ++answered;
        // The next question waits.
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && intervals->counters.att == answered, 30000);
    }

    // Closing the question's window ends practice; the score of the run is shown.
    TPracticeRoad::closeDrillForm(window, *form, student);
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::keepAnswered(Steps, answered);

    // Opened again, the topic offers the level practised.
    chooser = TPracticeRoad::openTopic(window, SyllabusNum, IntervalTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    QCOMPARE(chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"))->currentRow(), row);
    chooser->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainPractice::reopen(TKoldarMain &window, TPractisingStudent &)
{
    // After a new sign-in the level reached comes from the stored progress.
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, IntervalTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    QCOMPARE(chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"))->currentRow(),
             int(SyllabusLevels.indexOf(PractisedLevel)));
    // Escape closes the chooser as its close button does: the practice ends and the pages
    // take input again.
    QPointer<TfrmLevelSyllabusChoose> shown = chooser;
    QTest::keyClick(chooser, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
    QVERIFY(!shown || !shown->isVisible());
    QVERIFY(window.findChild<TMainPages *>()->pageStack()->isEnabled());
}

QTEST_MAIN(TstKoldarMainPractice)
#include "tst_koldar_main_practice.moc"
