// A student of the demo school practises the chord progression topic end to end: the window
// signs in to the local service in its own process, the topic is opened on the practice
// page and a supplied level picked in the chooser; the chord symbols of each progression are
// entered box by box on the chord palette (one answer with two chords in three wrong, cleared
// once with Clear My Answer, drawn as a button, and entered again, whose offer of another try
// is declined), each answer followed by its result page, whose mark counts the boxes the
// student filled and whose wrong boxes stand out. The rows the run stored are read back
// through the service as the school's teacher. Another student's custom level, set in the
// level editor from the chooser's Custom Level, is practised.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/notation_controller.h"
#include "notation/widget/notation_widget.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_drill_form.h"
#include "topics/chopro/chopro_level.h"
#include "topics/chopro/chopro_level_editor.h"
#include "topics/level_editor/level_editor_harmony.h"
#include "widget/controls/button_group.h"
#include "widget/controls/check_box_list.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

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
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ChordProgressionTopic = 157;
constexpr int SyllabusNum = 47;
// The level practised: I, IV and V of keys with up to one accidental.
constexpr int PractisedLevel = 157001;
const QList<int> SyllabusLevels{157001, 157002, 157003, 157004, 157005};
constexpr int Questions = 3;

const TWindowStep::TStepVariables Steps("KD_CHOPRO");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;

// The boxes of the wrong answer that hold the right chord: the first and every fourth after
// it, so that the mark of six boxes or more stays under 40 %, the lowest band above "Keep
// practising", whatever number of chords the question writes (every third would give 4 / 10).
bool rightInAWrongAnswer(qsizetype box)
{
    return box % 4 == 0;
}

} // namespace

class TstKoldarMainChordProgressions : public QObject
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
    // Enters the generated chords in the question's boxes through the palette, or, when some
    // are to be wrong, another chord of the level in each box but every third.
    void enterChords(TChoProDrillForm &form, TChoProDrill &drill, bool someWrong);
    void submitAndSee(TChoProDrillForm &form, TPractisingStudent &student, int answered, bool right);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainChordProgressions::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainChordProgressions::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainChordProgressions::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainChordProgressions::suppliedLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainChordProgressions::practise);
        return;
    }
    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractised"), &output),
             "the chord progression practice in the window failed");

    // The rows of the run, read through the service as the school's teacher: one row of the
    // level for the day with every answer but one right, and the level reached.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("chopro-teacher"), student.loginName, SyllabusNum,
                                       ChordProgressionTopic, PractisedLevel, Questions, Questions - 1);
}

void TstKoldarMainChordProgressions::customLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainChordProgressions::practiseCustomLevel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsPractised"), &output,
                       QStringLiteral("student2")),
             "the custom chord progression level in the window failed");
}

void TstKoldarMainChordProgressions::enterChords(TChoProDrillForm &form, TChoProDrill &drill, bool someWrong)
{
    QList<THar_ChordSlot *> generated;
    drill.generator.chordSlots(generated);
    auto *score = form.findChild<TNotation *>(QStringLiteral("progression"));
    QVERIFY(score && score->isVisible());
    auto *palettes = form.findChild<QWidget *>(QStringLiteral("chordPalettes"));
    QVERIFY(palettes && palettes->isVisible());
    QCOMPARE(form.isAnswerComplete(), QStringLiteral("You haven't clicked in enough chords!"));
    const QList<TNotationBarChord *> boxes = score->BarChordList(false, -1);
    QCOMPARE(boxes.size(), generated.size());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        int chordNum = generated.at(i)->chord->chordNum;
        if (someWrong && !rightInAWrongAnswer(i))
            chordNum = chordNum == 10 ? 13 : 10;
        form.controller()->figuredSetCurrent(boxes.at(i), true);
        form.controller()->figuredPalette_chordClicked(chordNum, false);
        QCOMPARE(boxes.at(i)->ChordNum(), chordNum);
    }
    QCOMPARE(form.isAnswerComplete(), QString());
}

void TstKoldarMainChordProgressions::submitAndSee(TChoProDrillForm &form, TPractisingStudent &student, int answered,
                                                  bool right)
{
    QPushButton *submit =
        form.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    QVERIFY(submit && submit->isVisible());
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
    const TResultSeen &seen = student.results.constLast();
    QCOMPARE(seen.correct, right);
    QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
}

