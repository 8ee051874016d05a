/*
 * Drives the beaming form with the mouse as a student would and checks what the drill makes of it.
 * init builds a fresh level, drill, window and form for each run of a test; seeds are tried until
 * a suitable rhythm comes up, and showQuestion puts it on the staff at a fixed size. Free helpers
 * turn beams into clicks by reading stem positions from the layout, and read the joins back.
 * scrapeDrill has to run between the last click and isAnswerCorrect, since the drill judges its
 * own userPart and not the staff.
 */
#include "content/drill_options.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_time_signatures.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_bea/z_bea_assessor.h"
#include "topics/z_bea/z_bea_drill.h"
#include "topics/z_bea/z_bea_drill_form.h"
#include "topics/z_bea/z_bea_level.h"
#include "widget/drill/drill_button_box.h"
#include "widget/skin/skinning.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

// The beaming form on the packaged metres and drill options: beams drawn by clicks between
// the stems in the beam-entry mode, judged by the drill; Clear Beams and Retry; the result
// page with the closest beaming, the answer and the alternatives. On an X server the
// pictures are saved beside the test program for review.

namespace {

constexpr int SuppliedOptions = 47;
constexpr int FullBeam = TNotationBeamStyleNS::BeamFull;

QImage shot(QWidget *window, const QString &name)
{
    const QImage image = window->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// Counts pixels with a qGray value under 110 of 255: black counts, a mid grey of 128 does not. It
// tells a drawn page from a blank one.
int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 110)
                ++dark;
        }
    }
    return dark;
}

// Adds up the offsets of the system, the bar and the measure, giving the measure's place in
// notation units. Callers add the offsets of division, event and stem to it and only then convert
// to pixels.
QPoint measureOrigin(const TNotation &notation, int bar)
{
    const TNotationBar *b = notation.BarAt(bar);
    const TNotationMeasure *measure = b->Measure(0);
    return QPoint(b->System()->x + b->x + measure->x, b->System()->y + b->y + measure->y);
}

// The pointer moves over the widget: sent to it directly, whichever window lies on top.
void hoverAt(QWidget *widget, const QPoint &pixels)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pixels), widget->mapToGlobal(QPointF(pixels)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and not through the event queue, so the caller can read the
    // notation's prompt as soon as this returns.
    QApplication::sendEvent(widget, &move);
}

// Clicks between the stems of two neighbouring notes of a bar, just inside the first beam:
// the pointer goes where the entry prompt offers to join those two notes.
void clickBetween(TNotation &notation, int bar, int left)
{
    const TNotationVoice *voice = notation.BarAt(bar)->Measure(0)->VoiceAt(0);
    const TNotationEvent *first = voice->Event(left);
    const TNotationEvent *second = voice->Event(left + 1);
    QWidget *inner = notation.InnerWidget();
    QPoint pixels;
    for (int step = 0; step < 25; ++step) {
        // Tries the midpoint and then places further out on both sides: integer division gives 0,
        // 1, -1, 2, -2 and so on up to 12 and -12 units in the 25 steps.
        const int dx = (step % 2 ? 1 : -1) * (step + 1) / 2;
        const QPoint origin = measureOrigin(notation, bar);
        const auto stemEnd = [&](const TNotationEvent *e) {
            return origin + QPoint(e->division->x + e->x + e->stemEnd.x, e->division->y + e->y + e->stemEnd.y);
        };
        const QPoint a = stemEnd(first);
        const QPoint b = stemEnd(second);
        const QPoint units((a.x() + b.x()) / 2 + dx, a.y() + 2);
        pixels = QPoint(notation.UnitsToPixels(units.x()), notation.UnitsToPixels(units.y()));
        hoverAt(inner, pixels);
        // The prompt tells which two notes a click would join, so the search ends as soon as it
        // names this pair. If no place does, the click goes to the last one tried.
        if (notation.prompt->VoiceEvent(0) == first && notation.prompt->VoiceEvent(1) == second)
            break;
    }
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

// Draws by clicks every first-level beam of the part.
int drawBeamsOf(TNotation &notation, const TNotationPart &part)
{
    int clicks = 0;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationVoice *voice = part.MeasureAt(m)->VoiceAt(0);
        for (int i = 0; i + 1 < voice->Count(); ++i) {
            if (voice->Event(i)->beams[1][0].style == FullBeam) {
                clickBetween(notation, m, i);
                ++clicks;
            }
        }
    }
    return clicks;
}

