/*
 * Works the drill's form with simulated mouse events and checks what it shows and what it hands
 * back to the drill. Each test gets a new drill and form from init(). ask() sets up the level,
 * generates a question under a fixed seed and shows it; the test then clicks, lets scrapeDrill()
 * copy the answer into the drill and has isAnswerCorrect() mark it. Keys are limited to two
 * sharps, so the questions are in D major or B minor. Display scale, colours and settings have to
 * be in place before the first form is made.
 */
#include "z_diacho_fixture.h"

#include "core/drill_settings.h"
#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/z_diacho/z_diacho_drill.h"
#include "topics/z_diacho/z_diacho_drill_form.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

using namespace TNoteNameNS;

namespace {

TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// The notes of the first measure, as "C5,E5", and whether each is given (not editable).
QString staffNotes(TNotation &notation, QList<bool> *given = nullptr)
{
    TPitchList pitches;
    if (notation.PartCount() == 0 || notation.Part(0)->MeasureCount() == 0)
        return QStringLiteral("<none>");
    const TNotationVoice *voice = notation.Part(0)->MeasureAt(0)->VoiceAt(0);
    // Without a first voice the loop does not run and the result is the same as for an empty
    // measure.
    for (int e = 0; voice && e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        // The rest test sits in the loop condition, so a rest adds neither a pitch nor a flag, and
        // the list of given flags stays parallel to the pitches.
        for (int n = 0; !event->rest && n < event->NoteCount(); ++n) {
            pitches.append(event->NoteAt(n)->Pitch());
            if (given)
                given->append(!event->NoteAt(n)->editable);
        }
    }
    return pitches.toString();
}

} // namespace

class TstZDiaChoDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void scaledSizes();
    void answerButtons_data();
    void answerButtons();
    void labelClickChooses();
    void notateOnTheStaff_data();
    void notateOnTheStaff();
    void keySignature_data();
    void keySignature();

private:
    // A question of the level with the types ("10" identify) and the tonalities.
    void ask(const QString &types, const QString &tonalities, bool firstNote = true, bool keySignature = true);
    void clickStaff(int noteName, int octave);
    // Looks the notation up by object name on each call, so it follows mForm, which is replaced
    // for every test. The result is null if the form has no such child.
    TNotation *notation() const { return mForm->findChild<TNotation *>(QStringLiteral("notation")); }

    TPackagedTestDatabase mDatabases{QStringLiteral("diacho-form")};
    // Kept from test to test. ask() sets everything the tests vary but leaves the clefs as a new
    // level has them, and clickStaff() counts on the treble clef.
    TZDiaChoLevel mLevel;
    // Both are made in init() and deleted in cleanup(), which QTest runs around every data row.
    TZDiaChoDrill *mDrill = nullptr;
    TZDiaChoDrillForm *mForm = nullptr;
};

void TstZDiaChoDrillForm::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_diacho.debug=false\nkd.notation.*.debug=false"));
    // Has to come before init() builds a form, because the form's minimum sizes are worked out
    // from this DPI value.
    setSimulatedDpi(120);
    TSkinning::buildColorTable(2);
    // Passes the function itself, so the drill settings come from testSettings() above and not
    // from a user's stored ones.
    TDrillSettings::setReader(&testSettings);
    QVERIFY(mDatabases.isValid());
    const QString errors = loadHarmony(mDatabases.open());
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TstZDiaChoDrillForm::cleanupTestCase()
{
    THarData::instance().clear();
}

