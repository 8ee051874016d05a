#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_area.h"
#include "widget/forms/form_placement.h"
#include "widget/forms/form_properties.h"

#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

// The frame sizes that centring subtracts: those of the visible windows, or the typical
// 10 pixels at the left and 40 at the top when none can be measured.
QPoint frameOffset(const QWidget *visibleWindow)
{
    if (!visibleWindow)
        return QPoint(10, 40);
    const QPoint offset = visibleWindow->geometry().topLeft() - visibleWindow->frameGeometry().topLeft();
    if (offset.x() == 0 || offset.y() == 0 || offset.x() >= 10 || offset.y() >= 40)
        return QPoint(10, 40);
    return offset;
}

QMargins borders(const QWidget *window)
{
    const QRect g = window->geometry(), f = window->frameGeometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// A main window that names its pages' widget as the area of its forms.
class TPagesWindow : public QMainWindow, public IFormArea
{
public:
    QPointer<QWidget> pages;
    QWidget *formArea() const override { return pages; }
};

} // namespace

class TestFormPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centreOnScreen_data();
    void centreOnScreen();
    void centreOnParentWindow();
    void positionOnScreen_data();
    void positionOnScreen();
    void fitToMainWindow();
    void fitNeverLeavesTheScreen();
    void fitFindsTheMainWindow();
    void fitKeepsToolBarsAndStatusLineInSight_data();
    void fitKeepsToolBarsAndStatusLineInSight();
    void dpiScale();
    void dialogButtons();
    void dialogButtonsIgnoreOtherObjects();
    void properties();
};

void TestFormPlacement::centreOnScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(200, 100);
    QTest::newRow("wider than the screen") << QSize(5000, 100);
    QTest::newRow("taller than the screen") << QSize(100, 5000);
}

void TestFormPlacement::centreOnScreen()
{
    QFETCH(QSize, size);
    QWidget widget;
    widget.resize(size);
    const QRect area = widget.screen()->availableGeometry();
    ::centreOnParentWindow(&widget, nullptr);
    int x = area.x() + area.width() / 2 - size.width() / 2 - 10;
    int y = area.y() + area.height() / 2 - size.height() / 2 - 40;
    // Kept inside the area, its left and top edge winning over the right and bottom.
    x = qMax(area.x(), qMin(x, area.right() + 1 - 10 - size.width()));
    y = qMax(area.y(), qMin(y, area.bottom() + 1 - 40 - size.height()));
    QCOMPARE(widget.pos(), QPoint(x, y));
    if (size.width() > area.width())
        QCOMPARE(widget.x(), area.x());
}

void TestFormPlacement::centreOnParentWindow()
{
    QWidget parent;
    parent.setGeometry(150, 120, 400, 300);
    auto *child = new QWidget(&parent);
    child->setGeometry(10, 10, 50, 50);
    parent.show();
    QWidget widget;
    widget.resize(100, 60);
    // A child widget stands for its window.
    ::centreOnParentWindow(&widget, child);
    const QPoint centre = parent.mapToGlobal(QPoint(200, 150));
    QCOMPARE(widget.pos(), centre - QPoint(50, 30) - frameOffset(&parent));
}

void TestFormPlacement::positionOnScreen_data()
{
    // Where the frame goes, as offsets from the available area's corners: the area's top
    // left (0), its right or bottom less the frame's size (1), or as asked (-1).
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("asked");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("inside") << QSize(200, 100) << QPoint(50, 60) << QPoint(-1, -1);
    QTest::newRow("off the top left") << QSize(200, 100) << QPoint(-5, -20) << QPoint(0, 0);
    QTest::newRow("off the bottom right") << QSize(200, 100) << QPoint(100000, 100000) << QPoint(1, 1);
    // Larger than the screen: its top left corner, title bar and close button first.
    QTest::newRow("wider than the screen") << QSize(5000, 100) << QPoint(30, 60) << QPoint(0, -1);
    QTest::newRow("taller than the screen") << QSize(100, 5000) << QPoint(30, 60) << QPoint(-1, 0);
}

void TestFormPlacement::positionOnScreen()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, asked);
    QFETCH(QPoint, corner);
    QWidget window;
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    const auto place = [](int side, int asked, int start, int length, int frameLength) {
        return side < 0 ? start + asked : side == 0 ? start : start + length - frameLength;
    };
    const QPoint expected(place(corner.x(), asked.x(), area.x(), area.width(), frame.width()),
                          place(corner.y(), asked.y(), area.y(), area.height(), frame.height()));
    QCOMPARE(::positionOnScreen(&window, area.topLeft() + asked), expected);
}

void TestFormPlacement::fitToMainWindow()
{
    QMainWindow main;
    main.setGeometry(100, 80, 600, 400);
    main.show();
    QWidget widget(&main, Qt::Window);
    widget.show();
    const QMargins frame = borders(&widget);
    const QRect area = QRect(main.mapToGlobal(QPoint(0, 0)), main.size()).marginsRemoved(QMargins(20, 20, 20, 20)
                                                                                         + frame);

    // Smaller preferred size: kept and centred over the main window.
    ::fitToMainWindow(&widget, &main, QSize(300, 200), 20);
    QCOMPARE(widget.size(), QSize(300, 200));
    QCOMPARE(widget.pos(), area.topLeft() + QPoint((area.width() - 300) / 2 - frame.left(),
                                                   (area.height() - 200) / 2 - frame.top()));

    // Larger preferred size: bounded to the main window less the margins.
    ::fitToMainWindow(&widget, &main, QSize(2000, 2000), 20);
    QCOMPARE(widget.size(), area.size());
    QCOMPARE(widget.pos(), area.topLeft() - QPoint(frame.left(), frame.top()));

    // No preferred size: the whole main window less the frame.
    ::fitToMainWindow(&widget, &main, QSize(), 0);
    QCOMPARE(widget.size(), main.size().shrunkBy(frame));
}

