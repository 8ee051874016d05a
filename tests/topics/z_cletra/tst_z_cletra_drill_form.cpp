#include "core/drill_settings.h"
#include "forms/results/result_form.h"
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
#include "topics/z_cletra/z_cletra_drill.h"
#include "topics/z_cletra/z_cletra_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "z_cletra_drill_fixture.h"
#include "../../notation/notation_wrong_marks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace TNoteNameNS;
using Bit = TNotePaletteFlags::Bit;

namespace {

TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// The staff place of the clef's middle line.
void middleLine(int clef, int &noteName, int &octave)
{
    switch (clef) {
    case TClefTypeNS::ctBass:
        noteName = nnD, octave = 4;
        break;
    case TClefTypeNS::ctAlto:
        noteName = nnC, octave = 5;
        break;
    case TClefTypeNS::ctTenor:
        noteName = nnA, octave = 4;
        break;
    default:
        noteName = nnB, octave = 5;
        break;
    }
}

// G5 F#5 E5 D5 in quarters: one bar.
TMidiPlayList melodyBar()
{
    TMidiPlayList list;
    list.addNote(nnG, 5, 4);
    list.addNote(nnFsh, 5, 4);
    list.addNote(nnE, 5, 4);
    list.addNote(nnD, 5, 4);
    return list;
}

// The form as drawn; on an X server, with KD_SCREENSHOT_SUFFIX set, also saved beside the
// test program for review.
QImage shot(QWidget *window, const QString &name)
{
    // As the student sees it: after the layouts that showing the question asked for.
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
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 8 && std::abs(pixel.green() - colour.green()) < 8
                && std::abs(pixel.blue() - colour.blue()) < 8)
                ++count;
        }
    }
    return count;
}

TMidiPlayList shiftedCopy(const TMidiPlayList &list, int octaves)
{
    TMidiPlayList moved = list;
    moved.shiftOctaves(octaves);
    return moved;
}

} // namespace

class TstZCleTraDrillForm : public QObject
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
    void wrongNotesAloneMarked_data();
    void wrongNotesAloneMarked();
    void clearAnswer();
    void chosenByClick();
    void drawnQuestions();

private:
    void showWritten(int from, int to, bool keyShown);
    // Each step a note name and octave clicked onto the next rest of the answer staff, or
    // "sharp" or "flat" from the palette for the note clicked next.
    void enterSteps(const QStringList &steps);
    void showChoices();
    // A click on the staff of the part at the event's column, at the staff place.
    void clickStaff(int part, int event, int noteName, int octave);
    TNotation *notation() const { return mForm->findChild<TNotation *>(QStringLiteral("notation")); }
    TfrmNotePalette *palette() const { return mForm->findChild<TfrmNotePalette *>(QStringLiteral("notePalette")); }
    QPushButton *clearButton() const
    {
        return mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::ClearAnswer);
    }

    TZCleTraDrill *mDrill = nullptr;
    TZCleTraDrillForm *mForm = nullptr;
};

void TstZCleTraDrillForm::initTestCase()
{
    setSimulatedDpi(96);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
}

void TstZCleTraDrillForm::init()
{
    mDrill = new TZCleTraDrill(nullptr, nullptr);
    mForm = new TZCleTraDrillForm(mDrill, nullptr);
}

void TstZCleTraDrillForm::cleanup()
{
    delete mForm;
    delete mDrill;
}

void TstZCleTraDrillForm::showWritten(int from, int to, bool keyShown)
{
    mDrill->resetQuestion();
    mDrill->questionType = TZCleTraDrill::NotateType;
    mDrill->questionClef = from;
    mDrill->targetClef = to;
    mDrill->key = TKey(TTonalityNS::tonMajor, 1, true);
    mDrill->showKeySignature = keyShown;
    mDrill->melody = melodyBar();
    mDrill->answer = mDrill->melody;
    mDrill->octaveShift = 0;
    mDrill->prepareNotateQuestion();
    mForm->show();
    mForm->showDrill();
}

