/*
 * Runs the drill and its form together, from a generated question through mouse clicks to the
 * result page. init builds a new drill and form around the one shared mLevel, and generate then
 * puts instruments into that level, asks for a question and shows it, so a test calls generate
 * before it looks at the score or clicks. What a click did is read back from two sides:
 * answerIndex in the drill and the highlighted measures in the notation. Tests that depend on a
 * particular draw seed TRandom before they generate.
 */
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "notation/symbols/notation_colors.h"
#include "packaged_test_database.h"
#include "topics/z_insran/z_insran_drill.h"
#include "topics/z_insran/z_insran_drill_form.h"
#include "topics/z_insran/z_insran_level.h"
#include "widget/drill/drill_button_box.h"
#include "widget/skin/skinning.h"
#include "z_insran_click.h"
#include "z_insran_fixture.h"

#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

// The instrument ranges drill form offscreen (and on an X server of its own): the four
// range bars, clicks on them choosing a bar and moving its highlight, Submit waiting for a
// click, escaped names shown as written, and the result page after right and wrong answers.

namespace {

// Lets the document parse the markup and hands back what a reader would see. Escaped text such as
// &lt;b&gt; comes out as <b>, while a real <b> tag turns into formatting and leaves no characters.
QString insRanFormPlain(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The bars whose measures are all highlighted, as digits.
QString insRanHighlightedBars(const TNotation &score)
{
    // Bars 0 and 3 highlighted give "03" and none gives an empty string, so comparing with a
    // single digit also proves that no other bar is lit.
    QString bars;
    for (int b = 0; b < score.BarCount(); ++b) {
        // Starting from the part count keeps a score without parts from reporting its bars as
        // highlighted.
        bool all = score.PartCount() > 0;
        for (int p = 0; p < score.PartCount(); ++p) {
            const TNotationMeasure *measure = score.Part(p)->MeasureAt(b);
            // Both the flag and the colour must match in each part, so a bar with only its upper
            // staff lit is left out.
            all = all && measure->highlighted && measure->backgroundColor == notationHighlightColor();
        }
        if (all)
            bars.append(QString::number(b));
    }
    return bars;
}

} // namespace

// The level lives as long as the test object, while the drill and form are replaced around each
// test. Members are destroyed in reverse order, so the form goes before the drill it points to,
// and the drill before the level.
class TstZInsRanDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void barsShown();
    void clicksChooseABar_data();
    void clicksChooseABar();
    void escapedNameShowsAsWritten();
    void resultPage_data();
    void resultPage();

private:
    void generate(const TInstrumentList &instruments);

    TPackagedTestDatabase mDatabases{QStringLiteral("insranform")};
    TZInsRanLevel mLevel;
    std::unique_ptr<TZInsRanDrill> mDrill;
    std::unique_ptr<TZInsRanDrillForm> mForm;
};

void TstZInsRanDrillForm::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them runs
    // without the database or the instrument catalogue.
    QVERIFY(mDatabases.isValid());
    // The program's colours, so that the highlight is the skin's.
    TSkinning::buildColorTable(2);
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // Set once for the whole run. A test that narrows the range types has to put both back for the
    // tests after it.
    mLevel.rangeTypes = {true, true};
}

void TstZInsRanDrillForm::init()
{
    mDrill = std::make_unique<TZInsRanDrill>(nullptr, nullptr);
    // The drill gets the level's address, which is why generate can change mLevel afterwards and
    // still steer the next question.
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZInsRanDrillForm>(mDrill.get(), nullptr);
}

void TstZInsRanDrillForm::cleanup()
{
    // The form was built with a raw pointer to the drill, so it has to go first.
    mForm.reset();
    mDrill.reset();
}

// Takes the instruments the question may be drawn from and leaves the form on screen, ready for
// clicks.
void TstZInsRanDrillForm::generate(const TInstrumentList &instruments)
{
    mLevel.instruments.instruments = instruments;
    // An empty string means a question was made; any other text is the reason it was not, and
    // shows in the failure. The form is filled only after this, since it shows what the drill has
    // just drawn.
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    mForm->show();
    // Mouse events need a window that is really on screen, so clicks wait for the exposure.
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
}