// The joins of each bar, "1" a note beamed to the next at the first level: "110 0110".
QString joins(const TNotationPart &part)
{
    QStringList bars;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationVoice *voice = part.MeasureAt(m)->VoiceAt(0);
        QString bar;
        for (int i = 0; i + 1 < voice->Count(); ++i)
            bar += voice->Event(i)->beams[1][0].style == FullBeam ? QLatin1Char('1') : QLatin1Char('0');
        bars << bar;
    }
    return bars.join(u' ');
}

// Where each note of the staff stands on screen, bar by bar: the pixel column of its stem
// and the height of its staff.
QList<QPoint> notePlaces(const TNotation &notation)
{
    QList<QPoint> places;
    const TNotationPart *part = notation.Part(0);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        const TNotationVoice *voice = notation.BarAt(m)->Measure(0)->VoiceAt(0);
        const QPoint origin = measureOrigin(notation, m);
        for (int i = 0; i < voice->Count(); ++i) {
            const TNotationEvent *e = voice->Event(i);
            places << QPoint(notation.UnitsToPixels(origin.x() + e->division->x + e->x + e->stemEnd.x),
                             notation.UnitsToPixels(origin.y()));
        }
    }
    return places;
}

bool anyBeam(const TNotation &notation)
{
    const TNotationPart *part = notation.Part(0);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        const TNotationVoice *voice = part->MeasureAt(m)->VoiceAt(0);
        for (int i = 0; i < voice->Count(); ++i) {
            if (voice->Event(i)->beams[1][0].style == FullBeam)
                return true;
        }
    }
    return false;
}

} // namespace

class TstZBeaDrillForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formShowsTheQuestion();
    void drawnBeams_data();
    void drawnBeams();
    void clearAndRetry();
    void resultPage_data();
    void resultPage();
    void pairsClickedDownTheStems_data();
    void pairsClickedDownTheStems();
    void beamsLeaveTheNotesInPlace_data();
    void beamsLeaveTheNotesInPlace();

private:
    // The first seeded question with at least the given number of accepted beamings.
    bool question(int timeSig, int beamings);
    // The generated question filled and shown on the form, 900 pixels wide.
    bool showQuestion(TZBeaAssessor &assessor);

    TPackagedTimeSignatures mSupplied;
    TDrillOptions mOptions;
    // The drill is given a pointer to this level and the form one to the drill, so the level is
    // declared first and destroyed last.
    std::unique_ptr<TZBeaLevel> mLevel;
    std::unique_ptr<TZBeaDrill> mDrill;
    std::unique_ptr<QWidget> mWindow;
    TZBeaDrillForm *mForm = nullptr;
};

void TstZBeaDrillForm::initTestCase()
{
    TSkinning::buildColorTable(2);
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
    QVERIFY2(mOptions.readOptions(result, mSupplied.connection(), SuppliedOptions), qPrintable(result.fullMessage()));
    // 4/4 (code 8) and 6/8 (code 20) get all of their groupings, so that questions with several
    // accepted beamings can be found; 3/4 (code 7) keeps what the supplied options enable. The old
    // entries go first, as insert would add to them.
    for (const int timeSig : {8, 20}) {
        mOptions.groupings.remove(timeSig);
        for (const TTimeSigGrouping &grouping : TTimeSigData::timeSig(timeSig).groupings)
            mOptions.groupings.insert(timeSig, grouping.groupingNum);
    }
}

void TstZBeaDrillForm::init()
{
    mLevel = std::make_unique<TZBeaLevel>();
    mDrill = std::make_unique<TZBeaDrill>(nullptr, nullptr);
    mDrill->options = mOptions;
    mWindow = std::make_unique<QWidget>();
    mWindow->resize(1000, 700);
    mForm = new TZBeaDrillForm(mDrill.get(), mWindow.get());
    mForm->setWindowFlags(Qt::Widget);
    mWindow->show();
}

