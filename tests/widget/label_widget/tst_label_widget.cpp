#include "widget/controls/label_widget.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The offscreen platform gets three screens side by side, scaled to the device pixel
// ratios the label must tell apart. (Its windows ignore a screen's own "dpr" setting,
// so the ratios come from the per-screen scale factors instead.)
struct TScreenSetup
{
    const char *name;
    double ratio;
};
constexpr TScreenSetup screenSetups[] = {{"plain", 1.0}, {"dense", 2.0}, {"medium", 1.5}};

QScreen *screenNamed(const QString &name)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

QtMessageHandler previousHandler = nullptr;
QStringList labelMessages;

void recordLabelMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "kd.widget.label_widget") == 0)
        labelMessages.append(message);
    previousHandler(type, context, message);
}

QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The tests run with debug output off; the label's fallback trace is part of what they check.
void enableLabelDebug(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "kd.widget.label_widget") == 0)
        category->setEnabled(QtDebugMsg, true);
}

QImage filledImage(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray svgBytes(int width, int height, const QString &fill = QStringLiteral("#00ff00"))
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
        .arg(width)
        .arg(height)
        .arg(fill)
        .toUtf8();
}

QColor centreColor(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Delivers the event through the application, so that an ignored event goes on to the parent.
class TEventCounter : public QObject
{
public:
    QList<QEvent::Type> seen;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel || event->type() == QEvent::ContextMenu)
            seen.append(event->type());
        return false;
    }
};

} // namespace

class TLabelWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void variantForScreenRatio_data();
    void variantForScreenRatio();
    void followsWindowAcrossScreens();
    void missingDoubleFileIsTraced();
    void otherSourcesReplaceTheName();
    void clicksCarryCurrentValue();
    void disabledLabelTakesNoInput();
    void svgDataIsRecognisedByContent_data();
    void svgDataIsRecognisedByContent();
    void fitModeShrinksBitmapsButNotSvg();
    void resizeToFitScalesSvgDown();
    void sameScaleDoesNotAdjustSize();
    void selectedRestylesAtOnce();

private:
    std::unique_ptr<QWidget> window(const QString &screenName);
    QString plainPath() const { return mDir.filePath(QStringLiteral("pic.png")); }

    QTemporaryDir mDir;
    QString mLoneImage;
};

void TLabelWidgetTest::initTestCase()
{
    QVERIFY(mDir.isValid());
    for (const TScreenSetup &setup : screenSetups)
        QVERIFY2(screenNamed(QString::fromLatin1(setup.name)), setup.name);
    QCOMPARE(screenNamed(QStringLiteral("dense"))->devicePixelRatio(), 2.0);
    // Plain picture red 40 x 20; its double-resolution form blue 80 x 40.
    QVERIFY(filledImage(QSize(40, 20), Qt::red).save(plainPath()));
    QVERIFY(filledImage(QSize(80, 40), Qt::blue).save(mDir.filePath(QStringLiteral("pic@2x.png"))));
    mLoneImage = mDir.filePath(QStringLiteral("lone.png"));
    QVERIFY(filledImage(QSize(30, 30), Qt::red).save(mLoneImage));

    previousHandler = qInstallMessageHandler(recordLabelMessages);
    previousFilter = QLoggingCategory::installFilter(enableLabelDebug);
}

void TLabelWidgetTest::init()
{
    labelMessages.clear();
}

void TLabelWidgetTest::cleanup()
{
    qApp->setStyleSheet(QString());
}

std::unique_ptr<QWidget> TLabelWidgetTest::window(const QString &screenName)
{
    auto top = std::make_unique<QWidget>();
    QScreen *screen = screenNamed(screenName);
    top->setScreen(screen);
    top->move(screen->geometry().topLeft() + QPoint(10, 10));
    top->resize(300, 200);
    return top;
}

void TLabelWidgetTest::variantForScreenRatio_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<double>("sourceRatio");
    QTest::addColumn<QColor>("shown");

    QTest::newRow("ratio 1 shows the plain file") << "plain" << 1.0 << QColor(Qt::red);
    QTest::newRow("ratio 2 shows the @2x file") << "dense" << 2.0 << QColor(Qt::blue);
    QTest::newRow("ratio 1.5 shows the plain file") << "medium" << 1.0 << QColor(Qt::red);
}

void TLabelWidgetTest::variantForScreenRatio()
{
    QFETCH(QString, screen);
    QFETCH(double, sourceRatio);
    QFETCH(QColor, shown);

    auto top = window(screen);
    auto *label = new TLabelWidget(top.get());
    label->setImageName(plainPath());
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));

    const QPixmap pixmap = label->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), sourceRatio);
    QCOMPARE(centreColor(pixmap), shown);
    // Whichever file is shown, the picture keeps the plain file's size on screen.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(40, 20));
    QCOMPARE(label->minimumSizeHint(), QSize(40, 20));
}

