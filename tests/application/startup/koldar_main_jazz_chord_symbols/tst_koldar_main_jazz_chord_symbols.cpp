// A student of the demo school practises the jazz chord symbol topic end to end: the window
// signs in to the local service in its own process, the topic is opened on the practice page
// and a supplied level picked in the chooser; chords are picked by clicking their bars,
// symbols by clicking their frames (once a wrong one, whose offer of another try is
// declined, and which hides neither the staff nor a chord symbol) and chords written note by note on the staff above the given lowest note, each
// followed by its result page. The rows the run stored are read back through the service as
// the school's teacher.

#include "answer_staff_support.h"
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
#include "forms/results/retry_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/jazz_chord_frame.h"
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
#include "topics/z_jazchosym/z_jazchosym_drill.h"
#include "topics/z_jazchosym/z_jazchosym_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

constexpr int TopicNum = 134;
constexpr int SyllabusNum = 47;
// The level practised: the four triads, in all three kinds of question.
constexpr int PractisedLevel = 134001;
const QList<int> SyllabusLevels{134001, 134002, 134003, 134004, 134005};
// Enough questions for every kind to come up.
constexpr int MaxQuestions = 60;

const TWindowStep::TStepVariables Steps("KD_JAZCHOSYM");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;
using TAnswerStaff::clickAt;

// The notes of the first measure, as "C5,E5".
QString measureNotes(TNotation &notation, int measure = 0)
{
    TPitchList pitches;
    const TNotationVoice *voice = notation.Part(0)->MeasureAt(measure)->VoiceAt(0);
    for (int e = 0; voice && e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        for (int n = 0; !event->rest && n < event->NoteCount(); ++n)
            pitches.append(event->NoteAt(n)->Pitch());
    }
    return pitches.toString();
}

// The point of the notation widget at the first column of bar n, at the pitch's place.
QPoint staffPoint(TNotation &notation, int n, const TPitch &pitch, int clef)
{
    const TNotationBar *bar = notation.BarAt(n);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteNameNatural(pitch.noteName), pitch.octave, false, TClefType(clef), 0));
    return {notation.UnitsToPixels(units.x()), notation.UnitsToPixels(units.y())};
}

// The practising student who also notes which staves and chord symbols of the drill window
// each offer of another try covered when it opened.
class TJazzStudent : public TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    QStringList covered;
    int offersSeen = 0;

protected:
    bool answerOwn(QWidget *window) override
    {
        if (qobject_cast<TRetryForm *>(window)) {
            ++offersSeen;
            for (const QWidget *drill : QApplication::topLevelWidgets()) {
                if (!qobject_cast<const TZJazChoSymDrillForm *>(drill) || !drill->isVisible())
                    continue;
                for (const QWidget *widget : drill->findChildren<QWidget *>()) {
                    const bool kept =
                        qobject_cast<const TNotation *>(widget) || qobject_cast<const TJazzChordFrame *>(widget);
                    if (kept && widget->isVisible() && widget->window() == drill
                        && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersects(window->frameGeometry()))
                        covered << widget->objectName();
                }
            }
        }
        // The shared student declines the offer.
        return false;
    }
};

} // namespace

class TstKoldarMainJazzChordSymbols : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractised();

private:
    void practise(TKoldarMain &window, TJazzStudent &student);
    // Writes the chord's notes after the given one on the staff, each with its sign chosen
    // on the palette before it.
    void answerByNotation(TZJazChoSymDrillForm &form, const TZJazChoSymDrill &drill);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainJazzChordSymbols::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainJazzChordSymbols::init()
{
    // Advice to change the level is declined, so that the run stays at its level.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainJazzChordSymbols::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainJazzChordSymbols::suppliedLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainJazzChordSymbols::practise, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractised"), &output),
             "the jazz chord symbol practice in the window failed");
    const int answered = TPracticeRoad::answeredIn(mFolder);
    QVERIFY(answered >= 4);

    // The rows of the run, read through the service as the school's teacher: one row of the
    // level for the day with every answer but one right, and the level reached.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("jazchosym-teacher"), student.loginName, SyllabusNum,
                                       TopicNum, PractisedLevel, answered, answered - 1);
}

