#include "test_drill_form.h"

#include <QtGui/QPlatformSurfaceEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace {

constexpr int margin = 20;

// The frame's right and bottom edges as the first pixel past them.
int frameRightEdge(const QWidget &widget)
{
    const QRect frame = widget.frameGeometry();
    return frame.x() + frame.width();
}

int frameBottomEdge(const QWidget &widget)
{
    const QRect frame = widget.frameGeometry();
    return frame.y() + frame.height();
}

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Hosts are placed 10 pixels in from the corner of the available area.
bool fitsOnScreen(QSize hostSize)
{
    return availableArea().width() >= hostSize.width() + 20 && availableArea().height() >= hostSize.height() + 20;
}

// The offscreen run leaves out the cases its small screen cannot hold; the run on the X
// server's fixed screen, which sets KD_PLACEMENT_FULL_SCREEN, must run every case.
#define KD_REQUIRE_SCREEN_FOR(hostSize)                                                   \
    do {                                                                                 \
        if (!fitsOnScreen(hostSize)) {                                                   \
            if (qEnvironmentVariableIsSet("KD_PLACEMENT_FULL_SCREEN"))                   \
                QFAIL("the screen is smaller than the host this case needs");            \
            QSKIP("the screen is smaller than the host this case needs");                \
        }                                                                                \
    } while (false)

// A window standing for the runner's page, at a given size inside the available area.
class THost : public QWidget
{
public:
    explicit THost(QSize size)
    {
        const QRect avail = availableArea();
        setGeometry(QRect(avail.topLeft() + QPoint(10, 10), size.boundedTo(avail.size() - QSize(20, 20))));
        show();
    }

    // Where a form may go: the host less its margins, in screen coordinates.
    QRect area() const
    {
        return QRect(mapToGlobal(QPoint(0, 0)), size()).adjusted(margin, margin, -margin, -margin);
    }
};

// An on-screen instrument window of a fixed size.
class TController : public QWidget
{
public:
    explicit TController(QSize size)
        : QWidget(nullptr, Qt::Tool)
    {
        setFixedSize(size);
        show();
    }
};

// Where a widget stood when its window was made.
class TCreationWatch : public QObject
{
public:
    explicit TCreationWatch(QWidget &widget)
        : mWidget(widget)
    {
        widget.installEventFilter(this);
    }

    std::optional<QRect> geometryAtCreation;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &mWidget && event->type() == QEvent::PlatformSurface && !geometryAtCreation
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated)
            geometryAtCreation = mWidget.geometry();
        return false;
    }

private:
    QWidget &mWidget;
};

} // namespace

class tst_DrillFormPlacement : public QObject
{
    Q_OBJECT

private slots:
    void withoutHostNothingMoves();
    void sideController();
    void bottomController();
    void expandedForm_data();
    void expandedForm();
    void largeSmallLarge();
    void firstTypeKeepsNoPriorSize();
    void placedBeforeItsWindowIsMade();
    void firstQuestionCentresTheForm();
};

void tst_DrillFormPlacement::withoutHostNothingMoves()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.show();
    form.setGeometry(40, 60, 500, 400);
    form.fitToScreen();
    form.placeInHost(900, 700);
    QCOMPARE(form.geometry(), QRect(40, 60, 500, 400));
}

void tst_DrillFormPlacement::sideController()
{
    THost host(QSize(1400, 900));
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.setHostWidget(&host);
    form.show();
    QVERIFY(form.placed);
    TController side(QSize(200, 150));
    form.setScreenController(&side);

    QCOMPARE(form.frameGeometry().x() - frameRightEdge(side), margin);
    const QRect area = host.area();
    QVERIFY2(side.frameGeometry().x() >= area.x(), qPrintable(QStringLiteral("side at %1").arg(side.x())));
    QVERIFY(frameRightEdge(form) <= area.x() + area.width());
    // The form is centred in what the controller leaves of the area.
    const int leftRoom = form.frameGeometry().x() - (area.x() + side.frameGeometry().width() + margin);
    const int rightRoom = area.x() + area.width() - frameRightEdge(form);
    QVERIFY2(qAbs(leftRoom - rightRoom) <= 1, qPrintable(QStringLiteral("%1 %2").arg(leftRoom).arg(rightRoom)));
    QCOMPARE(side.frameGeometry().y(), form.geometry().y());

    // Refitting keeps the form's size; the frame around it does not add up.
    const QSize placedSize = form.size();
    form.fitToScreen();
    form.fitToScreen();
    QCOMPARE(form.size(), placedSize);

    // Without the controller the form takes the middle of the whole area again.
    form.clearScreenController();
    const int freeLeft = form.frameGeometry().x() - area.x();
    const int freeRight = area.x() + area.width() - frameRightEdge(form);
    QVERIFY(qAbs(freeLeft - freeRight) <= 1);
}