void TLabelWidgetTest::followsWindowAcrossScreens()
{
    auto top = window(QStringLiteral("plain"));
    auto *label = new TLabelWidget(top.get());
    label->setImageName(plainPath());
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    QCOMPARE(centreColor(label->pixmap()), QColor(Qt::red));

    top->windowHandle()->setScreen(screenNamed(QStringLiteral("dense")));
    QCOMPARE(label->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(centreColor(label->pixmap()), QColor(Qt::blue));

    top->windowHandle()->setScreen(screenNamed(QStringLiteral("plain")));
    QCOMPARE(label->pixmap().devicePixelRatio(), 1.0);
    QCOMPARE(centreColor(label->pixmap()), QColor(Qt::red));
}

void TLabelWidgetTest::missingDoubleFileIsTraced()
{
    auto top = window(QStringLiteral("dense"));
    auto *label = new TLabelWidget(top.get());
    label->setImageName(mLoneImage);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));

    QCOMPARE(centreColor(label->pixmap()), QColor(Qt::red));
    QCOMPARE(label->pixmap().deviceIndependentSize().toSize(), QSize(30, 30));
    const QString doublePath = mDir.filePath(QStringLiteral("lone@2x.png"));
    const QString trace = doublePath + QStringLiteral(" missing, using ") + mLoneImage + QStringLiteral(" instead");
    QVERIFY2(labelMessages.contains(trace), qPrintable(labelMessages.join(QLatin1Char('\n'))));
}

void TLabelWidgetTest::otherSourcesReplaceTheName()
{
    auto top = window(QStringLiteral("plain"));
    auto *label = new TLabelWidget(top.get());
    label->setImageName(plainPath());
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));

    // Data given later is what the label shows, on every screen.
    QCOMPARE(label->setImageData(svgBytes(20, 20)), QSize(20, 20));
    top->windowHandle()->setScreen(screenNamed(QStringLiteral("dense")));
    QCOMPARE(centreColor(label->pixmap()), QColor(0, 255, 0));

    label->setImageName(plainPath());
    QCOMPARE(centreColor(label->pixmap()), QColor(Qt::blue));
    label->setImageName(QString());
    QVERIFY(label->pixmap().isNull());
}

void TLabelWidgetTest::clicksCarryCurrentValue()
{
    TLabelWidget label;
    label.resize(40, 20);
    QSignalSpy clicked(&label, &TLabelWidget::clicked);
    QSignalSpy values(&label, &TLabelWidget::clickedValue);

    label.setIntValue(7);
    QTest::mouseClick(&label, Qt::LeftButton);
    label.setProperty("intValue", 9);
    // Any button counts.
    QTest::mouseClick(&label, Qt::RightButton);

    QCOMPARE(clicked.size(), 2);
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.at(0).at(0).toInt(), 7);
    QCOMPARE(values.at(1).at(0).toInt(), 9);
}

void TLabelWidgetTest::disabledLabelTakesNoInput()
{
    QWidget parent;
    TEventCounter counter;
    parent.installEventFilter(&counter);
    auto *label = new TLabelWidget(&parent);
    label->resize(40, 20);
    label->setEnabled(false);
    QSignalSpy clicked(label, &TLabelWidget::clicked);
    QSignalSpy values(label, &TLabelWidget::clickedValue);

    QTest::mouseClick(label, Qt::LeftButton);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(label, &wheel);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &menu);

    QCOMPARE(clicked.size(), 0);
    QCOMPARE(values.size(), 0);
    // A disabled plain widget would hand both on to its parent.
    QVERIFY2(counter.seen.isEmpty(), "the disabled label passed input on to its parent");

    label->setEnabled(true);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

void TLabelWidgetTest::svgDataIsRecognisedByContent_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("result");
    QTest::addColumn<bool>("svgShown");

    QTest::newRow("svg") << svgBytes(50, 30) << QSize(50, 30) << true;
    QTest::newRow("png") << pngBytes(filledImage(QSize(12, 8), Qt::red)) << QSize(12, 8) << false;
    // The marker decides: a PNG that carries it is read as (broken) SVG.
    QTest::newRow("png carrying the svg marker")
        << pngBytes(filledImage(QSize(12, 8), Qt::red)) + "<svg" << QSize() << false;
    QTest::newRow("garbage") << QByteArray("not a picture") << QSize() << false;
}