// Taken down from the user to the used: the window deletes its child, the form, which was built on
// the drill, and the drill was given the level's address. In another order a form or drill could
// be left with a dangling pointer.
void TstZBeaDrillForm::cleanup()
{
    mWindow.reset();
    mForm = nullptr;
    mDrill.reset();
    mLevel.reset();
}

// Adds a record to the level, so a test calls it once. False means that generation failed, that no
// seed up to 200 gave enough beamings, or that the question could not be filled; the caller checks
// it before using the form.
bool TstZBeaDrillForm::question(int timeSig, int beamings)
{
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = timeSig;
    record->notes = {TDuration(4), TDuration(8)};
    mLevel->rhythm.timeSigs.append(record);
    mDrill->setSingleLevel(mLevel.get(), {});
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        if (!mDrill->generateQuestion().isEmpty())
            return false;
        if (mDrill->answerParts.Count() < beamings)
            continue;
        TZBeaAssessor assessor;
        return showQuestion(assessor);
    }
    return false;
}

bool TstZBeaDrillForm::showQuestion(TZBeaAssessor &assessor)
{
    TDrill::Question shown;
    if (!mDrill->fillQuestion(shown, &assessor))
        return false;
    mForm->showDrill();
    // A fixed size followed by a new layout, so that the stem positions do not depend on the
    // window and are current when the first click is aimed.
    mForm->notation()->resize(900, 300);
    mForm->notation()->Relayout();
    return true;
}

// The rhythm comes without beams in the beam-entry mode, with the form's texts, and the
// first showing sizes the form from its window.
void TstZBeaDrillForm::formShowsTheQuestion()
{
    // The hint becomes valid only once the form has been shown with a question, so this has to be
    // read before question() does that.
    QVERIFY(!mForm->storedSizeHint().isValid());
    QVERIFY(question(8, 1));
    TNotation *notation = mForm->notation();
    QCOMPARE(mForm->objectName(), QStringLiteral("TZBeaDrillForm"));
    QCOMPARE(notation->PartCount(), 1);
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::EditingBeamingHard));
    QCOMPARE(notation->defaultMeter, 8);
    QVERIFY(!anyBeam(*notation));
    QCOMPARE(notation->Part(0)->MeasureCount(), mDrill->numBars);
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), QStringLiteral("Enter the beams."));
    auto *buttons = mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QVERIFY(buttons);
    QCOMPARE(buttons->button(TDrillButtonBox::ClearAnswer)->text(), QStringLiteral("&Clear Beams"));
    QVERIFY(buttons->button(TDrillButtonBox::Submit));
    QVERIFY(mForm->storedSizeHint().isValid());
    QCOMPARE(mForm->storedSizeHint().width(), 800);
}

void TstZBeaDrillForm::drawnBeams_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("drawn"); // the accepted beaming drawn; -1 the first with one beam left out
    QTest::addColumn<bool>("correct");

    QTest::newRow("4/4 first beaming") << 8 << 0 << true;
    QTest::newRow("4/4 second beaming") << 8 << 1 << true;
    QTest::newRow("4/4 a beam left out") << 8 << -1 << false;
    QTest::newRow("3/4 beaming") << 7 << 0 << true;
    QTest::newRow("6/8 beaming") << 20 << 0 << true;
}

// Beams clicked in on the staff reach the drill, which judges them against the accepted
// beamings: the one drawn is the one matched.
void TstZBeaDrillForm::drawnBeams()
{
    QFETCH(int, timeSig);
    QFETCH(int, drawn);
    QFETCH(bool, correct);
    QVERIFY(question(timeSig, drawn + 1 > 1 ? drawn + 1 : 1));
    const int index = drawn < 0 ? 0 : drawn;
    TNotation *notation = mForm->notation();
    const int clicks = drawBeamsOf(*notation, *mDrill->answerParts.Part(index));
    QVERIFY(clicks > 0);
    // For -1 the whole first beaming has been clicked in already; a second click on the first
    // joined pair of bar 0 takes that join out again. The lambda finds the left note of that pair.
    if (drawn < 0)
        clickBetween(*notation, 0, [&] {
            const TNotationVoice *voice = mDrill->answerParts.Part(0)->MeasureAt(0)->VoiceAt(0);
            for (int i = 0; i + 1 < voice->Count(); ++i) {
                if (voice->Event(i)->beams[1][0].style == FullBeam)
                    return i;
            }
            return 0;
        }());
    QVERIFY(anyBeam(*notation) || drawn < 0);
    if (drawn >= 0)
        QCOMPARE(joins(*notation->Part(0)), joins(*mDrill->answerParts.Part(index)));
    mForm->scrapeDrill();
    QVERIFY(!mDrill->userPart.editable);
    QCOMPARE(mDrill->isAnswerCorrect(), correct ? QString() : QStringLiteral("Incorrect."));
    if (correct)
        QCOMPARE(mDrill->matchedAnswer, index);
    QCOMPARE(mDrill->complexIncorrect == 0, correct);
}