void TstZDiaChoDrillForm::init()
{
    mDrill = new TZDiaChoDrill(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    mForm = new TZDiaChoDrillForm(mDrill);
}

void TstZDiaChoDrillForm::cleanup()
{
    // The form goes first because it was built on the drill and refers to it.
    delete mForm;
    delete mDrill;
}

void TstZDiaChoDrillForm::ask(const QString &types, const QString &tonalities, bool firstNote, bool keySignature)
{
    mLevel.questionTypes = {types.at(0) == u'1', types.at(1) == u'1'};
    // Roman numerals are the only naming used, so the labels are symbols with markup, the more
    // demanding case for the form.
    mLevel.terminologies = {false, false, true};
    mLevel.displayFirstNote = firstNote;
    // The index is the number of sharps, and 2 is the only one enabled, with no flats. The key is
    // D major for tonality 1 and B minor for tonality 2.
    mLevel.harmony.keySigs.sharps = {false, false, true, false, false, false, false, false};
    mLevel.harmony.keySigs.flats = {false, false, false, false, false, false, false, false};
    mLevel.harmony.keySigs.showKeySignature = keySignature;
    setTonalities(mLevel.harmony, tonalities);
    TRandom::seed(17);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The window is shown before the drill is put into it. isVisible() is false for every child of
    // a hidden window, and clickStaff() requires a visible staff.
    mForm->show();
    mForm->showDrill();
}

// A click in the notation at the staff place of a pitch, on the column of the chord.
void TstZDiaChoDrillForm::clickStaff(int noteName, int octave)
{
    TNotation *staff = notation();
    QVERIFY(staff && staff->isVisible());
    const TNotationBar *bar = staff->BarAt(0);
    int index = 0;
    // The first event column gives the horizontal place of the chord, so a new note joins it
    // there. Without a column the click falls back to the start of the bar.
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    // Positions are nested, so those of system, bar and measure are added up, all in notation
    // units. staffPosition() then adds the height of the pitch for a treble clef.
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteName, octave, false, TClefTypeNS::ctTreble, 0));
    // Mouse events are in pixels and the layout is in units, so the sum is converted last.
    const QPoint pixels(staff->UnitsToPixels(units.x()), staff->UnitsToPixels(units.y()));
    // The events go to the inner widget, which is the one the pixel position refers to, and not to
    // the notation around it.
    QWidget *inner = staff->InnerWidget();
    // Moves to a neighbouring pixel first, so the second move really changes the position even if
    // the pointer was already at the target, as it may be after an earlier click.
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

void TstZDiaChoDrillForm::scaledSizes()
{
    // 120 DPI scales by 1.25.
    QCOMPARE(mForm->minimumWidth(), 700);
    // The scaled height is rounded to whole pixels: 150 times 1.25 is 187.5, which becomes 188.
    // The width above comes out even, as 560 times 1.25 is 700.
    QCOMPARE(notation()->minimumHeight(), 188);
    QCOMPARE(mForm->objectName(), QStringLiteral("TZDiaChoDrillForm"));
}

void TstZDiaChoDrillForm::answerButtons_data()
{
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<int>("count");
    QTest::newRow("two chords") << "2:1,13" << 2;
    QTest::newRow("five chords") << "1:1,4,10,13,16" << 5;
    // More chords than a question offers, so the count stops at six.
    QTest::newRow("six of eight chords") << "1:1,4,7,10,13,16,19,30" << 6;
}

// One button and label per offered chord, the label its bare Roman numeral; the others
// are hidden; nothing is checked until the student chooses, and the choice scraped is the
// button clicked.
void TstZDiaChoDrillForm::answerButtons()
{
    QFETCH(QString, tonalities);
    QFETCH(int, count);
    ask(QStringLiteral("10"), tonalities);
    auto *box = mForm->findChild<QGroupBox *>(QStringLiteral("answerBox"));
    QVERIFY(box && box->isVisible());
    QVERIFY(mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden());
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), mDrill->instructions);
    QCOMPARE(staffNotes(*notation()), mDrill->questionNotes.pitches().toString());
    // In an identify question the staff is there to be read, so clicks on it must do nothing.
    QCOMPARE(notation()->mouseMode, int(TNotationMouseModeNS::Nothing));
    for (int i = 0; i < TZDiaChoDrillForm::AnswerCount; ++i) {
        // Buttons and labels are made once for the largest question, and those beyond the number
        // of choices are hidden: with two chords, index 2 and up.
        QCOMPARE(mForm->answerButton(i)->isHidden(), i >= count);
        QCOMPARE(mForm->answerLabel(i)->isHidden(), i >= count);
        QVERIFY(!mForm->answerButton(i)->isChecked());
        // A radio button cannot draw rich text, so the chord symbol is in the label beside it and
        // the button's own text stays empty.
        QVERIFY(mForm->answerButton(i)->text().isEmpty());
        if (i < count) {
            // The first true asks for the label with its font size for the form, the second for
            // the bare symbol without the word "chord". The two checks after this one confirm
            // both.
            QCOMPARE(mForm->answerLabel(i)->text(), mDrill->choiceLabel(i, true, true));
            QVERIFY(!mForm->answerLabel(i)->text().contains(QLatin1String("chord")));
            QVERIFY(mForm->answerLabel(i)->text().contains(QLatin1String("font-size:")));
        }
    }

    // isAnswerComplete() returns the reminder for the student, and an empty text when there is an
    // answer to mark.
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenIndex, -1);
    // The last visible button is used, so an error in matching button numbers to choices would
    // show: with five chords the index must come back as 4.
    QRadioButton *last = mForm->answerButton(count - 1);
    // Clicks near the left edge, where the indicator is, because the button has no text that would
    // take a click further right.
    QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, QPoint(5, last->height() / 2));
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenIndex, count - 1);

    // The next question starts with nothing chosen.
    mForm->showDrill();
    // No new question was generated in between, so it is showDrill() itself that clears the old
    // choice.
    QVERIFY(!last->isChecked());
}

