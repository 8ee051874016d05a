// A student of the demo school practises the diatonic chord topic end to end: the window
// signs in to the local service in its own process, the topic is opened on the practice
// page and a supplied level picked in the chooser; chords are named by clicking their
// buttons (once a wrong one, whose offer of another try is declined) and written note by
// note on the staff above the given first note, each followed by its result page. The rows
// the run stored are read back through the service as the school's teacher. Another
// student's custom level is refused until the level editor gives it chords of the major
// key, and its question is answered.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/music/note_name.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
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
#include "topics/level_editor/level_editor_harmony.h"
#include "topics/z_diacho/z_diacho_drill.h"
#include "topics/z_diacho/z_diacho_drill_form.h"
#include "topics/z_diacho/z_diacho_level.h"
#include "topics/z_diacho/z_diacho_level_editor.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"
#include "widget/controls/check_box_list.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

namespace {

constexpr int DiatonicTopicNum = 128;
constexpr int SyllabusNum = 47;
// The level practised: I, IV and V of C, G and F major.
constexpr int PractisedLevel = 128001;
const QList<int> SyllabusLevels{128001, 128002, 128003, 128004, 128005};
// Enough questions for both kinds to come up.
constexpr int MaxQuestions = 40;

const TWindowStep::TStepVariables Steps("KD_DIACHO");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;
using TPracticeRoad::rowOf;

// The notes of the first measure, as "C5,E5".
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

void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
}

} // namespace

class TstKoldarMainDiatonicChords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractised();
    void customLevelIsPractised();

private:
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);
    // Clicks the right chord's button, or another one: the index clicked, -1 when none.
    int answerByChoice(TZDiaChoDrillForm &form, const TZDiaChoDrill &drill, bool right);
    // Writes the chord's notes after the given one on the staff, each clicked at its place
    // in the chord's column, its sign chosen on the palette when the key does not give it.
    void answerByNotation(TZDiaChoDrillForm &form, const TZDiaChoDrill &drill);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainDiatonicChords::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainDiatonicChords::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainDiatonicChords::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainDiatonicChords::suppliedLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainDiatonicChords::practise);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractised"), &output),
             "the diatonic chord practice in the window failed");
    const int answered = TPracticeRoad::answeredIn(mFolder);
    QVERIFY(answered >= 3);

    // The rows of the run, read through the service as the school's teacher: one row of the
    // level for the day with every answer but one right, and the level reached.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("diacho-teacher"), student.loginName, SyllabusNum,
                                       DiatonicTopicNum, PractisedLevel, answered, answered - 1);
}

void TstKoldarMainDiatonicChords::customLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainDiatonicChords::practiseCustomLevel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsPractised"), &output,
                       QStringLiteral("student2")),
             "the custom diatonic chord level in the window failed");
}

// From the chooser's Custom Level: a new level has no tonality and is refused; the chord
// page gives the major key its tonic and dominant, and the level's question is answered.
void TstKoldarMainDiatonicChords::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *form = nullptr;
    TZDiaChoLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, DiatonicTopicNum, form, editor);
    if (QTest::currentTestFailed())
        return;
    auto *start = form->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());

    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one tonality!")).size() == 1, 30000);
    QVERIFY(form->isVisible());

    // Written chords only, on the chord page: the major tonality with I and V.
    auto *identify = editor->findChild<QCheckBox *>(QStringLiteral("questionIdentify"));
    QVERIFY(identify && identify->isChecked());
    clickButton(identify);
    editor->setCurrentIndex(1);
    auto *harmony = editor->findChild<TLevelEditorHarmony *>(QStringLiteral("levelEditorHarmony"));
    QVERIFY(harmony && harmony->isVisible());
    auto *tonalities = harmony->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
    QVERIFY(tonalities);
    tonalities->setCurrentRow(0);
    tonalities->item(0)->setCheckState(Qt::Checked);
    auto *chordGroup = harmony->findChild<TButtonGroup *>();
    QVERIFY(chordGroup);
    for (const int chordNum : {1, 13}) {
        QAbstractButton *box = chordGroup->button(chordNum);
        QVERIFY2(box && box->isVisible() && box->isEnabled(), qPrintable(QString::number(chordNum)));
        clickButton(box);
        QVERIFY(box->isChecked());
    }
    QTest::mouseClick(start, Qt::LeftButton);

    TZDiaChoDrillForm *drillForm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((drillForm = window.findChild<TZDiaChoDrillForm *>()) && drillForm->isVisible(), 30000);
    auto *drill = qobject_cast<TZDiaChoDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(drill);
    auto *level = qobject_cast<TZDiaChoLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(int(level->harmony.tonalities().size()), 1);
    QList<int> chords = level->harmony.tonalities().front()->chords;
    std::sort(chords.begin(), chords.end());
    QCOMPARE(chords, (QList<int>{1, 13}));
    QCOMPARE(drill->questionType, int(TZDiaChoDrill::NotateQuestion));
    QCOMPARE(drill->key.name(), QStringLiteral("C Major"));

    answerByNotation(*drillForm, *drill);
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::submitAnswer(*drillForm);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constFirst().correct);
    QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && drill->counters.att == 1, 30000);
    drillForm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

