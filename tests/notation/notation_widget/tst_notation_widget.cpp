/*
 * Drives the notation widget and its helpers and compares sizes, positions, signals and painted
 * pixels with values the tests work out themselves. A function ending in _data fills a table, and
 * Qt Test then runs the function of the same name once per row, with QFETCH reading the columns.
 * Tests of layout, scrolling and the click icon show their window and wait until it is exposed,
 * because the geometry they check is settled only then. Scores come from one helper that adds the
 * bars, then a part, and lays the result out. The colour table is global state: it is built before
 * the first test, and the last test leaves it as it was.
 */
#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/widget/notation_widget.h"
#include "widget/drill/tapping_names.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"
#include "widget/skin/skinning.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtSvg/QSvgRenderer>
#include <QtSvgWidgets/QSvgWidget>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <memory>

// The notation widget as a host of the score: sizing, scrolling into view, the click
// icon, the tap legend, the play position and loading files with progress.
class tst_NotationWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constructionSetsUpTheInnerWidget();
    void layoutSizesTheInnerWidget_data();
    void layoutSizesTheInnerWidget();
    void sizeHints_data();
    void sizeHints();
    void modifiedSetEmitsOnlyOnChange();
    void ensureRectVisible_data();
    void ensureRectVisible();
    void ensureVisibleSignalsAndFollowsOuterArea();
    void clickIcon();
    void figuredChordClickGoesToTheHost();
    void playPosition_data();
    void playPosition();
    void tapResultNames_data();
    void tapResultNames();
    void tapLegend();
    void loadShowsProgressForLargeFiles_data();
    void loadShowsProgressForLargeFiles();
    void applicationNumber();
};

namespace {

// Default for both helpers below; the file loading test asks for eight bars instead, to check the
// bar count after a round trip.
constexpr int ScoreBars = 4;

// A one-part score of four 4/4 bars of quarter notes.
void fill(TNotation &notation, int bars = ScoreBars)
{
    // The bars are there before the part gets its notes, since the text is loaded from bar 0 on
    // and must find a bar for each group of four quarters.
    for (int i = 0; i < bars; ++i)
        notation.BarAdd(-1)->meterCode = TTimeSigNS::ts44;
    TNotationPart *part = notation.PartAdd(-1);
    QString text = QStringLiteral("L4");
    // The length is given once and holds for the notes after it: two bars give "L4 C D E F C D E
    // F".
    for (int i = 0; i < bars; ++i)
        text += QStringLiteral(" C D E F");
    part->PlayStringLoad(text, &notation, 0, TNotationStemDirectionNS::StemEither, true);
    // Laying out comes last, so callers can read sizes and positions without a further call.
    notation.Relayout();
}

// A shown widget of a given size, so that its viewport and scroll bars are real.
std::unique_ptr<TNotation> shownNotation(QSize size, int bars = ScoreBars)
{
    // Returns null when the window is not exposed in time. QVERIFY cannot be used here, as it
    // returns without a value on failure, so each caller has to check the pointer before using it.
    auto notation = std::make_unique<TNotation>();
    notation->resize(size);
    notation->show();
    if (!QTest::qWaitForWindowExposed(notation.get()))
        return nullptr;
    // The score is filled only after the window is exposed, so its layout already sees the real
    // viewport.
    fill(*notation, bars);
    return notation;
}

// Whether some pixel of the image has the colour (exactly, as painted without blending
// at its centre).
bool hasColour(const QImage &image, const QColor &colour)
{
    // Both sides go through rgb(), which ignores alpha, and must then match exactly: an
    // antialiased edge pixel does not count, but a single solid one is enough. An empty image
    // gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// Catches the progress window showing while a file loads.
class ProgressWatch : public QObject
{
public:
    // Installed on the application object, the filter sees the events of all widgets, so the cast
    // picks out the progress form and gives null for the rest. The message is read at the moment
    // of the Show event, so it has to be set before the form is shown.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *form = qobject_cast<TProgressForm *>(watched))
                messages << form->progressMessage();
        }
        // False lets the event go on to its receiver; the filter only listens.
        return false;
    }
    QStringList messages;
};

} // namespace

void tst_NotationWidget::initTestCase()
{
    // Qt Test calls this once before the other test functions, so they all start with the table of
    // application 2.
    TSkinning::buildColorTable(2);
}

