// A student of the demo school practises the chord topic end to end: the window signs in to
// the local service in its own process, the topic is opened on the practice page and a
// supplied level picked in the chooser; chords are named by clicking their buttons (once a
// wrong one, whose offer of another try is declined) and written note by note on the staff
// above the given first note, each followed by its result page. The staff and the chord buttons
// keep their places on screen from the first question to the next, as does the toolbar's tempo
// control while the score beside it grows, and the pages keep theirs under the toolbar before,
// during and after the practice. The rows the run stored are read back through the service as
// the school's teacher. Another student's custom level gets a chord and a fixed start note in
// the chord editor, and its question starts there, the pages where they were before it though
// its toolbar offers no level buttons.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/music/note_name.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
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
#include "topics/z_cho/z_cho_drill.h"
#include "topics/level_start_note/frm_input_start_note.h"
#include "topics/z_cho/z_cho_drill_form.h"
#include "topics/z_cho/z_cho_level.h"
#include "topics/z_cho/z_cho_level_editor.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int ChordTopicNum = 124;
constexpr int SyllabusNum = 47;
// The level practised: the four triads, named and written.
constexpr int PractisedLevel = 124002;
const QList<int> SyllabusLevels{124001, 124002, 124003, 124004, 124005};
// Enough questions for both kinds to come up.
constexpr int MaxQuestions = 40;

const TWindowStep::TStepVariables Steps("KD_CHORDS");

using TSignIn::TAccount;
using TPracticeRoad::TResultSeen;

// The practising student, who also closes the start-note dialog on the note it shows.
class TPractisingStudent : public TPracticeRoad::TPractisingStudent
{
public:
    using TPracticeRoad::TPractisingStudent::TPractisingStudent;

    // The start notes the start-note dialog showed when it was closed on them.
    QList<TPitch> startNotes;

private:
    bool answerOwn(QWidget *window) override
    {
        if (auto *startNote = qobject_cast<TfrmInputStartNote *>(window)) {
            if (window->property("answered").toBool())
                return true;
            window->setProperty("answered", true);
            startNotes.append(startNote->currentPitch());
            QTimer::singleShot(0, window, [window] { window->close(); });
            return true;
        }
        return false;
    }
};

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

// Where the pages sit in the window, under the toolbar row.
QPoint pagesPlace(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    return pages ? pages->pageStack()->mapTo(&window, QPoint(0, 0)) : QPoint(-1, -1);
}

} // namespace

class TstKoldarMainChords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractised();
    void customLevelStartsOnTheFixedNote();

private:
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);
    void practise(TKoldarMain &window, TPractisingStudent &student);
    // Clicks the right chord's button, or another one: the name on the button clicked.
    QString answerByChoice(TZChoDrillForm &form, const TZChoDrill &drill, bool right);
    // Writes the chord's notes after the given one on the staff, each clicked at its place
    // in the chord's column with its sign chosen on the palette before it.
    void answerByNotation(TZChoDrillForm &form, const TZChoDrill &drill);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainChords::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainChords::init()
{
    // Advice to change the level is declined, so that the run stays at its level.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainChords::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainChords::customLevelStartsOnTheFixedNote()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainChords::practiseCustomLevel, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelStartsOnTheFixedNote"), &output,
                       QStringLiteral("student2")),
             "the custom chord level in the window failed");
}