void TstZCleTraDrillForm::showChoices()
{
    mDrill->resetQuestion();
    mDrill->questionType = TZCleTraDrill::ChoiceType;
    mDrill->questionClef = TClefTypeNS::ctTreble;
    mDrill->targetClef = TClefTypeNS::ctAlto;
    mDrill->transposition = 0;
    mDrill->octaveCorrect = true;
    mDrill->melody = melodyBar();
    mDrill->answer = mDrill->melody;
    mDrill->correctChoice = 1;
    mDrill->choices = {shiftedCopy(mDrill->melody, -1), mDrill->melody, quarters({62, 64, 65, 67})};
    mDrill->questionText = QStringLiteral("Which melody is correctly transposed from Treble to Alto clef?");
    mForm->show();
    mForm->showDrill();
}

void TstZCleTraDrillForm::clickStaff(int part, int event, int noteName, int octave)
{
    TNotation *score = notation();
    QVERIFY(score && score->isVisible());
    const TNotationBar *bar = score->BarAt(0);
    const TNotationMeasure *measure = bar->Measure(part);
    QVERIFY(measure && measure->VoiceCount() > 0 && measure->VoiceAt(0)->Count() > event);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(measure->VoiceAt(0)->Event(event)->offset, index);
    QVERIFY(column);
    const QPoint units(bar->System()->x + bar->x + column->x,
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteName, octave, false, TClefType(score->Part(part)->clefType), 0));
    const QPoint pixels(score->UnitsToPixels(units.x()), score->UnitsToPixels(units.y()));
    QWidget *inner = score->InnerWidget();
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

void TstZCleTraDrillForm::writtenQuestion_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("keyShown");
    QTest::newRow("treble to alto, key shown") << int(TClefTypeNS::ctTreble) << int(TClefTypeNS::ctAlto) << true;
    QTest::newRow("tenor to bass, key hidden") << int(TClefTypeNS::ctTenor) << int(TClefTypeNS::ctBass) << false;
}

// The question staff above, the answer staff in the target clef with a rest for every note
// below it, the palette with its accidentals alone, and the answer counts as begun.
void TstZCleTraDrillForm::writtenQuestion()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, keyShown);
    showWritten(from, to, keyShown);
    TNotation *score = notation();
    QCOMPARE(score->PartCount(), 2);
    QCOMPARE(score->Part(0)->clefType, from);
    QCOMPARE(score->Part(1)->clefType, to);
    QVERIFY(!score->Part(0)->editable);
    QVERIFY(score->Part(1)->editable);
    QCOMPARE(numbersOf(notesOf(*score->Part(0))), numbersOf(melodyBar()));
    QCOMPARE(numbersOf(notesOf(*score->Part(1))), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(spelled(notesOf(*score->Part(1))), QStringLiteral("r/4.0 r/4.0 r/4.0 r/4.0"));
    for (int p = 0; p < 2; ++p)
        QCOMPARE(score->Part(p)->KeySigGet().accidentals, keyShown ? 1 : 0);
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::EditingNotes));
    QVERIFY(score->EditOption(TNotationEditOptionNS::AllowDelete));

    QVERIFY(palette()->isVisible());
    for (const quint64 bit : {Bit::Natural, Bit::Sharp, Bit::Flat, Bit::DoubleSharp, Bit::DoubleFlat})
        QVERIFY(palette()->button(bit) && palette()->button(bit)->isVisible());
    for (const quint64 bit : {Bit::Rest, Bit::Dot1, Bit::Note4, Bit::Note8, Bit::Tie, Bit::Voice1}) {
        QToolButton *button = palette()->button(bit);
        QVERIFY(!button || !button->isVisible());
    }
    QVERIFY(clearButton() && clearButton()->isVisible());
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("<b>%1</b> The notes should be at the same pitch.")
                 .arg(QStringLiteral("Transpose this melody onto the %1 clef.").arg(TZCleTraDrill::clefName(to))));
    QCOMPARE(mForm->isAnswerComplete(), QString());
}

void TstZCleTraDrillForm::enteredByMouseAndPalette_data()
{
    // A note name and octave clicked, or "sharp" or "flat" from the palette for the note
    // clicked next.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("the melody, sharp from the palette")
        << QStringList{QStringLiteral("G5"), QStringLiteral("sharp"), QStringLiteral("F5"), QStringLiteral("E5"),
                       QStringLiteral("D5")}
        << QString();
    QTest::newRow("G flat for F sharp")
        << QStringList{QStringLiteral("G5"), QStringLiteral("flat"), QStringLiteral("G5"), QStringLiteral("E5"),
                       QStringLiteral("D5")}
        << QStringLiteral("Incorrect.");
    QTest::newRow("the sharp forgotten")
        << QStringList{QStringLiteral("G5"), QStringLiteral("F5"), QStringLiteral("E5"), QStringLiteral("D5")}
        << QStringLiteral("Incorrect.");
    QTest::newRow("an octave low")
        << QStringList{QStringLiteral("G4"), QStringLiteral("sharp"), QStringLiteral("F5"), QStringLiteral("E5"),
                       QStringLiteral("D5")}
        << QStringLiteral("Incorrect.");
}