// Clear Beams takes every drawn beam away; Retry keeps them.
void TstZBeaDrillForm::clearAndRetry()
{
    QVERIFY(question(8, 1));
    TNotation *notation = mForm->notation();
    QVERIFY(drawBeamsOf(*notation, *mDrill->answerParts.Part(0)) > 0);
    QVERIFY(anyBeam(*notation));
    mForm->retry();
    QVERIFY(anyBeam(*notation));
    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), QString());

    auto *buttons = mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QTest::mouseClick(buttons->button(TDrillButtonBox::ClearAnswer), Qt::LeftButton);
    QVERIFY(!anyBeam(*notation));
    // Scraped once more, because userPart still holds the beams taken before the clearing.
    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Incorrect."));
}

void TstZBeaDrillForm::resultPage_data()
{
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QStringList>("upper");
    QTest::addColumn<bool>("alternatives");

    QTest::newRow("right") << true << QStringList{"Correct answer"} << false;
    QTest::newRow("wrong") << false << QStringList{"Correct answer", "Your answer"} << true;
}

// The result page shows the matched beaming, the answer under it when it was wrong, and
// then the other accepted beamings numbered from 2.
void TstZBeaDrillForm::resultPage()
{
    QFETCH(bool, correct);
    QFETCH(QStringList, upper);
    QFETCH(bool, alternatives);
    // Two beamings are asked for so that the right answer can be the second, index 1, and cannot
    // be mistaken for a match that fell back to the first. The wrong answer then has at least one
    // alternative to list.
    QVERIFY(question(8, 2));
    if (correct)
        drawBeamsOf(*mForm->notation(), *mDrill->answerParts.Part(1));
    mForm->scrapeDrill();
    mDrill->correct = mDrill->isAnswerCorrect().isEmpty();
    QCOMPARE(mDrill->correct, correct);

    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(&parent));
    QVERIFY(page);
    page->resize(1000, 800);
    page->show();
    TNotation *top = page->scoreTwoTop();
    QStringList names;
    for (int i = 0; i < top->PartCount(); ++i) {
        names << top->Part(i)->partName;
        QCOMPARE(top->Part(i)->partNameFont, int(TNotationFontRoleNS::FontPartLabel));
    }
    QCOMPARE(names, upper);
    TNotation *bottom = page->scoreTwoBottom();
    QCOMPARE(bottom->isVisible(), alternatives);
    if (alternatives) {
        QStringList others;
        for (int i = 0; i < bottom->PartCount(); ++i)
            others << bottom->Part(i)->partName;
        QStringList expected;
        // An answer without beams is matched to the first beaming, which is shown above, so the
        // others start at 2: three accepted beamings give "Answer 2" and "Answer 3".
        for (int i = 2; i <= mDrill->answerParts.Count(); ++i)
            expected << QStringLiteral("Answer %1").arg(i);
        QCOMPARE(others, expected);
    } else {
        QCOMPARE(mDrill->matchedAnswer, 1);
    }
    QVERIFY(darkPixels(shot(page, QStringLiteral("beaming_result_") + QString::fromLatin1(QTest::currentDataTag())))
            > 500);
    page->hide();
}

void TstZBeaDrillForm::beamsLeaveTheNotesInPlace_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<bool>("sixteenths"); // the level has sixteenths besides quarters and eighths
    QTest::addColumn<QString>("drawn"); // "first", "middle" or "bar end" pair, or a "sixteenth group"

    QTest::newRow("first pair") << 8 << false << QStringLiteral("first");
    QTest::newRow("middle pair") << 8 << false << QStringLiteral("middle");
    QTest::newRow("a pair ending the first bar") << 20 << false << QStringLiteral("bar end");
    QTest::newRow("a sixteenth group") << 8 << true << QStringLiteral("sixteenth group");
}