void TestFormPlacement::fitNeverLeavesTheScreen()
{
    QMainWindow main;
    const QRect avail = main.screen()->availableGeometry();
    main.setGeometry(avail.x() - 500, avail.y() - 300, 600, 400);
    main.show();
    QWidget widget(&main, Qt::Window);
    widget.show();
    ::fitToMainWindow(&widget, &main, QSize(300, 300), 20);
    QCOMPARE(widget.pos(), avail.topLeft());
}

void TestFormPlacement::fitFindsTheMainWindow()
{
    QMainWindow main;
    main.setGeometry(50, 50, 500, 300);
    auto *central = new QWidget;
    main.setCentralWidget(central);
    main.show();
    QWidget widget(central, Qt::Window);
    widget.show();
    ::fitToMainWindow(&widget, nullptr, QSize(), 10);
    QCOMPARE(widget.size(), QSize(480, 280).shrunkBy(borders(&widget)));
}

void TestFormPlacement::fitKeepsToolBarsAndStatusLineInSight_data()
{
    QTest::addColumn<bool>("namesItsArea");
    QTest::newRow("tool bar of the main window") << false;
    // As the program's window, whose own tool bar stands in its central widget above the pages.
    QTest::newRow("tool bar in the central widget, the pages named") << true;
}

void TestFormPlacement::fitKeepsToolBarsAndStatusLineInSight()
{
    QFETCH(bool, namesItsArea);
    TPagesWindow main;
    main.setGeometry(100, 80, 600, 400);
    auto *central = new QWidget(&main);
    auto *layout = new QVBoxLayout(central);
    QToolBar *bar = nullptr;
    if (namesItsArea) {
        bar = new QToolBar(central);
        layout->addWidget(bar);
        main.pages = new QWidget(central);
        layout->addWidget(main.pages, 1);
    } else {
        bar = main.addToolBar(QStringLiteral("tools"));
    }
    bar->addAction(QStringLiteral("Home"));
    main.setCentralWidget(central);
    main.statusBar()->showMessage(QStringLiteral("status"));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QWidget *area = namesItsArea ? main.pages.data() : central;
    QVERIFY(bar->height() > 0 && area->mapTo(&main, QPoint(0, 0)).y() >= bar->height());
    QWidget widget(&main, Qt::Window);
    widget.show();
    const QMargins frame = borders(&widget);
    const QRect fitted = QRect(area->mapToGlobal(QPoint(0, 0)), area->size())
                             .marginsRemoved(QMargins(20, 20, 20, 20) + frame);

    // Bounded to the area less the margins, below the tool bar and above the status line.
    ::fitToMainWindow(&widget, nullptr, QSize(2000, 2000), 20);
    QCOMPARE(widget.size(), fitted.size());
    QCOMPARE(widget.pos(), fitted.topLeft() - QPoint(frame.left(), frame.top()));
    QVERIFY(widget.frameGeometry().top() >= bar->mapToGlobal(QPoint(0, bar->height())).y());
    QVERIFY(widget.frameGeometry().bottom() < main.statusBar()->mapToGlobal(QPoint(0, 0)).y());
}

void TestFormPlacement::dpiScale()
{
    QWidget widget;
    setSimulatedDpi(144);
    QCOMPARE(dpiScaleForWidget(&widget), 1.5);
    QCOMPARE(dpiScaleForWidget(nullptr), 1.5);
    QCOMPARE(dpiScaleForDevice(nullptr), 1.5);
    setSimulatedDpi(0);
    QCOMPARE(dpiScaleForWidget(&widget), widget.logicalDpiY() / 96.0);
    QCOMPARE(dpiScaleForDevice(nullptr), std::ceil(QGuiApplication::primaryScreen()->logicalDotsPerInchY()) / 96.0);
    QCOMPARE(devicePixelRatioOf(nullptr), qApp->devicePixelRatio());
    widget.show();
    QCOMPARE(devicePixelRatioOf(&widget), widget.windowHandle()->devicePixelRatio());
}

void TestFormPlacement::dialogButtons()
{
    QDialog dialog;
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // As Designer forms connect them.
    QObject::connect(box, SIGNAL(accepted()), &dialog, SLOT(accept()));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    connectDialogButtons(&dialog, box);
    dialog.show();
    box->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog.isVisible());
    box->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestFormPlacement::dialogButtonsIgnoreOtherObjects()
{
    QWidget notADialog;
    QDialogButtonBox box(QDialogButtonBox::Ok);
    QObject::connect(&box, SIGNAL(accepted()), &notADialog, SLOT(close()));
    notADialog.show();
    connectDialogButtons(&notADialog, &box);
    box.button(QDialogButtonBox::Ok)->click();
    QVERIFY(!notADialog.isVisible());
}

void TestFormPlacement::properties()
{
    QWidget widget;
    setNoAdjustSize(&widget);
    clearMobileProperty(&widget);
    QCOMPARE(widget.property("no-adjust-size"), QVariant(true));
    QCOMPARE(widget.property("mobile"), QVariant(false));
    setNoAdjustSize(nullptr);
    clearMobileProperty(nullptr);
}

QTEST_MAIN(TestFormPlacement)
#include "tst_form_placement.moc"