void TstKoldarMainJazzChordSymbols::answerByNotation(TZJazChoSymDrillForm &form, const TZJazChoSymDrill &drill)
{
    const TPitchList correct = drill.answerNotes.pitches();
    QVERIFY(correct.size() >= 3);
    auto *notation = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation && notation->isVisible());
    QCOMPARE(measureNotes(*notation), correct.constFirst().toString());
    auto *palette = form.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette && palette->isVisible());
    using Bit = TNotePaletteFlags::Bit;
    static const quint64 accidentalBits[] = {Bit::DoubleFlat, Bit::Flat, 0, Bit::Sharp, Bit::DoubleSharp};
    for (qsizetype i = 1; i < correct.size(); ++i) {
        const TPitch &pitch = correct.at(i);
        // The sign first: it goes with the note clicked next.
        if (const quint64 bit = accidentalBits[noteNameAccidental(pitch.noteName)]) {
            QToolButton *accidental = palette->button(bit);
            QVERIFY(accidental && accidental->isVisible());
            QTest::mouseClick(accidental, Qt::LeftButton);
        }
        clickAt(*notation, staffPoint(*notation, 0, pitch, drill.clef));
    }
    QCOMPARE(measureNotes(*notation), correct.toString());
}

void TstKoldarMainJazzChordSymbols::practise(TKoldarMain &window, TJazzStudent &student)
{
    TZJazChoSymDrill *symbols = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, TopicNum, SyllabusLevels, PractisedLevel, symbols);
    if (QTest::currentTestFailed())
        return;

    const QStringList instructions{QStringLiteral("Select the chord that best represents this chord symbol."),
                                   QStringLiteral("Enter the notes for this chord."),
                                   QStringLiteral("What type of chord is this?")};
    QSet<int> kinds;
    bool wrongGiven = false;
    int answered = 0;
    TZJazChoSymDrillForm *form = nullptr;
    while (kinds.size() < 3 || !wrongGiven) {
        QVERIFY2(answered < MaxQuestions, "every kind of question did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZJazChoSymDrillForm *>()) && form->isVisible(), 30000);
        const int kind = symbols->questionType;
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(), instructions.value(kind));
        const int offered = int(symbols->choices.size());
        const bool right = kind == TZJazChoSymDrill::EnterChord || wrongGiven || offered < 2;
        const int chosen = right ? symbols->answerIndex : (symbols->answerIndex + 1) % offered;
        auto *notation = form->findChild<TNotation *>(QStringLiteral("notation"));
        if (kind == TZJazChoSymDrill::ChordFromSymbol) {
            QCOMPARE(form->findChild<TJazzChordFrame *>(QStringLiteral("frame_jazzchordQ1_2"))->chord(),
                     symbols->choices.at(symbols->answerIndex).jazzText);
            QCOMPARE(notation->Part(0)->MeasureCount(), offered);
            const TPitch lowest = symbols->choices.at(chosen).notes.pitches().constFirst();
            clickAt(*notation, staffPoint(*notation, chosen, lowest, symbols->clef));
        } else if (kind == TZJazChoSymDrill::SymbolFromChord) {
            TJazzChordFrame *frame = form->answerFrame(chosen);
            QVERIFY(frame && frame->isVisible());
            QCOMPARE(frame->chord(), symbols->choices.at(chosen).jazzText);
            QTest::mouseClick(frame, Qt::LeftButton);
        } else {
            answerByNotation(*form, *symbols);
        }
        if (QTest::currentTestFailed())
            return;
        if (kind != TZJazChoSymDrill::EnterChord)
            QCOMPARE(symbols->userChoice, chosen);
        QCOMPARE(form->isAnswerComplete(), QString());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        if (right)
            kinds.insert(kind);
        else
            wrongGiven = true;
        ++answered;
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && symbols->counters.att == answered, 30000);
    }
    QCOMPARE(student.retryOffers, QStringList{QStringLiteral("Not quite... Do you wish to try again?")});
    QCOMPARE(student.offersSeen, 1);
    QVERIFY2(student.covered.isEmpty(), qPrintable(QStringLiteral("the offer of another try hides ") + student.covered.join(QLatin1Char(','))));

    TPracticeRoad::closeDrillForm(window, *form, student);
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::keepAnswered(Steps, answered);
}

QTEST_MAIN(TstKoldarMainJazzChordSymbols)
#include "tst_koldar_main_jazz_chord_symbols.moc"