// From the chooser's Custom Level the chord editor fixes the start note through the
// start-note dialog, and the questions of the level written that way start on it.
void TstKoldarMainChords::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    const QPoint pagesBefore = pagesPlace(window);
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, ChordTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    auto *custom = chooser->findChild<QAbstractButton *>(QStringLiteral("btnCustomLevel"));
    QVERIFY(custom && custom->isVisible());
    QTest::mouseClick(custom, Qt::LeftButton);
    TLevelCustomForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = chooser->customForm()) && form->isVisible(), 30000);
    auto *editor = qobject_cast<TZChoLevelEditor *>(form->editor());
    QVERIFY(editor);
    auto *level = qobject_cast<TZChoLevel *>(chooser->drill()->currentLevel());
    QVERIFY(level);
    // The first chord the editor offers, included with its button.
    auto *available = editor->findChild<QListWidget *>(QStringLiteral("availableList"));
    QVERIFY(available && available->isVisible() && available->count() > 0);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier,
                      available->visualItemRect(available->item(0)).center());
    const QString included = available->item(0)->text();
    auto *include = editor->findChild<QAbstractButton *>(QStringLiteral("btnInclude"));
    QVERIFY(include && include->isEnabled());
    QTest::mouseClick(include, Qt::LeftButton);

    // Only written chords, on a fixed start note.
    auto *identify = editor->findChild<QCheckBox *>(QStringLiteral("questionIdentify"));
    auto *notate = editor->findChild<QCheckBox *>(QStringLiteral("questionNotate"));
    QVERIFY(identify && notate);
    if (identify->isChecked())
        QTest::mouseClick(identify, Qt::LeftButton, Qt::NoModifier, QPoint(5, identify->height() / 2));
    if (!notate->isChecked())
        QTest::mouseClick(notate, Qt::LeftButton, Qt::NoModifier, QPoint(5, notate->height() / 2));
    auto *fixed = editor->findChild<QRadioButton *>(QStringLiteral("startFixed"));
    QVERIFY(fixed);
    QTest::mouseClick(fixed, Qt::LeftButton, Qt::NoModifier, QPoint(5, fixed->height() / 2));
    QCOMPARE(student.startNotes.size(), 1);
    QVERIFY(!student.startNotes.constFirst().isNone());
    QVERIFY(fixed->isChecked());
    QVERIFY(level->startNoteRange.fixedStart);
    QCOMPARE(level->chords.chords.size(), 1);
    QCOMPARE(level->chords.chords.constFirst()->displayName(1), included);
    const TPitch start = level->startNoteRange.startNote;
    QCOMPARE(start, student.startNotes.constFirst());

    QTest::mouseClick(form->findChild<QAbstractButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    TZChoDrillForm *drillForm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((drillForm = window.findChild<TZChoDrillForm *>()) && drillForm->isVisible(), 30000);
    auto *chords = qobject_cast<TZChoDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(chords);
    QCOMPARE(chords->questionType, int(TZChoDrill::EnterQuestion));
    // The chord is built on the start note, in the octave the clef takes.
    const TPitch first = chords->correctNotes.pitches().constFirst();
    QCOMPARE(first.noteName, start.noteName);
    QCOMPARE((first.midiNote() - start.midiNote()) % 12, 0);
    auto *notation = drillForm->findChild<TNotation *>(QStringLiteral("notation"));
    QCOMPARE(measureNotes(*notation), first.toString());

    answerByNotation(*drillForm, *chords);
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(drillForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))
                          ->button(TDrillButtonBox::Submit),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constFirst().correct);
    QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && chords->counters.att == 1, 30000);
    // A custom level's toolbar names it and offers no level buttons; its row keeps its height
    // all the same, so the pages sit where they did before the practice, as under a supplied
    // level's toolbar.
    TActivityToolBar *toolBar = window.findChild<TMainPages *>()->activityToolBar();
    QVERIFY(toolBar->isVisible());
    QCOMPARE(toolBar->findChild<QLabel *>(QStringLiteral("activityLine2"))->text(), QStringLiteral("Custom Level"));
    QVERIFY(!toolBar->findChild<QWidget *>(QStringLiteral("levelUpDownBox"))->isVisible());
    QCOMPARE(pagesPlace(window), pagesBefore);
    drillForm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(pagesPlace(window), pagesBefore, 5000);
}

void TstKoldarMainChords::suppliedLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainChords::practise, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractised"), &output),
             "the chord practice in the window failed");
    const int answered = TPracticeRoad::answeredIn(mFolder);
    QVERIFY(answered >= 3);

    // The rows of the run, read through the service as the school's teacher: one row of the
    // level for the day with every answer but one right, and the level reached.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("chords-teacher"), student.loginName, SyllabusNum,
                                       ChordTopicNum, PractisedLevel, answered, answered - 1);
}

QString TstKoldarMainChords::answerByChoice(TZChoDrillForm &form, const TZChoDrill &drill, bool right)
{
    for (int i = 0; i < TZChoDrillForm::AnswerCount; ++i) {
        QRadioButton *button = form.answerButton(i);
        if (!button->isVisible() || (i == drill.correctIndex) != right)
            continue;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        return button->isChecked() ? button->text() : QString();
    }
    return QString();
}

void TstKoldarMainChords::answerByNotation(TZChoDrillForm &form, const TZChoDrill &drill)
{
    const TPitchList correct = drill.correctNotes.pitches();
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
        const TNotationBar *bar = notation->BarAt(0);
        int index = 0;
        const TNotationDivision *column = bar->EventDivisionAt(0, index);
        const TNotationMeasure *measure = bar->Measure(0);
        const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                           bar->System()->y + bar->y + measure->y
                               + staffPosition(noteNameNatural(pitch.noteName), pitch.octave, false,
                                               TClefType(drill.clef), 0));
        const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
        // The sign first: it goes with the note clicked next.
        if (const quint64 bit = accidentalBits[noteNameAccidental(pitch.noteName)]) {
            QToolButton *accidental = palette->button(bit);
            QVERIFY(accidental && accidental->isVisible());
            QTest::mouseClick(accidental, Qt::LeftButton);
        }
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