// The question above the four bars: each range's high note on "Top", its low note on
// "Bottom", in choice order; only Submit is offered. The first look is kept as a screenshot.
void TstZInsRanDrillForm::barsShown()
{
    TRandom::seed(21);
    generate(insRanInstruments({7, 15}));
    auto *question = mForm->findChild<QLabel *>(QStringLiteral("question"));
    QVERIFY(question);
    QCOMPARE(question->text(), mDrill->questionText);
    // With RichText fixed, the label always parses its text as markup, so names placed in the
    // question must be escaped.
    QCOMPARE(question->textFormat(), Qt::RichText);
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("contectPitchText"))->text(),
             QStringLiteral("  All notes are written in concert pitch."));
    QCOMPARE(mForm->findChild<QGroupBox *>(QStringLiteral("answerBox"))->title(), QStringLiteral("Answers"));
    auto *buttons = mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QVERIFY(buttons && buttons->button(TDrillButtonBox::Submit));
    // Replay may be missing or merely invisible; either counts as not offered.
    QVERIFY(!buttons->button(TDrillButtonBox::Replay) || !buttons->button(TDrillButtonBox::Replay)->isVisible());

    TNotation *score = mForm->notation();
    QVERIFY(score->width() >= 550 && score->height() >= 350);
    QCOMPARE(score->PartCount(), 2);
    QCOMPARE(score->Part(0)->partName, QStringLiteral("Top"));
    QCOMPARE(score->Part(1)->partName, QStringLiteral("Bottom"));
    QCOMPARE(score->BarCount(), TZInsRanDrill::ChoiceCount);
    QVERIFY(!score->timeSigDraw);
    // The clef is chosen for each note by itself, with middle C (60) already in the treble. A
    // range from 34 to 76 therefore has a treble clef on top and a bass clef below, while one
    // whose high note is 59 has bass clefs in both parts.
    for (int b = 0; b < TZInsRanDrill::ChoiceCount; ++b) {
        const TPitchRange &range = mDrill->choices.at(std::size_t(b));
        QCOMPARE(score->Part(0)->MeasureAt(b)->clefType,
                 int(range.high.midiNote() < 60 ? TClefTypeNS::ctBass : TClefTypeNS::ctTreble));
        QCOMPARE(score->Part(1)->MeasureAt(b)->clefType,
                 int(range.low.midiNote() < 60 ? TClefTypeNS::ctBass : TClefTypeNS::ctTreble));
    }
    // Nothing may be highlighted before the first click.
    QCOMPARE(insRanHighlightedBars(*score), QString());

    // Delivers the layout requests still waiting in the queue, so the picture is taken with the
    // widgets in their final places.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = mForm->grab().toImage();
    QVERIFY(!image.isNull());
    // The grab is checked on each run, but a file is written only when the variable is set. A
    // suffix of "_a" gives z_insran_form_a.png beside the test program.
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("z_insran_form") + suffix
                                                                         + QStringLiteral(".png")));
}

void TstZInsRanDrillForm::clicksChooseABar_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("chosen");

    QTest::newRow("one bar") << QList<int>{1} << 1;
    // A second click on the chosen bar must keep it chosen, not switch it off.
    QTest::newRow("the same bar twice") << QList<int>{2, 2} << 2;
    QTest::newRow("another bar") << QList<int>{0, 3} << 3;
    QTest::newRow("back to the first") << QList<int>{3, 0, 3} << 3;
}

// Each click on a bar makes it the answer and the one highlighted bar; Submit waits for a
// first click.
void TstZInsRanDrillForm::clicksChooseABar()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, chosen);
    TRandom::seed(8);
    generate(insRanInstruments({1, 4, 8}));
    // The returned text is the message that holds Submit back; an empty string lets the answer
    // through. An answerIndex of -1 stands for no choice yet.
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    QCOMPARE(mDrill->answerIndex, -1);
    for (const int bar : std::as_const(clicks)) {
        insRanClickBar(mForm->notation(), bar);
        // Checked after each click and not just at the end, so a highlight left on the earlier bar
        // is caught at the step that left it.
        QCOMPARE(mDrill->answerIndex, bar);
        QCOMPARE(insRanHighlightedBars(*mForm->notation()), QString::number(bar));
    }
    QCOMPARE(mDrill->answerIndex, chosen);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    // A right answer gives an empty string and a wrong one gives the label of the range asked for.
    // Which case a row meets depends on where the seeded draw put the correct bar.
    QCOMPARE(mDrill->isAnswerCorrect(), chosen == mDrill->correctIndex ? QString() : mDrill->rangeLabel);
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    // Only the two-click rows save a picture, ending in chosen_2 and chosen_3. The three-click row
    // also ends on bar 3 and would overwrite the second of these.
    if (!suffix.isEmpty() && clicks.size() == 2) {
        const QImage image = mForm->grab().toImage();
        QVERIFY(!image.isNull());
        image.save(QDir(QCoreApplication::applicationDirPath())
                       .filePath(QStringLiteral("z_insran_form_chosen_%1").arg(clicks.constLast()) + suffix
                                 + QStringLiteral(".png")));
    }

    // The next question starts with no bar chosen or highlighted.
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    QCOMPARE(mDrill->answerIndex, -1);
    QCOMPARE(insRanHighlightedBars(*mForm->notation()), QString());
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
}