void tst_NotationWidget::constructionSetsUpTheInnerWidget()
{
    TNotation notation;
    QWidget *inner = notation.InnerWidget();
    QVERIFY(inner);
    QCOMPARE(notation.widget(), inner);
    QCOMPARE(notation.EditorParent(), inner);
    QVERIFY(inner->hasMouseTracking());
    QCOMPARE(inner->focusPolicy(), Qt::StrongFocus);
    // Without a separate host the widget is its own host.
    QCOMPARE(notation.hostWidget, static_cast<QWidget *>(&notation));
    QCOMPARE(int(notation.alignment()), int(Qt::AlignLeft | Qt::AlignVCenter));
    // The page margin lies around the viewport, inside the frame.
    const int frame = notation.frameWidth();
    // Taken once, before the margin changes, and used for both comparisons: the second margin of 6
    // replaces the first of 10 and is not added to it.
    const QRect inside = notation.contentsRect();
    QCOMPARE(notation.viewport()->geometry(), inside.adjusted(10, 10, -10, -10));

    notation.MarginSet(6);
    QCOMPARE(notation.viewport()->geometry(), inside.adjusted(6, 6, -6, -6));
    QVERIFY(frame >= 0);
    QCOMPARE(notation.pageMargin, 6);

    // The property is set by name. Qt would accept an unknown name too, as a dynamic property, and
    // hand the value back, so it is the check of the field that proves the name is tied to it.
    notation.setProperty("zoom", 150);
    QCOMPARE(notation.zoom, 150);
    QCOMPARE(notation.property("zoom").toInt(), 150);
}

void tst_NotationWidget::layoutSizesTheInnerWidget_data()
{
    QTest::addColumn<int>("valign");
    QTest::addColumn<int>("expected");
    QTest::newRow("top") << int(TNotationVAlignNS::VAlignTop) << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("middle") << int(TNotationVAlignNS::VAlignMiddle) << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("bottom") << int(TNotationVAlignNS::VAlignBottom) << int(Qt::AlignLeft | Qt::AlignBottom);
}

void tst_NotationWidget::layoutSizesTheInnerWidget()
{
    QFETCH(int, valign);
    QFETCH(int, expected);
    auto notation = shownNotation(QSize(900, 600));
    QVERIFY(notation);
    // A value that none of the rows expects. The widget starts out left and vertically centred, so
    // without this the "middle" row would pass even if Layout never touched the alignment.
    notation->setAlignment(Qt::AlignRight);
    notation->systemsVAlign = valign;
    int height = 0;
    int width = 0;
    // Both arguments are outputs, height first. They start at 0, so the checks below show that
    // Layout has written them.
    notation->Layout(height, width);

    // Layout also stores the viewport size it worked with, which must be the real one and not that
    // of an earlier size.
    QCOMPARE(notation->viewportWidth, notation->viewport()->width());
    QCOMPARE(notation->viewportHeight, notation->viewport()->height());
    QVERIFY(width > 0);
    QVERIFY(height > 0);
    QCOMPARE(notation->InnerWidget()->size(), QSize(width, height));
    // One system of four bars is much lower than the view: the systems' alignment holds.
    QVERIFY(height < notation->viewportHeight);
    QCOMPARE(int(notation->alignment()), expected);
}

void tst_NotationWidget::sizeHints_data()
{
    QTest::addColumn<int>("horizontalPolicy");
    QTest::addColumn<bool>("withBar");
    QTest::newRow("horizontal bar shown") << int(Qt::ScrollBarAlwaysOn) << true;
    QTest::newRow("horizontal bar off") << int(Qt::ScrollBarAlwaysOff) << false;
}