void TstKoldarMainChords::practise(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    const QPoint pagesBefore = pagesPlace(window);
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, ChordTopicNum, &problem);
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
    QListWidgetItem *item = levels->item(row);
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, Qt::NoModifier, levels->visualItemRect(item).center());
    QCOMPARE(levels->currentRow(), row);
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);

    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *chords = qobject_cast<TZChoDrill *>(runner->currentDrill());
    QVERIFY(chords);
    QVERIFY(chords->currentLevel());
    QCOMPARE(chords->currentLevel()->levelNum, PractisedLevel);

    QSet<int> kinds;
    bool wrongGiven = false;
    int answered = 0;
    TZChoDrillForm *form = nullptr;
    // The screen places of the answer buttons at the last question, when it named a chord:
    // the next such question shows its buttons where the student saw them.
    QList<QPoint> lastPlaces;
    int placesCompared = 0;
    // The staff stays where it was at the first question, whichever kind comes next, and so
    // does the toolbar's tempo control while the count and the score beside it grow.
    QPoint staffPlace;
    QPoint tempoPlace;
    const QWidget *tempo = window.findChild<TMainPages *>()->activityToolBar()->findChild<QWidget *>(
        QStringLiteral("tempo"));
    QVERIFY(tempo);
    while (kinds.size() < 2 || !wrongGiven || placesCompared == 0) {
        QVERIFY2(answered < MaxQuestions, "both kinds of question did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZChoDrillForm *>()) && form->isVisible(), 30000);
        const int kind = chords->questionType;
        const QString correctName = chords->questionChord->displayName(1);
        const bool right = kind != TZChoDrill::IdentifyQuestion || wrongGiven;
        QString answerName = correctName;
        // The pages under the drill stay where they were before the practice: the toolbar row
        // keeps its height from the first question on.
        QCOMPARE(pagesPlace(window), pagesBefore);
        const QPoint staff = form->findChild<TNotation *>(QStringLiteral("notation"))->mapToGlobal(QPoint(0, 0));
        QVERIFY(tempo->isVisible());
        // Where the student sees it: once the toolbar's layout has been done.
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (answered == 0) {
            staffPlace = staff;
            tempoPlace = tempo->mapToGlobal(QPoint(0, 0));
            // The first question puts the drill window across the middle of the pages where it
            // has room to spare (else it starts at their edge), at their top.
            const QWidget *pages = window.findChild<TMainPages *>()->pageStack();
            const QRect area(pages->mapToGlobal(QPoint(0, 0)), pages->size());
            const QRect frame = form->frameGeometry();
            const QString where = QStringLiteral("the first drill window %1x%2 at %3,%4 in the pages %5x%6 at %7,%8")
                                      .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())
                                      .arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
            if (frame.width() + 40 < area.width())
                QVERIFY2(qAbs(frame.center().x() - area.center().x()) <= 4, qPrintable(where));
            QVERIFY2(frame.top() > area.top() && frame.top() <= area.top() + 20, qPrintable(where));
        } else {
            QCOMPARE(staff, staffPlace);
            QCOMPARE(tempo->mapToGlobal(QPoint(0, 0)), tempoPlace);
        }
        QList<QPoint> places;
        if (kind == TZChoDrill::IdentifyQuestion) {
            for (int i = 0; i < TZChoDrillForm::AnswerCount; ++i) {
                if (form->answerButton(i)->isVisible())
                    places.append(form->answerButton(i)->mapToGlobal(QPoint(0, 0)));
            }
            const qsizetype shared = qMin(places.size(), lastPlaces.size());
            if (shared > 0) {
                QCOMPARE(places.first(shared), lastPlaces.first(shared));
                ++placesCompared;
            }
            QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                     QStringLiteral("What chord is this?"));
            answerName = answerByChoice(*form, *chords, right);
            QVERIFY(!answerName.isEmpty());
        } else {
            QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                     QStringLiteral("Enter a %1 chord.").arg(correctName));
            answerByNotation(*form, *chords);
        }
        if (QTest::currentTestFailed())
            return;
        lastPlaces = places;
        QCOMPARE(form->isAnswerComplete(), QString());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.topCaption, QStringLiteral("Correct answer - ") + correctName);
        if (kind == TZChoDrill::IdentifyQuestion && !right)
            QCOMPARE(seen.bottomCaption, QStringLiteral("Your answer - ") + answerName);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        if (right)
            kinds.insert(kind);
        else
            wrongGiven = true;
        ++answered;
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && chords->counters.att == answered, 30000);
    }
    QCOMPARE(student.retryOffers, QStringList{QStringLiteral("Not quite... Do you wish to try again?")});

    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(pagesPlace(window), pagesBefore, 5000);
    QVERIFY2(student.boxes.filter(QRegularExpression(QStringLiteral("^Practice Score: "))).size() == 1,
             qPrintable(student.boxes.join(QLatin1Char('\n'))));
    TPracticeRoad::keepAnswered(Steps, answered);
}

QTEST_MAIN(TstKoldarMainChords)
#include "tst_koldar_main_chords.moc"