void TstZCleTraDrillForm::enterSteps(const QStringList &steps)
{
    const QMap<QChar, int> letters{{u'C', nnC}, {u'D', nnD}, {u'E', nnE}, {u'F', nnF}, {u'G', nnG}, {u'A', nnA}, {u'B', nnB}};
    int event = 0;
    for (const QString &step : steps) {
        if (step == u"sharp" || step == u"flat") {
            QToolButton *button = palette()->button(step == u"sharp" ? Bit::Sharp : Bit::Flat);
            QVERIFY(button && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            continue;
        }
        clickStaff(1, event++, letters.value(step.at(0)), step.mid(1).toInt());
        if (QTest::currentTestFailed())
            return;
    }
}

// Notes clicked onto the rests of the answer staff, accidentals taken from the palette,
// go back into the drill, which judges them by spelling and octave.
void TstZCleTraDrillForm::enteredByMouseAndPalette()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, verdict);
    showWritten(TClefTypeNS::ctTreble, TClefTypeNS::ctAlto, false);
    enterSteps(steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(notesOf(mDrill->enteredAnswer).size(), qsizetype(4));
    QCOMPARE(mDrill->isAnswerCorrect(), verdict);
    QCOMPARE(mDrill->complexExpected, 4);
    QCOMPARE(mDrill->complexIncorrect, verdict.isEmpty() ? 0 : 1);
}

void TstZCleTraDrillForm::wrongNotesAloneMarked_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("wrong");

    QTest::newRow("all right")
        << QStringList{QStringLiteral("G5"), QStringLiteral("sharp"), QStringLiteral("F5"), QStringLiteral("E5"),
                       QStringLiteral("D5")}
        << QList<int>();
    QTest::newRow("the third note wrong")
        << QStringList{QStringLiteral("G5"), QStringLiteral("sharp"), QStringLiteral("F5"), QStringLiteral("D5"),
                       QStringLiteral("D5")}
        << QList<int>{2};
    QTest::newRow("all wrong")
        << QStringList{QStringLiteral("A5"), QStringLiteral("G5"), QStringLiteral("F5"), QStringLiteral("E5")}
        << QList<int>{0, 1, 2, 3};
}

// Notes written by the mouse as a student writes them, the pointer going from note to note:
// only the note under the pointer is highlighted, by the prompt, as the note a click there
// acts on; handed in from there (as a key would), the result page's "Your answer" draws
// the wrong notes alone in the colour of a wrong note.
void TstZCleTraDrillForm::wrongNotesAloneMarked()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, wrong);
    showWritten(TClefTypeNS::ctTreble, TClefTypeNS::ctAlto, false);
    enterSteps(steps);
    if (QTest::currentTestFailed())
        return;
    const TNotationPart &staff = *notation()->Part(1);
    const int last = int(notesOf(staff).size()) - 1;
    QCOMPARE(eventsDrawnAsWrong(staff), QList<int>{last});

    QPushButton *submit =
        mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    QVERIFY(submit && submit->isVisible());
    QSignalSpy ended(mForm, &TDrillForm::questionEnded);
    QTest::mouseClick(submit, Qt::LeftButton);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(eventsDrawnAsWrong(staff), QList<int>());
    mDrill->checkAnswer();
    QCOMPARE(mDrill->correct, wrong.isEmpty());
    QCOMPARE(mDrill->complexIncorrect, int(wrong.size()));
    QWidget host;
    auto *page = qobject_cast<TResultForm *>(mDrill->createResultForm(&host));
    QVERIFY(page && page->isPageOneScore());
    const TNotation &view = *page->scoreOne();
    const TNotationPart &yours = *view.Part(view.PartCount() - 1);
    QCOMPARE(yours.partName, QStringLiteral("Your answer"));
    QCOMPARE(eventsDrawnAsWrong(yours), wrong);
    // The question and the correct answer carry no such mark.
    for (int p = 0; p + 1 < view.PartCount(); ++p)
        QCOMPARE(eventsDrawnAsWrong(*view.Part(p)), QList<int>());
}