void tst_NotationWidget::sizeHints()
{
    QFETCH(int, horizontalPolicy);
    QFETCH(bool, withBar);
    auto notation = shownNotation(QSize(900, 400));
    QVERIFY(notation);
    notation->setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy(horizontalPolicy));
    notation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size hint is a fixed 20 x 20 and stays so when sizing to contents is on; only the
    // minimum size hint grows with the score.
    QCOMPARE(notation->sizeHint(), QSize(20, 20));
    // Kept from before sizing to contents is switched on, as the reference for the last check.
    const QSize plain = notation->minimumSizeHint();

    notation->SizeToContentsSet(true);
    notation->Relayout();
    QCOMPARE(notation->sizeHint(), QSize(20, 20));
    const int frame = 2 * notation->frameWidth();
    // The bar's own size hint is used because it does not depend on whether the bar is shown at
    // the moment.
    const int bar = notation->horizontalScrollBar()->sizeHint().height();
    QVERIFY(bar > 0);
    const QSize grown = notation->minimumSizeHint();
    // The qualified call reaches the score's bare measure, while the widget's own function of that
    // name adds the frame and the bar. With a score 300 high, a frame of 1 and a bar of 14 the
    // hint is 316 with the bar and 302 without.
    QCOMPARE(grown.height(), notation->TNotationScore::PreferredHeight() + frame + (withBar ? bar : 0));
    QCOMPARE(grown.width(), notation->TNotationScore::PreferredWidth() + frame);
    QCOMPARE(notation->PreferredWidth(false), notation->TNotationScore::PreferredWidth() + frame);
    // The argument decides here, not the scroll bar policy: true adds the bar even in the row
    // where the policy switches it off.
    QCOMPARE(notation->PreferredHeight(true), notation->TNotationScore::PreferredHeight() + frame + bar);

    // Bars broken into several systems keep the scroll area's own width.
    notation->justified = TNotationJustifyNS::JustifyMulti;
    // No layout is run in between, so the hint has to look at the justification each time it is
    // asked.
    QCOMPARE(notation->minimumSizeHint().width(), plain.width());
}

void tst_NotationWidget::modifiedSetEmitsOnlyOnChange()
{
    TNotation notation;
    QSignalSpy spy(&notation, &TNotation::ModifiedChanged);
    // False is the state a new widget is in, so this call must stay silent.
    notation.ModifiedSet(false);
    QCOMPARE(spy.count(), 0);
    notation.ModifiedSet(true);
    notation.ModifiedSet(true);
    QCOMPARE(spy.count(), 1);
    // The first index is the emission, the second the argument in it.
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QVERIFY(notation.modified);
    notation.ModifiedSet(false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

void tst_NotationWidget::ensureRectVisible_data()
{
    // A 2000 x 1000 inner widget in a 200 x 100 view, scrolled to (300, 400) first.
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QPoint>("expected");
    // The numbers are chosen to sit at the limits: 320 less a tenth of 200 is the current 300, and
    // 420 less the margin of 20 is the current 400. In the rows below, the right and bottom edges
    // of a QRect are inclusive, so a width of 301 from 600 ends at 900 and a height of 30 from 700
    // at 729.
    QTest::newRow("fully visible: nothing moves") << QRect(320, 420, 50, 30) << 20 << QPoint(300, 400);
    // Left edge (without margin) at a tenth of the view: 1000 - 20.
    QTest::newRow("to the right") << QRect(1000, 420, 50, 30) << 0 << QPoint(980, 400);
    // The horizontal margin has no effect on a rectangle that fits: the result is 1000 - 20 as
    // above, not 970.
    QTest::newRow("margin keeps the left edge") << QRect(1000, 420, 50, 30) << 10 << QPoint(980, 400);
    // Wider than the view: centred, (600 + 900) / 2 - 100.
    QTest::newRow("wider than the view") << QRect(600, 420, 301, 30) << 0 << QPoint(650, 400);
    // The horizontal value is always set, to the left edge less a tenth: 320 - 20.
    QTest::newRow("above the view") << QRect(320, 100, 50, 30) << 5 << QPoint(300, 95);
    // Below: bottom (700 + 29 + 5) - 100.
    QTest::newRow("below the view") << QRect(320, 700, 50, 30) << 5 << QPoint(300, 634);
    // Taller than the view: centre y (300 + 449) / 2 - 50.
    QTest::newRow("taller than the view") << QRect(320, 300, 50, 150) << 0 << QPoint(300, 324);
}

void tst_NotationWidget::ensureRectVisible()
{
    QFETCH(QRect, rect);
    QFETCH(int, margin);
    QFETCH(QPoint, expected);

    QScrollArea area;
    // Without a frame and scroll bars the viewport is exactly as large as the area, which the
    // expected values rely on.
    area.setFrameShape(QFrame::NoFrame);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    inner->setFixedSize(2000, 1000);
    // The area takes ownership of the inner widget, so it is not deleted here.
    area.setWidget(inner);
    area.resize(200, 100);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.viewport()->size(), QSize(200, 100));
    // Set only once the window is up. A scroll bar clamps its value to its range, and the ranges,
    // 0 to 1800 and 0 to 900 here, exist only after the area has been laid out.
    area.horizontalScrollBar()->setValue(300);
    area.verticalScrollBar()->setValue(400);

    TNotation::EnsureRectVisible(&area, rect, margin, margin);
    QCOMPARE(QPoint(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value()), expected);
}

void tst_NotationWidget::ensureVisibleSignalsAndFollowsOuterArea()
{
    // A short notation inside a scrolling page: the page follows the notation's target.
    QScrollArea page;
    page.setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setFixedSize(400, 3000);
    // Owned by the content widget, which the page takes over below; the page's destructor frees
    // both.
    auto *notation = new TNotation(content);
    notation->setGeometry(0, 2000, 380, 200);
    page.setWidget(content);
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    fill(*notation);
    // From here on the notation also scrolls this outer area when it brings something into view.
    notation->ScrollAreaFollow(&page);

    QSignalSpy spy(notation, &TNotation::ScrolledTo);
    // In the coordinates of the inner widget. The signal must carry it unchanged, with both
    // margins, even though scrolling the page needs it mapped to the page content.
    const QRect target(5, 5, 10, 10);
    notation->EnsureVisible(target, 3, 4);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toRect(), target);
    QCOMPARE(spy.at(0).at(1).toInt(), 3);
    QCOMPARE(spy.at(0).at(2).toInt(), 4);
    // The target lies 2000 pixels down the page, below its 300-pixel view.
    const QRect onPage(notation->InnerWidget()->mapTo(content, target.topLeft()), target.size());
    // Only visibility is checked, not the exact scroll value. The bottom edge is inclusive, hence
    // the strict comparison with the first row below the view.
    const int top = page.verticalScrollBar()->value();
    QVERIFY(top > 0);
    QVERIFY(onPage.top() >= top && onPage.bottom() < top + page.viewport()->height());
}