// A click on a chord's label chooses its button.
void TstZDiaChoDrillForm::labelClickChooses()
{
    ask(QStringLiteral("10"), QStringLiteral("1:1,10,13"));
    TLabelWidget *label = mForm->answerLabel(1);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, label->height() / 2));
    QVERIFY(mForm->answerButton(1)->isChecked());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenIndex, 1);
    // The text is empty exactly when chord 1 is the one asked, so the check holds whichever chord
    // the seed picked.
    QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), mDrill->questionIndex == 1);
}

void TstZDiaChoDrillForm::notateOnTheStaff_data()
{
    QTest::addColumn<bool>("firstNote");
    QTest::newRow("first note given") << true;
    QTest::newRow("empty staff") << false;
}

// The written question shows the palette instead of the answers, gives the first note
// (not editable) or one empty bar, is always complete, and takes the notes clicked on the
// staff into the drill, which marks them.
void TstZDiaChoDrillForm::notateOnTheStaff()
{
    QFETCH(bool, firstNote);
    // The tonic of D major: D5 F#5 A5 in the treble clef.
    ask(QStringLiteral("01"), QStringLiteral("1:1"), firstNote);
    // One chord in one possible key fixes the question, and the clicks below are aimed at these
    // pitches.
    QCOMPARE(namesOf(mDrill->questionNotes), QStringLiteral("D5,F#5,A5"));
    QVERIFY(mForm->findChild<QGroupBox *>(QStringLiteral("answerBox"))->isHidden());
    QVERIFY(mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isVisible());
    QCOMPARE(notation()->mouseMode, int(TNotationMouseModeNS::EditingChords));
    QList<bool> given;
    QCOMPARE(staffNotes(*notation(), &given), firstNote ? QStringLiteral("D5") : QString());
    QCOMPARE(given, firstNote ? QList<bool>{true} : QList<bool>{});
    QCOMPARE(notation()->Part(0)->MeasureCount(), 1);
    // A written answer may be incomplete or empty, so the form never holds the student back here,
    // unlike in an identify question.
    QCOMPARE(mForm->isAnswerComplete(), QString());

    // The given D5 is already on the staff and must not be clicked again. The two clicks after
    // this add F and A in both rows.
    if (!firstNote)
        clickStaff(nnD, 5);
    clickStaff(nnF, 5);
    clickStaff(nnA, 5);
    // Reads the staff back into the drill. Until this call the clicks have changed the notation
    // but not answerNotes.
    mForm->scrapeDrill();
    // The key signature spells the F sharp.
    QCOMPARE(namesOf(mDrill->answerNotes), QStringLiteral("D5,F#5,A5"));
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

void TstZDiaChoDrillForm::keySignature_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("key signature shown") << true;
    QTest::newRow("no key signature") << false;
}

// Without the key signature the staff has none; the chord's notes keep their spelling.
void TstZDiaChoDrillForm::keySignature()
{
    QFETCH(bool, shown);
    ask(QStringLiteral("10"), QStringLiteral("1:1,13"), true, shown);
    // D major has two sharps, and the count drops to 0 when the level hides the signature. The
    // sharps are then carried by the notes themselves, which the last check looks for.
    QCOMPARE(notation()->Part(0)->KeySigGet().accidentals, shown ? 2 : 0);
    // D major's tonic or dominant: an F sharp or C sharp spelled either way.
    QVERIFY(staffNotes(*notation()).contains(u'#'));
}

QTEST_MAIN(TstZDiaChoDrillForm)
#include "tst_z_diacho_drill_form.moc"
