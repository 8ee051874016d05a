// A student of the demo school practises enharmonic notes end to end: the window signs in
// to the local service in its own process, the topic is opened on the practice page and a
// supplied level picked in the chooser; the other spelling of the question note is chosen
// among six names (once a wrong one, whose offer of another try is declined) and clicked
// into the empty bar, its accidental chosen on the palette first, each followed by its
// result page. The rows the run stored are read back through the service as the school's
// teacher. Another student sets a level of his own from the chooser's Custom Level in the
// topic's editor and practises it.

#include "answer_staff_support.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/music/note_name.h"
#include "content/music/staff_notes.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "topics/z_enhnot/z_enhnot_drill_form.h"
#include "topics/z_enhnot/z_enhnot_level.h"
#include "topics/z_enhnot/z_enhnot_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

using namespace TNoteNameNS;

namespace {

constexpr int EnharmonicTopicNum = 154;
constexpr int SyllabusNum = 47;
// The white keys with a single sharp or flat spelling, chosen and clicked in, in the
// treble and bass clefs.
constexpr int PractisedLevel = 154002;
const QList<int> SyllabusLevels{154001, 154002, 154003};
constexpr int MaxQuestions = 30;
constexpr unsigned PracticeSeed = 31;

const TWindowStep::TStepVariables Steps("KD_ENHNOT");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;
using TAnswerStaff::clickBox;

QList<TPitch> staffPitches(const TNotation &notation)
{
    TMidiPlayList notes;
    notation.Part(0)->PlayNotesGet(notes, 0);
    QList<TPitch> pitches;
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote())
            pitches << note.pitch();
    }
    return pitches;
}

// The spelling the student writes for the question note: another spelling of its pitch
// that the level allows (the drill's own rule for the offered answer).
TNoteName writtenSpelling(const TZEnhNotDrill &drill)
{
    const auto [first, second] = enharmonicSpellings(drill.questionNote);
    for (const TNoteName spelling : {first, second}) {
        if (enharmonicSpellingAllowed(spelling, drill.questionNote, drill.allowDoubleFlat, drill.allowDoubleSharp))
            return spelling;
    }
    return nnNone;
}

// Answers the question shown as the student does and submits: the name ticked, or the
// spelling clicked in at its staff place with its accidental chosen first. False when a
// step did not happen.
bool answerQuestion(TZEnhNotDrillForm &form, const TZEnhNotDrill &drill, bool right)
{
    if (drill.questionType == TZEnhNotDrill::ChooseType) {
        int slot = -1;
        for (int i = 0; i < TZEnhNotDrill::ChoiceCount; ++i) {
            if (drill.choiceNotes[std::size_t(i)] == drill.answerNote)
                slot = i;
        }
        if (slot < 0)
            return false;
        if (!right)
            slot = (slot + 1) % TZEnhNotDrill::ChoiceCount;
        auto *button = form.findChild<QRadioButton *>(QStringLiteral("answer%1").arg(slot + 1));
        if (!button || !button->isVisible())
            return false;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        if (!button->isChecked())
            return false;
    } else {
        auto *notation = form.findChild<TNotation *>(QStringLiteral("NotationPiece"));
        auto *palette = form.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
        if (!notation || !notation->isVisible() || !palette || !palette->isVisible()
            || !staffPitches(*notation).isEmpty())
            return false;
        const TNoteName spelling = writtenSpelling(drill);
        if (spelling == nnNone)
            return false;
        const TPitch written = TPitch::nearestWithName(drill.questionPitch(), spelling);
        using Bit = TNotePaletteFlags::Bit;
        static const quint64 accidentalBits[] = {Bit::DoubleFlat, Bit::Flat, 0, Bit::Sharp, Bit::DoubleSharp};
        if (const quint64 bit = accidentalBits[noteNameAccidental(spelling)]) {
            QToolButton *accidental = palette->button(bit);
            if (!accidental || !accidental->isVisible())
                return false;
            QTest::mouseClick(accidental, Qt::LeftButton);
        }
        const TNotationBar *bar = notation->BarAt(0);
        const TNotationMeasure *measure = bar->Measure(0);
        const QPoint units(bar->System()->x + bar->x + measure->NoteAreaCentre(),
                           bar->System()->y + bar->y + measure->y
                               + staffPosition(noteNameNatural(spelling), written.octave, false,
                                               TClefType(drill.clef), 0));
        const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
        QWidget *inner = notation->InnerWidget();
        QTest::mouseMove(inner, pixels + QPoint(1, 1));
        QTest::mouseMove(inner, pixels);
        QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
        if (staffPitches(*notation) != QList<TPitch>{written})
            return false;
    }
    if (!form.isAnswerComplete().isEmpty())
        return false;
    QPushButton *submit =
        form.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    if (!submit || !submit->isVisible())
        return false;
    QTest::mouseClick(submit, Qt::LeftButton);
    return true;
}

} // namespace

class TstKoldarMainPracticeEnhNot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void enharmonicNotesPractised();
    void customLevelPractised();

private:
    // Signs in within the window process and runs the window's step.
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);
    TZEnhNotDrillForm *shownForm(TKoldarMain &window) const;

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPracticeEnhNot::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPracticeEnhNot::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainPracticeEnhNot::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

TZEnhNotDrillForm *TstKoldarMainPracticeEnhNot::shownForm(TKoldarMain &window) const
{
    auto *form = window.findChild<TZEnhNotDrillForm *>();
    return form && form->isVisible() ? form : nullptr;
}