// Each click that draws a beam leaves every note of the staff where it stood, so the next
// click lands between the stems the student saw.
void TstZBeaDrillForm::beamsLeaveTheNotesInPlace()
{
    QFETCH(int, timeSig);
    QFETCH(bool, sixteenths);
    QFETCH(QString, drawn);
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = timeSig;
    record->notes = {TDuration(4), TDuration(8)};
    if (sixteenths)
        record->notes.append(TDuration(16));
    record->numberBar = 2;
    record->numberBarMax = 2;
    mLevel->rhythm.timeSigs.append(record);
    mDrill->setSingleLevel(mLevel.get(), {});
    // The first-level joins (bar, left note) of the first accepted beaming to click.
    QList<QPoint> clicks;
    // Looks for a question whose first accepted beaming has the joins the row asks for. An empty
    // clicks list after a question means that it did not fit and keeps the loop going; running out
    // of seeds fails the check after it.
    for (unsigned seed = 1; seed <= 2000 && clicks.isEmpty(); ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QList<QPoint> joins;
        QList<QPoint> group;
        const TNotationPart *part = mDrill->answerParts.Part(0);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            const TNotationVoice *voice = part->MeasureAt(m)->VoiceAt(0);
            for (int i = 0; i + 1 < voice->Count(); ++i) {
                if (voice->Event(i)->beams[1][0].style != FullBeam)
                    continue;
                joins.append(QPoint(m, i));
                if (i == 0 || voice->Event(i - 1)->beams[1][0].style != FullBeam)
                    group.clear();
                group.append(QPoint(m, i));
                // Four sixteenths, with notes before them.
                if (drawn == QLatin1String("sixteenth group") && clicks.isEmpty() && group.size() == 3
                    && joins.size() > 3 && voice->Event(i + 1)->duration == 16
                    && voice->Event(i - 2)->duration == 16)
                    clicks = group;
            }
            // The left note of the bar's last pair; in a bar of one note this is -1, which the
            // condition below rejects before it is used as an index.
            const int last = voice->Count() - 2;
            if (drawn == QLatin1String("bar end") && m == 0 && last >= 0
                && voice->Event(last)->beams[1][0].style == FullBeam)
                clicks = {QPoint(0, last)};
        }
        // Fewer than three joins rejects the question even if the scan above found something. For
        // the rows with a first or middle pair, three joins give index 0 as the first and 1 as the
        // middle.
        if (joins.size() < 3)
            clicks.clear();
        else if (drawn == QLatin1String("first"))
            clicks = {joins.constFirst()};
        else if (drawn == QLatin1String("middle"))
            clicks = {joins.at(joins.size() / 2)};
    }
    QVERIFY(!clicks.isEmpty());

    TZBeaAssessor assessor;
    QVERIFY(showQuestion(assessor));
    TNotation *notation = mForm->notation();
    const QList<QPoint> before = notePlaces(*notation);
    for (const QPoint &join : clicks) {
        clickBetween(*notation, join.x(), join.y());
        // Without this the places could stay equal merely because the click had missed.
        QCOMPARE(notation->BarAt(join.x())->Measure(0)->VoiceAt(0)->Event(join.y())->beams[1][0].style, FullBeam);
        // Compared with the places before the first click, so small shifts cannot add up unseen
        // from click to click.
        QCOMPARE(notePlaces(*notation), before);
    }
}

QTEST_MAIN(TstZBeaDrillForm)

#include "tst_z_bea_drill_form.moc"

void TstZBeaDrillForm::pairsClickedDownTheStems_data()
{
    QTest::addColumn<int>("depth"); // units below the stem ends where the pointer clicks

    QTest::newRow("near the stem ends") << 2;
    QTest::newRow("a third down the stems") << 8;
    QTest::newRow("halfway down the stems") << 14;
}