void tst_NotationWidget::clickIcon()
{
    auto notation = shownNotation(QSize(700, 300));
    QVERIFY(notation);
    // No icon exists at first, and the note editing mode does not create one either.
    QVERIFY(!notation->ClickIcon());
    notation->MouseModeSet(TNotationMouseModeNS::EditingNotes, false);
    QVERIFY(!notation->ClickIcon());

    notation->Reset(); // the click icon may show from now on
    fill(*notation);
    notation->MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
    // Entering this mode creates the icon. The pointer is kept to the end, since later changes may
    // hide the icon but must not replace it.
    QSvgWidget *icon = notation->ClickIcon();
    QVERIFY(icon);
    QCOMPARE(icon->parentWidget(), static_cast<QWidget *>(notation.get()));
    QVERIFY(icon->isVisible());
    // Clicks pass through to what lies beneath the icon.
    QVERIFY(icon->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(icon->renderer()->isValid());
    QCOMPARE(icon->size(), icon->renderer()->defaultSize());
    // The icon belongs to the scroll area, not to the viewport, so both page margins count. With a
    // margin of 10, a viewport 676 wide and an icon 24 wide, its left edge is at 20 + 676 - 24 - 1
    // = 671.
    const int right = 2 * notation->pageMargin + notation->viewport()->contentsRect().width();
    QCOMPARE(icon->pos(), QPoint(right - icon->width() - 1, 4));

    // A resize places it again.
    notation->resize(500, 300);
    // Lets events still queued after the resize run before the position is read.
    QApplication::processEvents();
    const int narrower = 2 * notation->pageMargin + notation->viewport()->contentsRect().width();
    QCOMPARE(icon->x(), narrower - icon->width() - 1);

    notation->ClickIconVisibleSet(false);
    QVERIFY(!icon->isVisible());
    // It shows again because the mouse mode has not changed; visibility needs both the flag and
    // the mode.
    notation->ClickIconVisibleSet(true);
    QVERIFY(icon->isVisible());
    notation->MouseModeSet(TNotationMouseModeNS::Nothing, false);
    QVERIFY(!icon->isVisible());
    // Leaving the mode hides the icon but keeps the object for later use.
    QCOMPARE(notation->ClickIcon(), icon);
}

void tst_NotationWidget::figuredChordClickGoesToTheHost()
{
    TNotation notation;
    fill(notation);
    QSignalSpy figured(&notation, &TNotation::FiguredEditClick);
    QSignalSpy selected(&notation, &TNotation::BarChordSelected);
    // In this mode a click on a chord is reported through FiguredEditClick only; no bar chord is
    // selected and none is returned.
    notation.mouseMode = TNotationMouseModeNS::EditingFiguredChords;
    // The comparison itself makes the call under test, so the signal counts have to be read after
    // it.
    QCOMPARE(notation.BarChordAtCursor(), nullptr);
    QCOMPARE(figured.count(), 1);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(notation.BarChordList(false, -1).size(), 0);
}

void tst_NotationWidget::playPosition_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("expected");
    // 1,024 ticks to the whole note become 9,600.
    QTest::newRow("stopped") << -1 << 2400 << 2 << -1;
    // The ticks are scaled by 9600 / 1024, so 256 give 2400; the offset is added after that, 9600
    // + 2400 = 12000. A factor multiplies the result, 4800 * 3 = 14400, and a factor of 0 counts
    // as 1. The stopped value of -1 passes through untouched, although its row sets both an offset
    // and a factor.
    QTest::newRow("start") << 0 << 0 << 1 << 0;
    QTest::newRow("a quarter note") << 256 << 0 << 1 << 2400;
    QTest::newRow("with the play offset") << 1024 << 2400 << 1 << 12000;
    QTest::newRow("with the factor") << 512 << 0 << 3 << 14400;
    QTest::newRow("factor not positive") << 512 << 0 << 0 << 4800;
}

