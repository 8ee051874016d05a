/*
 * Drives the instrument transposition drill's form with simulated mouse input and compares what
 * the score, palette and buttons show with what the drill object holds. Test functions and data
 * rows each get a fresh drill and form. A helper fills the question fields by hand, so names, keys
 * and notes are known in advance, and the form is then shown. Clicks are aimed by musical
 * position: a part, an event and a note are turned into pixels on the score widget. scrapeDrill()
 * carries the answer from the form back to the drill, so it has to run before the drill judges
 * what was entered.
 */
#include "core/drill_settings.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"
#include "topics/z_instra/z_instra_drill_form.h"
#include "topics/z_instra/z_instra_transposition.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "z_instra_drill_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace TNoteNameNS;
using Bit = TNotePaletteFlags::Bit;

namespace {

// Reader function that initTestCase() hands to TDrillSettings::setReader(), so the settings come
// from these fixed values.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// The form as drawn; on an X server, with KD_SCREENSHOT_SUFFIX set, also saved beside the
// test program for review.
QImage shot(QWidget *window, const QString &name)
{
    // A widget just shown or changed may still have layout work queued. Delivering it first lets
    // the grab show the settled geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = window->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// Pixels of the colour, give or take a little.
int pixelsOf(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each channel may differ by at most 7, so a red of 200 matches 193 to 207 but not
            // 208. Alpha is ignored.
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 8 && std::abs(pixel.green() - colour.green()) < 8
                && std::abs(pixel.blue() - colour.blue()) < 8)
                ++count;
        }
    }
    return count;
}

TMidiPlayList oneNote(TNoteName name, int octave)
{
    TMidiPlayList list;
    list.addNote(name, octave, 1);
    return list;
}

// Reads the notes back out of a displayed part in the form midiNumbers() gives for the drill's own
// lists, so the two can be compared. Rests add no number: writtenQuestion() relies on an answer
// part full of rests giving an empty list.
QList<int> partNumbers(const TNotationPart &part)
{
    TMidiPlayList list;
    part.PlayNotesGet(list, 0);
    return midiNumbers(list);
}

} // namespace

// A failing QVERIFY in one of the private helpers returns from that helper, not from the test that
// called it. A test that can't sensibly go on after a failed helper has to ask
// QTest::currentTestFailed() itself.
class TstZInsTraDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void writtenQuestion_data();
    void writtenQuestion();
    void enteredByMouseAndPalette_data();
    void enteredByMouseAndPalette();
    void clearAnswer();
    void chosenByClick();
    void drawnQuestions();
    void instrumentNameShownLiterally();

private:
    // A clarinet in B flat, concert C sharp major (written E flat major), concert C sharp.
    void setClarinetQuestion(int type);
    void showWritten(int type, bool answerKey);
    void showChoices(int type);
    void clickStaff(int part, int event, int noteName, int octave);
    // The widgets are looked up by object name, so these strings must match the names the form
    // sets; findChild() returns null when nothing matches.
    TNotation *notation() const { return mForm->findChild<TNotation *>(QStringLiteral("notation")); }
    TfrmNotePalette *palette() const { return mForm->findChild<TfrmNotePalette *>(QStringLiteral("notePalette")); }
    QPushButton *clearButton() const
    {
        return mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::ClearAnswer);
    }
    QString instructions() const { return mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(); }

    TPackagedTimeSignatures mSupplied;
    TZInsTraDrill *mDrill = nullptr;
    TZInsTraDrillForm *mForm = nullptr;
};