// An instrument name holding markup shows as written in the question and on the result
// page.
void TstZInsRanDrillForm::escapedNameShowsAsWritten()
{
    const QString name = QStringLiteral("<b>Sackbut</b> & Co");
    // One range type and one instrument leave a single possible wording, so the expected text
    // below is fixed without a seed.
    mLevel.rangeTypes = {false, true};
    generate({insRanMadeInstrument(905, name, QStringLiteral("C3"), QStringLiteral("G5"), QStringLiteral("A2"),
                                   QStringLiteral("C6"))});
    // Restored before the first check on the texts, so that a failing one cannot leave the
    // narrowed types to later tests.
    mLevel.rangeTypes = {true, true};
    auto *question = mForm->findChild<QLabel *>(QStringLiteral("question"));
    // Without escaping, the tags would be taken as bold type and the text would read "Sackbut &
    // Co".
    QCOMPARE(insRanFormPlain(question->text()),
             QStringLiteral("Select the bar that shows the PROFESSIONAL range of the %1 in C.").arg(name));
    // The bar after the correct one, wrapping from 3 to 0, is always a wrong answer.
    insRanClickBar(mForm->notation(), (mDrill->correctIndex + 1) % TZInsRanDrill::ChoiceCount);
    std::unique_ptr<QWidget> host(new QWidget);
    QWidget *page = mDrill->resultForm(host.get());
    auto *caption = page->findChild<QLabel *>(QStringLiteral("scoreTwoTopCaption"));
    QVERIFY(caption);
    QCOMPARE(insRanFormPlain(caption->text()), QStringLiteral("Correct - PROFESSIONAL range of the %1 in C:").arg(name));
    // A label left on automatic format uses this same test to choose between plain and rich text.
    // If it failed, the reader would see the escape codes themselves.
    QVERIFY(Qt::mightBeRichText(caption->text()));
}

void TstZInsRanDrillForm::resultPage_data()
{
    QTest::addColumn<int>("offset");

    QTest::newRow("right") << 0;
    // An offset of 2 never lands on the correct bar: with four bars and the correct one at 3, (3 +
    // 2) % 4 chooses bar 1.
    QTest::newRow("wrong") << 2;
}

// The correct range as one bar above with its caption; after a wrong answer the chosen one
// below it.
void TstZInsRanDrillForm::resultPage()
{
    QFETCH(int, offset);
    TRandom::seed(30);
    generate(insRanInstruments({2, 10}));
    const int chosen = (mDrill->correctIndex + offset) % TZInsRanDrill::ChoiceCount;
    insRanClickBar(mForm->notation(), chosen);
    QCOMPARE(mDrill->answerIndex, chosen);
    std::unique_ptr<QWidget> host(new QWidget);
    // The cast gives null when the widget is of another type, which the next check reports before
    // the page is used.
    TResultForm *page = qobject_cast<TResultForm *>(mDrill->resultForm(host.get()));
    QVERIFY(page);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoTopCaption"))->text(),
             QStringLiteral("<qt>Correct - %1</qt>").arg(mDrill->rangeLabel));
    const TPitchRange &correct = mDrill->choices.at(std::size_t(mDrill->correctIndex));
    TNotation *top = page->scoreTwoTop();
    QCOMPARE(top->PartCount(), 2);
    QCOMPARE(top->BarCount(), 1);
    TNotation *bottom = page->scoreTwoBottom();
    if (offset == 0) {
        QCOMPARE(bottom->PartCount(), 0);
        // The host is never shown, so isVisible would be false for its children in any case;
        // isHidden tells whether this view itself was hidden.
        QVERIFY(bottom->isHidden());
    } else {
        const TPitchRange &answer = mDrill->choices.at(std::size_t(chosen));
        QCOMPARE(bottom->PartCount(), 2);
        TMidiPlayList low;
        bottom->Part(1)->PlayNotesGet(low, 0);
        // constFirst needs a list with at least one entry, so emptiness is ruled out first.
        QVERIFY(!low.isEmpty());
        QCOMPARE(low.constFirst().pitch().toString(), answer.low.toString());
        TMidiPlayList high;
        bottom->Part(0)->PlayNotesGet(high, 0);
        QCOMPARE(high.constFirst().pitch().toString(), answer.high.toString());
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoBottomCaption"))->text(), QStringLiteral("Your answer"));
    }
    // New lists for the upper view, so the first entry cannot be a note gathered from the lower
    // one.
    TMidiPlayList high;
    top->Part(0)->PlayNotesGet(high, 0);
    QCOMPARE(high.constFirst().pitch().toString(), correct.high.toString());
    TMidiPlayList low;
    top->Part(1)->PlayNotesGet(low, 0);
    QCOMPARE(low.constFirst().pitch().toString(), correct.low.toString());
    // Each range's two staves stand apart as a grand staff's do: four staff spaces at least
    // (ten units each) from the upper one's bottom line to the lower one's top line.
    for (TNotation *view : {top, bottom}) {
        // After a right answer the lower view has no parts, and so no staves to measure.
        if (view->PartCount() < 2)
            continue;
        const TNotationMeasure *upper = view->Part(0)->MeasureAt(0);
        const TNotationMeasure *lower = view->Part(1)->MeasureAt(0);
        QVERIFY(upper && lower);
        // Y grows downwards, so the gap is the lower staff's top less the upper one's bottom: 100
        // and 140 give 40 and pass, 100 and 139 fail.
        QVERIFY2(lower->StaffTopY() - upper->StaffBottomY() >= 40,
                 qPrintable(QStringLiteral("the upper staff ends at %1, the lower begins at %2")
                                .arg(upper->StaffBottomY())
                                .arg(lower->StaffTopY())));
    }
}

QTEST_MAIN(TstZInsRanDrillForm)
#include "tst_z_insran_drill_form.moc"