void tst_NotationWidget::playPosition()
{
    QFETCH(int, ticks);
    QFETCH(int, offset);
    QFETCH(int, factor);
    QFETCH(int, expected);
    TNotation notation;
    notation.playOffset = offset;
    notation.playPositionFactor = factor;
    // Invoked by name, so the argument type has to match the slot's int exactly. Sender and
    // receiver share a thread, which makes this a direct call whose result can be read at once.
    QMetaObject::invokeMethod(&notation, "PlayPositionChanged", Q_ARG(int, ticks));
    QCOMPARE(notation.playPosition, expected);
}

void tst_NotationWidget::tapResultNames_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unknown") << int(Tapping::Tap_Unknown) << false << QString();
    QTest::newRow("on time") << int(Tapping::Tap_OnTime) << false << QStringLiteral("In time");
    QTest::newRow("wrong side") << int(Tapping::Tap_WrongSide) << false << QStringLiteral("Wrong side");
    QTest::newRow("early") << int(Tapping::Tap_Early) << false << QStringLiteral("Early");
    QTest::newRow("late") << int(Tapping::Tap_Late) << false << QStringLiteral("Late");
    QTest::newRow("missed") << int(Tapping::Tap_Missed) << false << QStringLiteral("Missed");
    QTest::newRow("extra") << int(Tapping::Tap_Extra) << false << QStringLiteral("Extra");
    // Highlighting uses a smaller set of names for the same numbers: Tap_OnTime reads "Correct"
    // and Tap_Early reads "Missed", while late and wrong side have no name.
    QTest::newRow("highlight correct") << int(Tapping::Tap_OnTime) << true << QStringLiteral("Correct");
    QTest::newRow("highlight wrong side") << int(Tapping::Tap_WrongSide) << true << QString();
    QTest::newRow("highlight missed") << int(Tapping::Tap_Early) << true << QStringLiteral("Missed");
    QTest::newRow("highlight late") << int(Tapping::Tap_Late) << true << QString();
    QTest::newRow("highlight extra") << int(Tapping::Tap_Extra) << true << QStringLiteral("Extra");
    // Numbers outside the results give an empty string, with or without highlighting.
    QTest::newRow("below the results") << -1 << false << QString();
    QTest::newRow("above the results") << 7 << true << QString();
}

void tst_NotationWidget::tapResultNames()
{
    QFETCH(int, result);
    QFETCH(bool, highlight);
    QFETCH(QString, expected);
    QCOMPARE(Tapping::tapResultName(result, highlight), expected);
}