// Qt Test runs this once, ahead of the first init(), so the dpi, colour table, settings reader and
// instrument material are in place before a form is built. If the material fails to load, the test
// functions are not run.
void TstZInsTraDrillForm::initTestCase()
{
    setSimulatedDpi(96);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    const QString error = loadInsTraMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Runs before each test function and each data row, so no answer or highlight carries over from
// one to the next. The fixed size gives the pixel counts in drawnQuestions() the same area to work
// on.
void TstZInsTraDrillForm::init()
{
    mDrill = new TZInsTraDrill(nullptr, nullptr);
    mForm = new TZInsTraDrillForm(mDrill, nullptr);
    mForm->resize(800, 600);
}

void TstZInsTraDrillForm::cleanup()
{
    // The form was given a pointer to the drill, so it goes first and does not outlive it.
    delete mForm;
    delete mDrill;
}

// Sets the question directly instead of generating one. The order matters: the key range comes
// from the instrument, the written key from the key range and concert key, and the written part
// from all of these. The reset comes first because drawnQuestions() puts two questions on the same
// drill.
void TstZInsTraDrillForm::setClarinetQuestion(int type)
{
    mDrill->resetQuestion();
    mDrill->questionType = type;
    mDrill->instrument = TInstrumentData::instance().instruments.findByNum(Instrument::Clarinet);
    QVERIFY(mDrill->instrument);
    mDrill->keyRange = mDrill->instrument->commonKeyRange();
    mDrill->displayName = mDrill->instrument->keyRangeNameKeyFirst(mDrill->keyRange);
    mDrill->revealKey = true;
    mDrill->showQuestionKeySig = true;
    // Seven sharps make the case worth testing: a tone above C sharp major is D sharp major, which
    // would need nine sharps, so the written key is expected as E flat major with three flats. The
    // note follows the key, and C sharp 5 is written E flat 5.
    mDrill->concertKey = TKey(TTonalityNS::tonMajor, 7, true);
    mDrill->writtenKey = mDrill->keyRange->transposeKey(mDrill->concertKey);
    mDrill->concertPart = oneNote(nnCsh, 5);
    mDrill->writtenPart = insTraWrittenPart(mDrill->concertPart, *mDrill->keyRange, mDrill->concertKey, mDrill->writtenKey);
    mDrill->clef = TClefTypeNS::ctTreble;
}

// correctPart() depends on the question type, so the question is set up before it is called. A
// written question needs one option, the right answer in slot 0. The form is made visible because
// clickStaff() insists on a visible score.
void TstZInsTraDrillForm::showWritten(int type, bool answerKey)
{
    setClarinetQuestion(type);
    mDrill->answerKeySig = answerKey;
    mDrill->optionParts[0] = mDrill->correctPart();
    mDrill->correctIndex = 0;
    mForm->show();
    mForm->showDrill();
}

// Offers the right part an octave too high, the right part, and the right part a major third too
// high. For a written answer of E flat 5 that is E flat 6, E flat 5 and G5. The right one is
// option 1, which the score shows as part 2 because part 0 is the question.
void TstZInsTraDrillForm::showChoices(int type)
{
    setClarinetQuestion(type);
    const TMidiPlayList &right = mDrill->correctPart();
    TMidiPlayList up = right;
    up.shiftOctaves(1);
    TMidiPlayList other = right;
    other.transposeByInterval(TIntervalNameNS::intMaj3, TDirectionNS::dirUp);
    mDrill->optionParts = {up, right, other};
    mDrill->correctIndex = 1;
    mForm->show();
    mForm->showDrill();
}

// Clicks the score at the column of the given event and the height of the given note on the given
// part's staff. The event is looked up in the first voice of the first bar and may be a rest,
// which is how an empty answer part is reached.
void TstZInsTraDrillForm::clickStaff(int part, int event, int noteName, int octave)
{
    TNotation *score = notation();
    QVERIFY(score && score->isVisible());
    const TNotationBar *bar = score->BarAt(0);
    const TNotationMeasure *measure = bar->Measure(part);
    QVERIFY(measure && measure->VoiceCount() > 0 && measure->VoiceAt(0)->Count() > event);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(measure->VoiceAt(0)->Event(event)->offset, index);
    QVERIFY(column);
    // Positions nest, so they are added up: system, bar and column across; system, bar, measure
    // and staff position down. The sum is in notation units and is converted to pixels of the
    // inner widget, which receives the mouse events.
    const QPoint units(bar->System()->x + bar->x + column->x,
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteName, octave, false, TClefType(score->Part(part)->clefType), 0));
    const QPoint pixels(score->UnitsToPixels(units.x()), score->UnitsToPixels(units.y()));
    QWidget *inner = score->InnerWidget();
    // Moving to a neighbouring pixel first makes the second move a real change of position, so the
    // pointer is tracked at the target before the press.
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

void TstZInsTraDrillForm::writtenQuestion_data()
{
    // Type 2 asks for the instrument's part and type 3 for the concert part. In both, the student
    // writes the notes.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("answerKey");
    QTest::newRow("the instrument's part, its key signature given") << 2 << true;
    QTest::newRow("the concert part, no key signature given") << 3 << false;
}

// The question part above with its key signature, the answer part below with a rest for
// every note, named as the type says, the palette with its accidentals alone.
void TstZInsTraDrillForm::writtenQuestion()
{
    QFETCH(int, type);
    QFETCH(bool, answerKey);
    showWritten(type, answerKey);
    TNotation *score = notation();
    QCOMPARE(score->PartCount(), 2);
    const bool writtenAsked = type == TZInsTraDrill::NotateWritten;
    QCOMPARE(score->Part(0)->partName, writtenAsked ? QStringLiteral("Concert Pitch") : QStringLiteral("Bb Clarinet"));
    QCOMPARE(score->Part(1)->partName, writtenAsked ? QStringLiteral("Bb Clarinet") : QStringLiteral("Concert Pitch"));
    QVERIFY(!score->Part(0)->editable);
    QVERIFY(score->Part(1)->editable);
    QCOMPARE(partNumbers(*score->Part(0)), midiNumbers(mDrill->questionPart()));
    QVERIFY(partNumbers(*score->Part(1)).isEmpty());
    // Concert C sharp major has seven sharps, the clarinet's E flat major three flats.
    QCOMPARE(score->Part(0)->KeySigGet().accidentals, writtenAsked ? 7 : 3);
    // An accidental count has no sign, so three flats compare as 3. That value fits the row that
    // gives the key, whose answer is in E flat major; a row giving the key for a concert answer
    // would have to expect 7.
    QCOMPARE(score->Part(1)->KeySigGet().accidentals, answerKey ? 3 : 0);
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::EditingNotes));
    QVERIFY(palette()->isVisible());
    for (const quint64 bit : {Bit::Natural, Bit::Sharp, Bit::Flat, Bit::DoubleSharp, Bit::DoubleFlat})
        QVERIFY(palette()->button(bit) && palette()->button(bit)->isVisible());
    QVERIFY(clearButton() && clearButton()->isEnabled());
    QCOMPARE(instructions(), writtenAsked ? QStringLiteral("Transpose the concert pitch part for the Bb Clarinet.")
                                          : QStringLiteral("Rewrite the Bb Clarinet part in concert pitch."));
    // An empty string means nothing is missing. A written answer counts as complete even while it
    // holds just rests, unlike a choice question with nothing chosen.
    QCOMPARE(mForm->isAnswerComplete(), QString());
}