// "Clear My Answer" empties the answer staff, which then counts as not entered.
void TstZCleTraDrillForm::clearAnswer()
{
    showWritten(TClefTypeNS::ctBass, TClefTypeNS::ctTenor, true);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    const TNotationPart *answerStaff = notation()->Part(1);
    for (int m = 0; m < answerStaff->MeasureCount(); ++m) {
        const TNotationMeasure *measure = answerStaff->MeasureAt(m);
        QVERIFY(measure->VoiceCount() == 0 || measure->VoiceAt(0)->Count() == 0);
    }
    QCOMPARE(numbersOf(notesOf(*notation()->Part(0))), numbersOf(melodyBar()));
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not entered an answer!"));
}

// Clicking an answer staff chooses it and highlights it; the question staff and the staff
// already chosen change nothing.
void TstZCleTraDrillForm::chosenByClick()
{
    showChoices();
    TNotation *score = notation();
    QCOMPARE(score->PartCount(), 4);
    QCOMPARE(score->Part(0)->partName, QStringLiteral("Question"));
    for (int p = 1; p < 4; ++p) {
        QCOMPARE(score->Part(p)->partName, QStringLiteral("Answer %1").arg(p));
        QCOMPARE(score->Part(p)->clefType, int(TClefTypeNS::ctAlto));
        QCOMPARE(numbersOf(notesOf(*score->Part(p))), numbersOf(mDrill->choices[std::size_t(p - 1)]));
    }
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::Nothing));
    QVERIFY(!palette()->isVisible());
    QVERIFY(!clearButton() || !clearButton()->isVisible());
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));

    const auto highlighted = [score]() {
        QList<int> parts;
        for (int p = 0; p < score->PartCount(); ++p) {
            if (score->Part(p)->backgroundColor == notationHighlightColor())
                parts.append(p);
        }
        return parts;
    };
    int name = 0;
    int octave = 0;
    middleLine(TClefTypeNS::ctTreble, name, octave);
    clickStaff(0, 1, name, octave);
    QCOMPARE(mDrill->chosenChoice, -1);
    QCOMPARE(highlighted(), QList<int>());

    middleLine(TClefTypeNS::ctAlto, name, octave);
    clickStaff(3, 2, name, octave);
    QCOMPARE(mDrill->chosenChoice, 2);
    QCOMPARE(highlighted(), QList<int>{3});
    clickStaff(2, 0, name, octave);
    QCOMPARE(mDrill->chosenChoice, 1);
    QCOMPARE(highlighted(), QList<int>{2});
    clickStaff(2, 3, name, octave);
    QCOMPARE(mDrill->chosenChoice, 1);
    QCOMPARE(highlighted(), QList<int>{2});
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

// The written question draws both staffs, with rests on the answer staff; a chosen answer
// staff is drawn on the highlight colour, which no staff has before the click.
void TstZCleTraDrillForm::drawnQuestions()
{
    showWritten(TClefTypeNS::ctTreble, TClefTypeNS::ctAlto, true);
    const QImage written = shot(mForm, QStringLiteral("z_cletra_written_question"));
    QVERIFY(!written.isNull());
    QVERIFY(pixelsOf(written, notationHighlightColor()) < 200);

    showChoices();
    const QColor highlight = notationHighlightColor();
    // A few pixels of the colour are elsewhere on the form (edges of buttons, say).
    const int before = pixelsOf(shot(mForm, QStringLiteral("z_cletra_choices")), highlight);
    QVERIFY2(before < 200, qPrintable(QString::number(before)));
    int name = 0;
    int octave = 0;
    middleLine(TClefTypeNS::ctAlto, name, octave);
    clickStaff(2, 0, name, octave);
    QCOMPARE(mDrill->chosenChoice, 1);
    const QImage chosen = shot(mForm, QStringLiteral("z_cletra_choice_chosen"));
    const int after = pixelsOf(chosen, highlight);
    QVERIFY2(after > before + 1000, qPrintable(QStringLiteral("%1 before, %2 after").arg(before).arg(after)));
}

QTEST_MAIN(TstZCleTraDrillForm)
#include "tst_z_cletra_drill_form.moc"