void tst_NotationWidget::tapLegend()
{
    TNotation notation;
    // Held by a smart pointer so that it can be destroyed before the notation at the end of the
    // test.
    auto label = std::make_unique<QLabel>();
    label->resize(600, 60);
    Tapping::TapCounts counts;
    counts.counts[Tapping::Tap_OnTime] = 5;
    counts.counts[Tapping::Tap_Missed] = 2;
    notation.TapLegendSet(label.get(), counts);
    // The legend is painted onto the label and is not its text, so the checks below have to look
    // at pixels.
    QCOMPARE(label->text(), QStringLiteral(" "));
    // The height follows the label's font, whereas the widths below are measured with the
    // notation's font.
    QCOMPARE(label->minimumHeight(), 2 * QFontMetrics(label->font()).ascent());
    QCOMPARE(notation.tapCounts, counts);

    // Grabbing paints the label into a pixmap, which works without showing it.
    const QImage twoItems = label->grab().toImage();
    // The on-time triangle and the missed line are painted; no late taps, no late mark.
    QVERIFY(hasColour(twoItems, notationTapResultColor(Tapping::Tap_OnTime)));
    QVERIFY(hasColour(twoItems, notationTapResultColor(Tapping::Tap_Missed)));
    QVERIFY(!hasColour(twoItems, notationTapResultColor(Tapping::Tap_Late)));
    const int twoWidth = label->minimumWidth();
    const QFontMetrics metrics(notation.font());
    // The marks need room besides the words, so the width must exceed that of the text alone.
    QVERIFY(twoWidth > metrics.horizontalAdvance(QStringLiteral("In time: 5 Missed: 2 ")));

    counts.counts[Tapping::Tap_Late] = 1;
    // A second call for the same label updates both the counts and the width.
    notation.TapLegendSet(label.get(), counts);
    const QImage threeItems = label->grab().toImage();
    QVERIFY(hasColour(threeItems, notationTapResultColor(Tapping::Tap_Late)));
    QVERIFY(label->minimumWidth() > twoWidth + metrics.horizontalAdvance(QStringLiteral("Late: 1 ")));

    // Reset forgets the legend: the label is no longer painted on.
    notation.Reset();
    QCOMPARE(notation.tapCounts, Tapping::TapCounts());
    const QImage afterReset = label->grab().toImage();
    QVERIFY(!hasColour(afterReset, notationTapResultColor(Tapping::Tap_OnTime)));

    // A label that goes away on its own is simply forgotten.
    notation.TapLegendSet(label.get(), counts);
    // The notation still has the legend set at this point, so the Reset below must cope with a
    // label that no longer exists. A stale pointer would show up as a crash, not as a failed
    // comparison.
    label.reset();
    notation.Reset();
}

void tst_NotationWidget::loadShowsProgressForLargeFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("progress");
    // The limit itself still loads without a progress window; one byte more brings it up.
    QTest::newRow("plain XML at the limit") << 512000 << false;
    QTest::newRow("plain XML over the limit") << 512001 << true;
}

void tst_NotationWidget::loadShowsProgressForLargeFiles()
{
    QFETCH(int, size);
    QFETCH(bool, progress);

    // A document of the exact size: the saved score padded with a comment after its root.
    TNotation source;
    fill(source, 8);
    QByteArray data = source.SaveData(false);
    const QByteArray open = "\n<!--";
    const QByteArray close = "-->\n";
    // Keeps the padding length below from going negative. For a score of 20,000 bytes and a size
    // of 512,000 it is 512,000 - 20,000 - 5 - 4 = 491,991 spaces. Spaces are allowed in an XML
    // comment, where a double hyphen would not be.
    QVERIFY(data.size() + open.size() + close.size() <= size);
    data += open + QByteArray(size - data.size() - open.size() - close.size(), ' ') + close;
    QCOMPARE(data.size(), size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("score.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(size));
    // Closing flushes the data, so that the loader finds the file at its full size.
    file.close();

    TNotation notation;
    ProgressWatch watch;
    qApp->installEventFilter(&watch);
    // The result is kept and checked only after the filter is removed, because a failing check
    // returns from the function at once.
    const QString error = notation.LoadFile(path);
    qApp->removeEventFilter(&watch);
    QCOMPARE(error, QString());
    QCOMPARE(notation.BarCount(), 8);
    QCOMPARE(notation.PartCount(), 1);
    // The whole list is compared, so the window must show exactly once, or not at all.
    QCOMPARE(watch.messages, progress ? QStringList{QStringLiteral("Loading file")} : QStringList());
    // A busy cursor set during loading must be gone again afterwards.
    QVERIFY(!QApplication::overrideCursor());
}

void tst_NotationWidget::applicationNumber()
{
    // The table is switched to 1 and back to 2, which leaves the global state as initTestCase set
    // it up.
    TSkinning::buildColorTable(1);
    QCOMPARE(TSkinning::appNum(), 1);
    TSkinning::buildColorTable(2);
    QCOMPARE(TSkinning::appNum(), 2);
}

QTEST_MAIN(tst_NotationWidget)
#include "tst_notation_widget.moc"