int TstKoldarMainDiatonicChords::answerByChoice(TZDiaChoDrillForm &form, const TZDiaChoDrill &drill, bool right)
{
    return TPracticeRoad::chooseRightOrWrong(TZDiaChoDrillForm::AnswerCount, drill.questionIndex, right,
                                             [&form](int i) { return form.answerButton(i); });
}

void TstKoldarMainDiatonicChords::answerByNotation(TZDiaChoDrillForm &form, const TZDiaChoDrill &drill)
{
    const TPitchList correct = drill.questionNotes.pitches();
    QVERIFY(correct.size() >= 3);
    auto *notation = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation && notation->isVisible());
    QCOMPARE(measureNotes(*notation), correct.constFirst().toString());
    auto *palette = form.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette && palette->isVisible());

    for (qsizetype i = 1; i < correct.size(); ++i) {
        const TPitch &pitch = correct.at(i);
        const TNotationBar *bar = notation->BarAt(0);
        int index = 0;
        const TNotationDivision *column = bar->EventDivisionAt(0, index);
        const TNotationMeasure *measure = bar->Measure(0);
        const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                           bar->System()->y + bar->y + measure->y
                               + staffPosition(noteNameNatural(pitch.noteName), pitch.octave, false,
                                               TClefType(drill.clef), 0));
        const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
        // The key signature spells the note unless the palette's sign, chosen first, does.
        TPracticeRoad::signBeforeTheNote(*palette, *notation, 0, 0, measure->VoiceAt(0)->Event(0), pitch.noteName,
                                         pitch.octave);
        if (QTest::currentTestFailed())
            return;
        QWidget *inner = notation->InnerWidget();
        QTest::mouseMove(inner, pixels + QPoint(1, 1));
        QTest::mouseMove(inner, pixels);
        QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
        const QString written = measureNotes(*notation);
        QVERIFY2(written.split(QLatin1Char(',')).contains(pitch.toString()),
                 qPrintable(written + QStringLiteral(" lacks ") + pitch.toString()));
    }
    QCOMPARE(measureNotes(*notation), correct.toString());
}

void TstKoldarMainDiatonicChords::practise(TKoldarMain &window, TPractisingStudent &student)
{
    TZDiaChoDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, DiatonicTopicNum, SyllabusLevels, PractisedLevel, drill);
    if (QTest::currentTestFailed())
        return;

    QSet<int> kinds;
    bool wrongGiven = false;
    int answered = 0;
    TZDiaChoDrillForm *form = nullptr;
    while (kinds.size() < 2 || !wrongGiven) {
        QVERIFY2(answered < MaxQuestions, "both kinds of question did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZDiaChoDrillForm *>()) && form->isVisible(), 30000);
        const int kind = drill->questionType;
        const QString correctLabel = drill->questionLabel();
        QVERIFY(QStringList({"C Major", "G Major", "F Major"}).contains(drill->key.name()));
        const bool right = kind != TZDiaChoDrill::IdentifyQuestion || wrongGiven;
        QString chosenLabel;
        const QString instructions = form->findChild<QLabel *>(QStringLiteral("instructions"))->text();
        if (kind == TZDiaChoDrill::IdentifyQuestion) {
            QCOMPARE(instructions, QStringLiteral("In the key of %1, what chord is this?").arg(drill->key.name()));
            const int chosen = answerByChoice(*form, *drill, right);
            QVERIFY(chosen >= 0);
            chosenLabel = drill->choiceLabel(chosen, false, false);
        } else {
            QVERIFY2(instructions.startsWith(QStringLiteral("<p>Enter the ") + correctLabel), qPrintable(instructions));
            QVERIFY2(instructions.endsWith(QStringLiteral(" in the key of %1.</p>").arg(drill->key.name())),
                     qPrintable(instructions));
            answerByNotation(*form, *drill);
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form->isAnswerComplete(), QString());
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.topCaption, QStringLiteral("Correct answer - ") + correctLabel);
        if (kind == TZDiaChoDrill::IdentifyQuestion && !right)
            QCOMPARE(seen.bottomCaption, QStringLiteral("Your answer - ") + chosenLabel);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        if (right)
            kinds.insert(kind);
        else
            wrongGiven = true;
        ++answered;
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == answered, 30000);
    }
    QCOMPARE(student.retryOffers, QStringList{QStringLiteral("Not quite... Do you wish to try again?")});

    TPracticeRoad::closePractice(window, *form, student);
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::keepAnswered(Steps, answered);
}

QTEST_MAIN(TstKoldarMainDiatonicChords)
#include "tst_koldar_main_diatonic_chords.moc"