// The 3/4 question e e e e q | e e q q, its eighths joined in pairs by clicks between the
// stems at any height the beam zone takes: the eighths carry first-level beams only, and
// the drill and the stored assessor both mark the answer right.
void TstZBeaDrillForm::pairsClickedDownTheStems()
{
    QFETCH(int, depth);
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = 7;
    record->notes = {TDuration(4), TDuration(8)};
    record->numberBar = 2;
    record->numberBarMax = 2;
    mLevel->rhythm.timeSigs.append(record);
    mDrill->setSingleLevel(mLevel.get(), {});
    bool found = false;
    // Searches the seeds for one exact rhythm, told by the drill's own text for the question, so
    // that the indices and counts below can be written out.
    for (unsigned seed = 1; seed <= 6000 && !found; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        found = mDrill->drillInfo() == QStringLiteral("X10L8O5GGGGL4GL8GGL4GG");
    }
    QVERIFY(found);
    // Five notes in the first bar give four digits and four in the second give three; the ones are
    // the pairs clicked below as (0, 0), (0, 2) and (1, 0).
    QCOMPARE(joins(*mDrill->answerParts.Part(0)), QStringLiteral("1010 100"));
    TZBeaAssessor assessor;
    QVERIFY(showQuestion(assessor));

    TNotation *notation = mForm->notation();
    for (const QPoint &pair : {QPoint(0, 0), QPoint(0, 2), QPoint(1, 0)}) {
        const TNotationVoice *voice = notation->BarAt(pair.x())->Measure(0)->VoiceAt(0);
        const TNotationEvent *first = voice->Event(pair.y());
        const TNotationEvent *second = voice->Event(pair.y() + 1);
        const QPoint origin = measureOrigin(*notation, pair.x());
        const auto stemEnd = [&](const TNotationEvent *e) {
            return origin + QPoint(e->division->x + e->x + e->stemEnd.x, e->division->y + e->y + e->stemEnd.y);
        };
        const QPoint a = stemEnd(first);
        const QPoint b = stemEnd(second);
        // Unlike clickBetween this tries no other column: the exact middle must be accepted at the
        // row's depth, 2, 8 or 14 units below the first stem's end.
        const QPoint units((a.x() + b.x()) / 2, a.y() + depth);
        const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
        hoverAt(notation->InnerWidget(), pixels);
        QCOMPARE(notation->prompt->VoiceEvent(0), first);
        QCOMPARE(notation->prompt->VoiceEvent(1), second);
        QTest::mouseClick(notation->InnerWidget(), Qt::LeftButton, Qt::NoModifier, pixels);
    }
    QCOMPARE(joins(*notation->Part(0)), QStringLiteral("1010 100"));
    for (int m = 0; m < notation->Part(0)->MeasureCount(); ++m) {
        const TNotationVoice *voice = notation->Part(0)->MeasureAt(m)->VoiceAt(0);
        for (int i = 0; i < voice->Count(); ++i) {
            // Index 0 is the first level, which the comparison of joins covered; 1 and 2 are the
            // levels beyond it, and none of the notes may have one on either side.
            for (int level = 1; level < 3; ++level) {
                QCOMPARE(voice->Event(i)->beams[0][level].style, int(TNotationBeamStyleNS::BeamNone));
                QCOMPARE(voice->Event(i)->beams[1][level].style, int(TNotationBeamStyleNS::BeamNone));
            }
        }
    }

    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
    // Nine is the number of notes in the rhythm, five in the first bar and four in the second, the
    // unbeamed quarters among them.
    QCOMPARE(mDrill->complexCorrect, 9);
    QCOMPARE(mDrill->complexIncorrect, 0);
    TDrill::UserAnswer answer;
    // The stored answer: the score as the clicks left it.
    answer.notation = QSharedPointer<TNotationScore>::create();
    answer.notation->Assign(*notation, true, false, true);
    answer.notation->Part(0)->editable = true;
    answer.notation->Part(0)->VoiceOptions(0).editable = true;
    TDrill::Feedback feedback;
    TTaskResult result;
    // The assessor was filled by showQuestion and is handed the answer's score, not the drill's
    // userPart, so equal counts show that both ways of marking agree.
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QVERIFY(feedback.correct);
    QCOMPARE(feedback.complexCorrect, 9);
    QCOMPARE(feedback.complexExpected, 9);
}