void TstKoldarMainPracticeEnhNot::enharmonicNotesPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPracticeEnhNot::practise);
        return;
    }
    const TAccount studentAccount = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("enharmonicNotesPractised"), &output),
             "the practice in the window failed");
    const int answered = TPracticeRoad::answeredIn(mFolder);
    QVERIFY(answered >= 3);

    // One row of the level for the day; every answer but one was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("enhnot-teacher"), studentAccount.loginName, SyllabusNum,
                                       EnharmonicTopicNum, PractisedLevel, answered, answered - 1);
}

void TstKoldarMainPracticeEnhNot::customLevelPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPracticeEnhNot::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelPractised"), &output, QStringLiteral("student2")),
             "the custom level practice in the window failed");
}

void TstKoldarMainPracticeEnhNot::practise(TKoldarMain &window, TPractisingStudent &student)
{
    TZEnhNotDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, EnharmonicTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {}, false, PracticeSeed);
    if (QTest::currentTestFailed())
        return;

    QSet<int> kinds;
    QSet<int> clefs;
    bool wrongGiven = false;
    int answered = 0;
    while (kinds.size() < 2 || !wrongGiven) {
        QVERIFY2(answered < MaxQuestions, "both question types and a wrong choice did not come up");
        TZEnhNotDrillForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shownForm(window)), 30000);
        const int kind = drill->questionType;
        clefs.insert(drill->clef);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(), drill->instructions);
        QVERIFY2(drill->instructions.contains(noteNameWords(drill->questionNote, false)),
                 qPrintable(drill->instructions));
        // The first choice question is answered wrongly.
        const bool right = kind == TZEnhNotDrill::EnterType || wrongGiven;
        QVERIFY2(answerQuestion(*form, *drill, right),
                 qPrintable(QStringLiteral("question %1 could not be answered").arg(answered + 1)));

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.retryOffers,
                 wrongGiven || !right ? QStringList{QStringLiteral("Not quite... Do you wish to try again?")}
                                      : QStringList());
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QCOMPARE(seen.continueText, QStringLiteral("Continue"));
        // The question note, the right spelling ("Answer" when it was chosen, unnamed when
        // written) and the student's note after a wrong answer.
        QStringList staffs{QStringLiteral("Question"),
                           kind == TZEnhNotDrill::ChooseType ? QStringLiteral("Answer") : QString()};
        if (!right)
            staffs.append(QStringLiteral("Your answer"));
        QCOMPARE(seen.staffs, staffs);
        if (right)
            kinds.insert(kind);
        else
            wrongGiven = true;
        ++answered;
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(window) && drill->counters.att == answered, 30000);
    }
    QVERIFY((clefs - QSet<int>{TClefTypeNS::ctTreble, TClefTypeNS::ctBass}).isEmpty());

    TPracticeRoad::closeDrillForm(window, *shownForm(window), student);
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::keepAnswered(Steps, answered);
}

// From the chooser's Custom Level the topic's editor sets a level of written answers in
// the bass clef for E, double sharps allowed; the questions that come are of that level,
// answered and marked.
void TstKoldarMainPracticeEnhNot::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, EnharmonicTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    QTest::mouseClick(chooser->findChild<QToolButton *>(QStringLiteral("btnCustomLevel")), Qt::LeftButton);
    TLevelCustomForm *custom = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((custom = chooser->customForm()) && custom->isVisible(), 30000);
    auto *editor = qobject_cast<TZEnhNotLevelEditor *>(custom->editor());
    QVERIFY(editor && editor->isVisible());
    const auto box = [editor](const char *name) { return editor->findChild<QCheckBox *>(QLatin1String(name)); };
    // A new level asks nothing, although the form's first question box starts ticked.
    QVERIFY(!box("question1")->isChecked());
    for (const char *name : {"question2", "clef_treble", "clef_bass", "cbDblSharp"}) {
        clickBox(box(name));
        if (QTest::currentTestFailed())
            return;
    }
    auto *grid = editor->findChild<QGridLayout *>(QStringLiteral("notesGrid"));
    QVERIFY(grid);
    QLayoutItem *eBox = grid->itemAtPosition(nnE / 5, nnE % 5);
    QVERIFY(eBox);
    clickBox(qobject_cast<QCheckBox *>(eBox->widget()));
    if (QTest::currentTestFailed())
        return;

    TRandom::seed(PracticeSeed);
    QTest::mouseClick(custom->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    TPractiseRunner *runner = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner()) && runner->currentDrill(), 30000);
    auto *drill = qobject_cast<TZEnhNotDrill *>(runner->currentDrill());
    QVERIFY(drill);
    auto *level = qobject_cast<TZEnhNotLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->questionTypes, (std::array<bool, 2>{false, true}));
    QVERIFY(!level->clefs.treble && !level->clefs.alto && !level->clefs.tenor && level->clefs.bass);
    QVERIFY(!level->allowDoubleFlat && level->allowDoubleSharp);
    QCOMPARE(level->notes, QList<TNoteName>{nnE});
    QCOMPARE(level->check(), QString());

    for (int answered = 0; answered < 2; ++answered) {
        TZEnhNotDrillForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shownForm(window)) && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionType, int(TZEnhNotDrill::EnterType));
        QCOMPARE(drill->clef, int(TClefTypeNS::ctBass));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                 QStringLiteral("Enter the enharmonic equivalent of an E."));
        QVERIFY(answerQuestion(*form, *drill, true));
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        QCOMPARE(student.results.constLast().staffs, (QStringList{QStringLiteral("Question"), QString()}));
    }
    TZEnhNotDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = shownForm(window)) && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainPracticeEnhNot)
#include "tst_koldar_main_practice_enhnot.moc"