void TstZInsTraDrillForm::enteredByMouseAndPalette_data()
{
    // The verdict is the text isAnswerCorrect() returns, and an empty one means the answer is
    // right.
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("accidental");
    QTest::addColumn<QString>("verdict");
    // Concert C sharp for a clarinet in B flat is written E flat in E flat major.
    QTest::newRow("E flat") << "E5" << "flat" << "";
    // D sharp 5 and E flat 5 are the same key on a piano, so this row fails if answers are
    // compared by sound alone.
    QTest::newRow("D sharp, the same sound spelled outside the key") << "D5" << "sharp" << "Incorrect.";
    QTest::newRow("E, the flat forgotten") << "E5" << "" << "Incorrect.";
}

// A note clicked onto the answer part's rest, its accidental taken from the palette, goes
// back into the drill, which judges it by spelling and octave.
void TstZInsTraDrillForm::enteredByMouseAndPalette()
{
    QFETCH(QString, note);
    QFETCH(QString, accidental);
    QFETCH(QString, verdict);
    // No key signature is given on the answer part, so a plain E stays E natural and the flat has
    // to come from the palette.
    showWritten(TZInsTraDrill::NotateWritten, false);
    const QMap<QChar, int> letters{{u'C', nnC}, {u'D', nnD}, {u'E', nnE}, {u'F', nnF}, {u'G', nnG}, {u'A', nnA}, {u'B', nnB}};
    // The sign first: it goes with the note clicked next.
    if (!accidental.isEmpty()) {
        QToolButton *button = palette()->button(accidental == u"sharp" ? Bit::Sharp : Bit::Flat);
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The text splits into letter and octave: "E5" gives nnE and 5.
    clickStaff(1, 0, letters.value(note.at(0)), note.mid(1).toInt());
    // A failure inside clickStaff() returns here, and the checks below would then report on a note
    // that was not entered.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(partNumbers(*notation()->Part(1)).size(), qsizetype(1));
    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), verdict);
}

// "Clear My Answer" empties the answer part and leaves the question part.
void TstZInsTraDrillForm::clearAnswer()
{
    showWritten(TZInsTraDrill::NotateConcert, true);
    // The pitch need not be the right answer; the test just needs a note to clear. The count that
    // follows proves it is there, so the empty part after the click means something.
    clickStaff(1, 0, nnC, 5);
    QCOMPARE(partNumbers(*notation()->Part(1)).size(), qsizetype(1));
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    QVERIFY(partNumbers(*notation()->Part(1)).isEmpty());
    QCOMPARE(partNumbers(*notation()->Part(0)), midiNumbers(mDrill->writtenPart));
}