void TstKoldarMainChordProgressions::practise(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, ChordProgressionTopic, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    TDrill *chooserDrill = chooser->drill();
    QVERIFY(chooserDrill);
    QList<int> listed;
    for (const QSharedPointer<TLevel> &level : std::as_const(chooserDrill->levels))
        listed.append(level->levelNum);
    QCOMPARE(listed, SyllabusLevels);
    auto *levels = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    QVERIFY(levels);
    const int row = int(SyllabusLevels.indexOf(PractisedLevel));
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, Qt::NoModifier,
                      levels->visualItemRect(levels->item(row)).center());
    QCOMPARE(levels->currentRow(), row);
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);

    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *drill = qobject_cast<TChoProDrill *>(runner->currentDrill());
    QVERIFY(drill && drill->currentLevel());
    QCOMPARE(drill->currentLevel()->levelNum, PractisedLevel);

    TChoProDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TChoProDrillForm *>()) && form->isVisible(), 30000);
        QVERIFY(QStringList({"C Major", "G Major", "F Major"}).contains(drill->key.name()));
        const QString instructions = form->findChild<QLabel *>(QStringLiteral("instructions"))->text();
        // Without a key signature the instruction names the key the accidentals stand in.
        const QString tonality = drill->showKeySignature ? QStringLiteral("Tonality: Major")
                                                         : QStringLiteral("Tonality: ") + drill->key.name();
        QCOMPARE(instructions, QStringLiteral("<b>%1</b> Enter the chord symbols.").arg(tonality));
        // Over a key signature each staff draws the key's, so no F sharp of G major is
        // written as an accidental.
        auto *progression = form->findChild<TNotation *>(QStringLiteral("progression"));
        QVERIFY(progression && progression->PartCount() > 0);
        const int accidentals = drill->showKeySignature ? drill->key.keySignature.accidentals : 0;
        for (int p = 0; p < progression->PartCount(); ++p)
            QCOMPARE(progression->Part(p)->KeySigGet().accidentals, accidentals);
        const bool right = answered != 1;
        const int chordCount = drill->chordCount;
        const QList<TNotationBarChord *> shown = progression->BarChordList(false, -1);
        const int filledBoxes = int(std::count_if(shown.cbegin(), shown.cend(), [](const TNotationBarChord *box) {
            return box->editable;
        }));
        QCOMPARE(filledBoxes, chordCount);
        QVERIFY2(chordCount >= 6, "the level's questions write six chords or more");
        enterChords(*form, *drill, !right);
        if (QTest::currentTestFailed())
            return;
        if (!right) {
            // The chord symbols are the only row to enter: Clear empties every box at once,
            // and the chords are entered again.
            QPushButton *clear = form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))
                                     ->button(TDrillButtonBox::ClearAnswer);
            QVERIFY(clear && clear->isVisible());
            QCOMPARE(clear->text(), QStringLiteral("Clear My Answer"));
            QVERIFY2(TPracticeRoad::drawnAsAButton(clear), "Clear My Answer is drawn as a bare text");
            QTest::mouseClick(clear, Qt::LeftButton);
            for (const TNotationBarChord *box : form->findChild<TNotation *>(QStringLiteral("progression"))
                                                    ->BarChordList(false, -1))
                QCOMPARE(box->ChordNum(), 0);
            enterChords(*form, *drill, !right);
            if (QTest::currentTestFailed())
                return;
        }
        submitAndSee(*form, student, answered, right);
        if (QTest::currentTestFailed())
            return;
        // The result shows the student's chords below the right ones after a wrong chord.
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.chordBoxesBelow, chordCount * (right ? 1 : 2));
        // The mark counts one item a box the student filled, out of the boxes the question
        // showed, and the wrong ones are drawn apart from the right ones.
        int rightBoxes = 0;
        for (int i = 0; i < chordCount; ++i)
            rightBoxes += right || rightInAWrongAnswer(i) ? 1 : 0;
        QCOMPARE(seen.marks, QStringLiteral("%1 / %2 = %3%").arg(rightBoxes).arg(filledBoxes)
                                 .arg(std::lround(100.0 * rightBoxes / filledBoxes)));
        QCOMPARE(seen.wrongChordBoxes, chordCount - rightBoxes);
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == answered + 1, 30000);
    }
    TPracticeRoad::closeDrillForm(window, *form, student);
}

// From the chooser's Custom Level: the editor shows a new level, its length is set to two
// bars in 3/4, and the level's question is answered.
void TstKoldarMainChordProgressions::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZChoProLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, ChordProgressionTopic, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *start = customForm->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());

    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one tonality!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());

    // Two bars of 3/4; on the chord page the major tonality with the primary triads, their
    // vocabulary and the perfect final cadence.
    auto *threeFour = editor->findChild<QRadioButton *>(QStringLiteral("time_3_4"));
    QVERIFY(threeFour);
    QTest::mouseClick(threeFour, Qt::LeftButton, Qt::NoModifier, QPoint(5, threeFour->height() / 2));
    auto *bars = editor->findChild<QSpinBox *>(QStringLiteral("number_bar"));
    QVERIFY(bars && bars->isEnabled());
    QCOMPARE(bars->minimum(), 2);
    bars->setValue(2);
    editor->setCurrentIndex(1);
    auto *harmony = editor->findChild<TLevelEditorHarmony *>(QStringLiteral("levelEditorHarmony"));
    QVERIFY(harmony && harmony->isVisible());
    auto *tonalities = harmony->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
    QVERIFY(tonalities);
    tonalities->setCurrentRow(0);
    tonalities->item(0)->setCheckState(Qt::Checked);
    auto *chordGroup = harmony->findChild<TButtonGroup *>();
    QVERIFY(chordGroup);
    for (const int chordNum : {1, 10, 13}) {
        QAbstractButton *box = chordGroup->button(chordNum);
        QVERIFY2(box && box->isEnabled(), qPrintable(QString::number(chordNum)));
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        QVERIFY(box->isChecked());
    }
    auto *vocabs = harmony->findChild<TCheckBoxList *>(QStringLiteral("vocabs"));
    QVERIFY(vocabs && vocabs->count() > 0);
    vocabs->item(0)->setCheckState(Qt::Checked);
    auto *finals = harmony->findChild<TCheckBoxList *>(QStringLiteral("final_perfect"));
    QVERIFY(finals && finals->count() > 0);
    finals->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(start, Qt::LeftButton);

    TChoProDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TChoProDrillForm *>()) && form->isVisible(), 30000);
    auto *drill = qobject_cast<TChoProDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(drill);
    auto *level = qobject_cast<TChoProLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->harmony.timeSignature, 7);
    QCOMPARE(level->harmony.numberOfBars, 2);
    QCOMPARE(int(level->harmony.tonalities().size()), 1);
    QCOMPARE(drill->generator.bars().barCount(), 2);
    enterChords(*form, *drill, false);
    if (QTest::currentTestFailed())
        return;
    submitAndSee(*form, student, 0, true);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainChordProgressions)
#include "tst_koldar_main_chord_progressions.moc"