void TLabelWidgetTest::svgDataIsRecognisedByContent()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, result);
    QFETCH(bool, svgShown);

    auto top = window(QStringLiteral("plain"));
    auto *label = new TLabelWidget(top.get());
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));

    QCOMPARE(label->setImageData(data), result);
    if (svgShown) {
        QCOMPARE(label->size(), result);
        QCOMPARE(label->pixmap().size(), result);
        QCOMPARE(centreColor(label->pixmap()), QColor(0, 255, 0));
        // A picture of the same size causes no resize, and is drawn all the same.
        QCOMPARE(label->setImageData(svgBytes(result.width(), result.height(), QStringLiteral("#0000ff"))), result);
        QCOMPARE(centreColor(label->pixmap()), QColor(0, 0, 255));
    }
}

void TLabelWidgetTest::fitModeShrinksBitmapsButNotSvg()
{
    auto top = window(QStringLiteral("plain"));
    auto *bitmap = new TLabelWidget(top.get());
    auto *svg = new TLabelWidget(top.get());
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));

    bitmap->setImagePixmap(QPixmap::fromImage(filledImage(QSize(100, 50), Qt::red)));
    bitmap->resize(40, 40);
    // Width-bound: 100 x 50 into 40 wide keeps the aspect ratio.
    QCOMPARE(bitmap->pixmap().size(), QSize(40, 20));
    bitmap->resize(200, 10);
    QCOMPARE(bitmap->pixmap().size(), QSize(20, 10));

    QCOMPARE(svg->setImageData(svgBytes(60, 40)), QSize(60, 40));
    svg->resize(30, 30);
    QCOMPARE(svg->pixmap().size(), QSize(60, 40));
}

void TLabelWidgetTest::resizeToFitScalesSvgDown()
{
    auto top = window(QStringLiteral("dense"));
    auto *svg = new TLabelWidget(top.get());
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));

    svg->setResizeImageToFit(true);
    svg->setImageData(svgBytes(60, 40));
    QCOMPARE(svg->minimumSizeHint(), QSize(1, 1));
    svg->resize(30, 40);
    // Factor min(30/60, 40/40) = 0.5; rendered at the window's ratio 2.
    QCOMPARE(svg->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(svg->pixmap().deviceIndependentSize().toSize(), QSize(30, 20));
    svg->resize(600, 400);
    // Never enlarged beyond its own size.
    QCOMPARE(svg->pixmap().deviceIndependentSize().toSize(), QSize(60, 40));
}

void TLabelWidgetTest::sameScaleDoesNotAdjustSize()
{
    TLabelWidget label;
    label.setImageData(svgBytes(50, 30));
    label.resize(10, 10);
    label.setScale(1.0);
    QCOMPARE(label.size(), QSize(10, 10));
    label.setScale(2.0);
    QCOMPARE(label.size(), QSize(100, 60));
}

void TLabelWidgetTest::selectedRestylesAtOnce()
{
    qApp->setStyleSheet(QStringLiteral("TLabelWidget { background: white; }"
                                       "TLabelWidget[selected=\"true\"] { background: rgb(0, 0, 255); }"));
    TLabelWidget label;
    label.resize(20, 20);
    label.ensurePolished();
    QImage before(label.size(), QImage::Format_ARGB32);
    label.render(&before);
    QCOMPARE(before.pixelColor(10, 10), QColor(Qt::white));

    label.setSelected(true);
    QVERIFY(label.isSelected());
    QImage after(label.size(), QImage::Format_ARGB32);
    label.render(&after);
    QCOMPARE(after.pixelColor(10, 10), QColor(0, 0, 255));
}

int main(int argc, char *argv[])
{
    QTemporaryDir configDir;
    QJsonArray screens;
    QStringList factors;
    int x = 0;
    for (const TScreenSetup &setup : screenSetups) {
        screens.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(setup.name)},
                                   {QStringLiteral("x"), x},
                                   {QStringLiteral("y"), 0},
                                   {QStringLiteral("width"), 800},
                                   {QStringLiteral("height"), 600},
                                   {QStringLiteral("logicalDpi"), 96},
                                   {QStringLiteral("logicalBaseDpi"), 96}});
        factors.append(QString::fromLatin1(setup.name) + QLatin1Char('=') + QString::number(setup.ratio));
        x += 800;
    }
    const QString configPath = configDir.filePath(QStringLiteral("screens.json"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), screens}}).toJson());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configPath));
    qputenv("QT_SCREEN_SCALE_FACTORS", factors.join(QLatin1Char(';')).toLatin1());

    QApplication app(argc, argv);
    TLabelWidgetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_label_widget.moc"