// Clicking an answer part chooses and highlights it; the question part and the part
// already chosen change nothing; the chosen part becomes the drill's answer part.
void TstZInsTraDrillForm::chosenByClick()
{
    showChoices(TZInsTraDrill::ChooseWritten);
    TNotation *score = notation();
    QCOMPARE(score->PartCount(), 4);
    QCOMPARE(score->Part(0)->partName, QStringLiteral("Concert Pitch"));
    // Part 0 is the question, so answer part p shows option p - 1.
    for (int p = 1; p < 4; ++p) {
        QCOMPARE(score->Part(p)->partName, QStringLiteral("Answer %1").arg(p));
        QCOMPARE(partNumbers(*score->Part(p)), midiNumbers(mDrill->optionParts[std::size_t(p - 1)]));
        QCOMPARE(score->Part(p)->KeySigGet().accidentals, 3);
    }
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::Nothing));
    QVERIFY(!palette()->isVisible());
    QVERIFY(!clearButton()->isEnabled());
    QCOMPARE(instructions(), QStringLiteral("Which of these answers is correctly transposed for Bb Clarinet?"));
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));

    // Reads the background colours afresh on each call, so a highlight left behind on an earlier
    // choice would show up as a second entry.
    const auto highlighted = [score]() {
        QList<int> parts;
        for (int p = 0; p < score->PartCount(); ++p) {
            if (score->Part(p)->backgroundColor == notationHighlightColor())
                parts.append(p);
        }
        return parts;
    };
    // The note given here sets the height of the click within the staff; the choice depends on the
    // part. The question part leaves the index at -1, which stands for no choice.
    clickStaff(0, 0, nnB, 5);
    QCOMPARE(mDrill->answerIndex, -1);
    QCOMPARE(highlighted(), QList<int>());
    clickStaff(3, 0, nnB, 5);
    QCOMPARE(mDrill->answerIndex, 2);
    QCOMPARE(highlighted(), QList<int>{3});
    // Moves the choice from option 2 to option 1, the right one, and the highlight has to leave
    // part 3.
    clickStaff(2, 0, nnB, 5);
    QCOMPARE(mDrill->answerIndex, 1);
    QCOMPARE(highlighted(), QList<int>{2});
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(partNumbers(mDrill->answerPart), midiNumbers(mDrill->writtenPart));
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

// The written question draws both parts; a chosen answer part is drawn on the highlight
// colour, which no part has before the click.
void TstZInsTraDrillForm::drawnQuestions()
{
    showWritten(TZInsTraDrill::NotateWritten, true);
    const QImage written = shot(mForm, QStringLiteral("z_instra_written_question"));
    QVERIFY(!written.isNull());

    showChoices(TZInsTraDrill::ChooseConcert);
    const QColor highlight = notationHighlightColor();
    // A few pixels may come near the highlight colour by chance, so up to 199 are accepted before
    // the click. Afterwards more than 1000 extra are required: with 150 before, at least 1151.
    const int before = pixelsOf(shot(mForm, QStringLiteral("z_instra_choices")), highlight);
    QVERIFY2(before < 200, qPrintable(QString::number(before)));
    clickStaff(2, 0, nnB, 5);
    QCOMPARE(mDrill->answerIndex, 1);
    const int after = pixelsOf(shot(mForm, QStringLiteral("z_instra_choice_chosen")), highlight);
    QVERIFY2(after > before + 1000, qPrintable(QStringLiteral("%1 before, %2 after").arg(before).arg(after)));
}

// An instrument name holding markup characters shows as written in the instructions, in
// the form and in the question record alike.
void TstZInsTraDrillForm::instrumentNameShownLiterally()
{
    setClarinetQuestion(TZInsTraDrill::ChooseWritten);
    // Renames a copy, so the catalogue's shared clarinet, which the other tests look up by number,
    // keeps its name.
    auto renamed = QSharedPointer<TInstrument>::create(*mDrill->instrument);
    renamed->name.setText(QStringLiteral("<b>Clarinet</b> & Co"));
    mDrill->instrument = renamed;
    // With the key hidden the instructions name the instrument alone, without "Bb".
    mDrill->revealKey = false;
    mDrill->optionParts = {mDrill->writtenPart, mDrill->concertPart, mDrill->concertPart};
    mDrill->optionParts[2].shiftOctaves(1);
    mDrill->correctIndex = 0;
    mForm->show();
    mForm->showDrill();
    auto *label = mForm->findChild<QLabel *>(QStringLiteral("instructions"));
    // Parses the label's text as HTML and reads back what a user would see. An unescaped name
    // would lose its tags here and read "Clarinet & Co".
    QTextDocument shown;
    shown.setHtml(label->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("Which of these answers is correctly transposed for <b>Clarinet</b> & Co?"));

    TDrill::Question question;
    QVERIFY(mDrill->fillQuestion(question, nullptr));
    QTextDocument stored;
    stored.setHtml(question.instructions);
    QCOMPARE(stored.toPlainText(), QStringLiteral("Which of these is correctly transposed for <b>Clarinet</b> & Co?"));
}

// The class is declared in a .cpp file, so the moc output has to be included below for Q_OBJECT to
// link.
QTEST_MAIN(TstZInsTraDrillForm)
#include "tst_z_instra_drill_form.moc"