void tst_DrillFormPlacement::bottomController()
{
    const QRect avail = availableArea();
    THost host(avail.size());
    TTestDrill drill;
    TTestDrillForm form(&drill);
    // A form that would fill the host, so that the controller limits it.
    form.setSizeHint(600, avail.height());
    form.setHostWidget(&host);
    form.show();
    TController keyboard(QSize(500, 120));
    form.showScreenController(&keyboard, false);

    QCOMPARE(frameBottomEdge(keyboard), avail.y() + avail.height() - margin);
    QCOMPARE(keyboard.frameGeometry().x(), avail.x() + (avail.width() - keyboard.frameGeometry().width()) / 2);
    QVERIFY2(frameBottomEdge(form) <= keyboard.frameGeometry().y() - margin,
             qPrintable(QStringLiteral("form ends at %1, keyboard starts at %2")
                            .arg(frameBottomEdge(form))
                            .arg(keyboard.frameGeometry().y())));
    QVERIFY(form.frameGeometry().y() >= host.area().y());
}

void tst_DrillFormPlacement::expandedForm_data()
{
    QTest::addColumn<QSize>("hostSize");
    QTest::addColumn<bool>("roomToExpand");
    QTest::newRow("room to expand") << QSize(1400, 1000) << true;
    QTest::newRow("host too small") << QSize(900, 640) << false;
}

void tst_DrillFormPlacement::expandedForm()
{
    QFETCH(QSize, hostSize);
    QFETCH(bool, roomToExpand);
    KD_REQUIRE_SCREEN_FOR(hostSize);
    THost host(hostSize);
    const QRect area = host.area();
    TTestDrill drill;
    drill.expandForm = true;
    TTestDrillForm form(&drill);
    form.setHostWidget(&host);
    form.show();

    if (roomToExpand)
        QCOMPARE(form.size(), QSize(1060, 800));
    else
        QCOMPARE(form.frameGeometry().size(), area.size());
    // The frame never leaves the host's area less its margins.
    QVERIFY2(area.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("form %1,%2 %3x%4 in %5,%6 %7x%8")
                            .arg(form.x())
                            .arg(form.y())
                            .arg(form.width())
                            .arg(form.height())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())));
}

void tst_DrillFormPlacement::largeSmallLarge()
{
    KD_REQUIRE_SCREEN_FOR(QSize(1400, 1000));
    THost host(QSize(1400, 1000));
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.setHostWidget(&host);
    form.show();

    form.adjustSizeForQuestionType(1, false, 0);
    QVERIFY(drill.expandForm);
    const QSize large = form.size();
    QCOMPARE(large, QSize(1060, 800));

    form.adjustSizeForQuestionType(2, true, 450);
    QVERIFY(!drill.expandForm);
    QCOMPARE(form.height(), 450);
    QVERIFY(form.width() < large.width());
    QCOMPARE(form.priorSize, large);

    // The same type again changes nothing.
    form.adjustSizeForQuestionType(2, true, 500);
    QCOMPARE(form.height(), 450);

    form.adjustSizeForQuestionType(1, false, 0);
    QCOMPARE(form.size(), large);
    QCOMPARE(form.lastQuestionType, 1);
}

void tst_DrillFormPlacement::firstTypeKeepsNoPriorSize()
{
    KD_REQUIRE_SCREEN_FOR(QSize(1400, 1000));
    THost host(QSize(1400, 1000));
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.setHostWidget(&host);
    form.show();
    form.adjustSizeForQuestionType(4, true, 460);
    QVERIFY(!form.priorSize.isValid());
    QCOMPARE(form.height(), 460);
    // Back to a large type with no size kept: the form is expanded afresh.
    form.adjustSizeForQuestionType(1, false, 0);
    QCOMPARE(form.size(), QSize(1060, 800));
}

// The first show places the form before its window is made, the place given as the frame's: a
// window manager then draws the frame there. Placed once its window exists, the form would
// go by its inside, with the title bar above the place chosen, until the next question moved
// it down by its frame.
void tst_DrillFormPlacement::placedBeforeItsWindowIsMade()
{
    THost host(QSize(900, 640));
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.setHostWidget(&host);
    TCreationWatch watch(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QVERIFY(form.placed);
    QVERIFY(watch.geometryAtCreation.has_value());
    QCOMPARE(watch.geometryAtCreation->size(), form.size());
    QCOMPARE(watch.geometryAtCreation->topLeft(), form.frameGeometry().topLeft());
    QVERIFY(host.area().contains(QRect(watch.geometryAtCreation->topLeft(), form.size())));
}

// The form's first question shows it: it stands across the middle of the host's area, at
// its top, not where a new question keeps a form placed before (the area's corner for a
// form never placed), within the few pixels that rounding leaves.
void tst_DrillFormPlacement::firstQuestionCentresTheForm()
{
    THost host(QSize(900, 640));
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.setHostWidget(&host);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QVERIFY(form.placed);
    const QRect area = host.area();
    const QRect frame = form.frameGeometry();
    QVERIFY(frame.width() < area.width() && frame.height() < area.height());
    QVERIFY2(qAbs(frame.center().x() - area.center().x()) <= 4 && frame.top() == area.top(),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 in the area %5,%6 %7x%8")
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                            .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
}

QTEST_MAIN(tst_DrillFormPlacement)
#include "tst_drill_form_placement.moc"
