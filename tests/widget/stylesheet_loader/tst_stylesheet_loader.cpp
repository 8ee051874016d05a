#include "widget/stylesheet/stylesheet_loader.h"

#include "widget/chord/chord_frame.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionButton>

namespace {

// Fixed button metrics, so that the variable block can be checked against known numbers.
class TFixedButtonStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return metric == PM_ButtonMargin ? 7 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type == CT_PushButton) {
            const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            // Only the measurement the loader asks for gets the fixed answer.
            if (button && button->text == QLatin1String("Start") && size == QSize(10, 10) && !widget)
                return QSize(83, 31);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

QtMessageHandler previousHandler = nullptr;
QStringList loaderMessages;

void recordLoaderMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "kd.stylesheet_loader") == 0)
        loaderMessages.append(message);
    previousHandler(type, context, message);
}

QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The tests run with debug output off; the loader's own debug lines are part of what they check.
void enableLoaderDebug(QLoggingCategory *category)
{
    // Null while installFilter runs this over the categories that exist already.
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "kd.stylesheet_loader") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

class TStylesheetLoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void variablesHeaderLines();
    void variablesHeaderScale_data();
    void variablesHeaderScale();
    void variablesHeaderHighContrast();
    void compile_data();
    void compile();
    void compileError();
    void sassMessages_data();
    void sassMessages();
    void appliesCompiledSheet();
    void keepsPreviousSheet_data();
    void keepsPreviousSheet();
    void watchesOnlyTheSource();
    void changeNotificationsCoalesce();
    void reloadsWhenTheFileChanges();
    void programStylesheet_data();
    void programStylesheet();
    void disabledButtonsLookDisabled_data();
    void disabledButtonsLookDisabled();
    void plainButtonsLookLikeButtons_data();
    void plainButtonsLookLikeButtons();
    void wrongChordBoxesStandOut_data();
    void wrongChordBoxesStandOut();

private:
    QString writeSource(const QString &name, const QByteArray &scss);
    static int countLoads();

    QTemporaryDir m_dir;
};

void TStylesheetLoaderTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    previousFilter = QLoggingCategory::installFilter(enableLoaderDebug);
    previousHandler = qInstallMessageHandler(recordLoaderMessages);
}

void TStylesheetLoaderTest::init()
{
    loaderMessages.clear();
}

void TStylesheetLoaderTest::cleanup()
{
    qApp->setStyleSheet(QString());
}

QString TStylesheetLoaderTest::writeSource(const QString &name, const QByteArray &scss)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(scss) != scss.size())
        return {};
    return path;
}

int TStylesheetLoaderTest::countLoads()
{
    return int(loaderMessages.filter(QStringLiteral("Loading stylesheet from")).size());
}

void TStylesheetLoaderTest::variablesHeaderLines()
{
    const QString previousStyle = QApplication::style()->name();
    QApplication::setStyle(new TFixedButtonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));

    TStylesheetLoader loader(QStringLiteral("zentoria"));
    const QByteArray header = loader.variablesHeader();
    QApplication::setStyle(previousStyle);

    // Each declaration on a line of its own, none after the last: the source follows directly.
    QVERIFY(!header.endsWith('\n'));
    const QList<QByteArray> lines = header.split('\n');
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(0), QByteArray("$platform: win;"));
    QCOMPARE(lines.at(1), QByteArray("$app: zentoria;"));
    QCOMPARE(lines.at(2), QByteArray("$dpr: 1;"));
    QVERIFY2(lines.at(3).startsWith("$ptscale: ") && lines.at(3).endsWith("/100;"), lines.at(3));
    QCOMPARE(lines.at(4), QByteArray("$style_button_width: 83px;"));
    QCOMPARE(lines.at(5), QByteArray("$style_button_height: 31px;"));
    QCOMPARE(lines.at(6), QByteArray("$style_button_padding: 7px;"));
    QCOMPARE(lines.at(7), QByteArray("$hc: false;"));
    QVERIFY(loaderMessages.contains(QStringLiteral("Style's button size: QSize(83, 31) padding: 7")));

    TStylesheetLoader sibling(QStringLiteral("yarvela"));
    QCOMPARE(sibling.variablesHeader().split('\n').at(1), QByteArray("$app: yarvela;"));
}

void TStylesheetLoaderTest::variablesHeaderScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("96") << 96 << QByteArray("$ptscale: 100/100;");
    QTest::newRow("120") << 120 << QByteArray("$ptscale: 125/100;");
    QTest::newRow("144") << 144 << QByteArray("$ptscale: 150/100;");
    // 100 * 100 / 96 = 104.17: the fraction is dropped, not rounded.
    QTest::newRow("100 truncates") << 100 << QByteArray("$ptscale: 104/100;");
    QTest::newRow("143 truncates") << 143 << QByteArray("$ptscale: 148/100;");
    QTest::newRow("192") << 192 << QByteArray("$ptscale: 200/100;");
}

void TStylesheetLoaderTest::variablesHeaderScale()
{
    QFETCH(int, dpi);
    QFETCH(QByteArray, line);

    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setDpi(dpi);
    QCOMPARE(loader.variablesHeader().split('\n').at(3), line);

    // No dpi of its own (0 or less): the screen's, which the offscreen platform gives as 96.
    QCOMPARE(qCeil(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), 96);
    loader.setDpi(0);
    QCOMPARE(loader.variablesHeader().split('\n').at(3), QByteArray("$ptscale: 100/100;"));
    loader.setDpi(-5);
    QCOMPARE(loader.variablesHeader().split('\n').at(3), QByteArray("$ptscale: 100/100;"));
}

void TStylesheetLoaderTest::variablesHeaderHighContrast()
{
    // This desktop has no high-contrast mode; only the forced option turns it on.
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    QCOMPARE(loader.variablesHeader().split('\n').at(7), QByteArray("$hc: false;"));
    loader.setHighContrast(true);
    QCOMPARE(loader.variablesHeader().split('\n').at(7), QByteArray("$hc: true;"));
    loader.setHighContrast(false);
    QCOMPARE(loader.variablesHeader().split('\n').at(7), QByteArray("$hc: false;"));
}

void TStylesheetLoaderTest::compile_data()
{
    QTest::addColumn<QByteArray>("scss");
    QTest::addColumn<QByteArray>("css");

    QTest::newRow("variable") << QByteArray("$c: #123456;\nQLabel { color: $c; }")
                              << QByteArray("QLabel {\n  color: #123456; }\n");
    QTest::newRow("nesting") << QByteArray("QFrame { QLabel { margin: 2px; } }")
                             << QByteArray("QFrame QLabel {\n  margin: 2px; }\n");
    // Points to pixels at 125 %: 9pt is 12px at 96 dpi, 15px scaled.
    QTest::newRow("scaled points") << QByteArray("$s: 125/100;\nQWidget { font-size: round(9pt / 72pt * 96px * $s); }")
                                   << QByteArray("QWidget {\n  font-size: 15px; }\n");
    // Five digits after the point, not libsass's default of ten.
    QTest::newRow("precision") << QByteArray("QWidget { width: (10px / 3); }")
                               << QByteArray("QWidget {\n  width: 3.33333px; }\n");
    QTest::newRow("utf-8 kept") << QByteArray("QLabel { qproperty-text: \"Größe ♯\"; }")
                                << QByteArray("@charset \"UTF-8\";\nQLabel {\n  qproperty-text: \"Größe ♯\"; }\n");
}

void TStylesheetLoaderTest::compile()
{
    QFETCH(QByteArray, scss);
    QFETCH(QByteArray, css);

    QVERIFY(TStylesheetLoader::compile(scss));
    QCOMPARE(scss, css);
}

void TStylesheetLoaderTest::compileError()
{
    QByteArray text("QLabel { color: $undefined; }");
    const QByteArray original = text;
    QVERIFY(!TStylesheetLoader::compile(text));
    QCOMPARE(text, original);
    QVERIFY(!loaderMessages.filter(QRegularExpression(QStringLiteral("^Error processing stylesheet: .*Undefined variable"))).isEmpty());
}

void TStylesheetLoaderTest::sassMessages_data()
{
    QTest::addColumn<QByteArray>("directive");
    QTest::addColumn<QString>("message");

    QTest::newRow("debug") << QByteArray("@debug") << QStringLiteral("SASS: scale is 1.25");
    QTest::newRow("warn") << QByteArray("@warn") << QStringLiteral("Warning: SASS: scale is 1.25");
    QTest::newRow("error") << QByteArray("@error") << QStringLiteral("Error: SASS: scale is 1.25");
}

void TStylesheetLoaderTest::sassMessages()
{
    QFETCH(QByteArray, directive);
    QFETCH(QString, message);

    // None of the three stops the compilation: the sheet is applied after the message.
    const QString path = writeSource(QStringLiteral("messages.scss"),
                                     directive + " \"scale is #{$ptscale}\";\nQLabel { color: #010203; }\n");
    QVERIFY(!path.isEmpty());
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setDpi(120);
    loader.setSource(path);
    QVERIFY2(loaderMessages.contains(message), qPrintable(loaderMessages.join(QLatin1Char('\n'))));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("color: #010203;")));
}

void TStylesheetLoaderTest::appliesCompiledSheet()
{
    const QString path = writeSource(QStringLiteral("applied.scss"),
                                     "QLabel { font-size: round(12pt / 72pt * 96px * $ptscale); "
                                     "color: if($app == zentoria, #0000ff, #00ff00); }\n");
    QVERIFY(!path.isEmpty());

    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setSource(path);
    QVERIFY(loaderMessages.contains(QStringLiteral("Loading stylesheet from \"%1\"").arg(path)));
    QLabel label;
    label.ensurePolished();
    QCOMPARE(label.font().pixelSize(), 16); // 12pt at 96 dpi
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));

    // A new scale compiles and applies again at once.
    loader.setDpi(144);
    QLabel scaled;
    scaled.ensurePolished();
    QCOMPARE(scaled.font().pixelSize(), 24);
}

void TStylesheetLoaderTest::keepsPreviousSheet_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");

    QTest::newRow("missing") << QStringLiteral("missing.scss") << QByteArray() << QStringLiteral("cannot be read");
    QTest::newRow("empty") << QStringLiteral("empty.scss") << QByteArray(" \n") << QStringLiteral("is empty");
    QTest::newRow("syntax error") << QStringLiteral("broken.scss") << QByteArray("QLabel { color: ; ")
                                  << QStringLiteral("did not compile");
    QTest::newRow("evaluation error") << QStringLiteral("undefined.scss") << QByteArray("QLabel { color: $nope; }")
                                      << QStringLiteral("did not compile");
}

void TStylesheetLoaderTest::keepsPreviousSheet()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);

    const QString good = writeSource(QStringLiteral("good.scss"), "QLabel { color: #abcdef; }\n");
    QVERIFY(!good.isEmpty());
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setSource(good);
    const QString before = qApp->styleSheet();
    QVERIFY(before.contains(QStringLiteral("#abcdef")));

    const QString bad = content.isNull() ? m_dir.filePath(fileName) : writeSource(fileName, content);
    QVERIFY(!bad.isEmpty());
    loader.setSource(bad);
    QCOMPARE(qApp->styleSheet(), before);
    QVERIFY2(!loaderMessages.filter(warning).isEmpty(), qPrintable(loaderMessages.join(QLatin1Char('\n'))));

    // Fixing the file brings the new sheet in.
    QVERIFY(!writeSource(fileName, "QLabel { color: #fedcba; }\n").isEmpty());
    loader.reload();
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#fedcba")));
}

void TStylesheetLoaderTest::watchesOnlyTheSource()
{
    const QString first = writeSource(QStringLiteral("first.scss"), "QLabel { color: #111111; }\n");
    const QString second = writeSource(QStringLiteral("second.scss"), "QLabel { color: #222222; }\n");
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    TStylesheetLoader loader(QStringLiteral("zentoria"));
    auto *watcher = loader.findChild<QFileSystemWatcher *>();
    QVERIFY(watcher);
    loader.setSource(first);
    loader.setSource(first);
    QCOMPARE(watcher->files(), QStringList{first});
    loader.setSource(second);
    QCOMPARE(watcher->files(), QStringList{second});

    // A compiled-in resource never changes: nothing is watched for it.
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    QVERIFY(watcher->files().isEmpty());
}

void TStylesheetLoaderTest::changeNotificationsCoalesce()
{
    const QString path = writeSource(QStringLiteral("burst.scss"), "QLabel { color: #333333; }\n");
    QVERIFY(!path.isEmpty());
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setSource(path);
    auto *timer = loader.findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 500);
    QCOMPARE(countLoads(), 1);

    QVERIFY(!writeSource(QStringLiteral("burst.scss"), "QLabel { color: #444444; }\n").isEmpty());
    QSignalSpy reloads(timer, &QTimer::timeout);
    loader.fileChanged();
    loader.fileChanged();
    loader.fileChanged();
    QVERIFY(reloads.wait(5000));
    QCOMPARE(reloads.size(), 1);
    // Nothing else is pending: the burst gave a single reload.
    QVERIFY(!timer->isActive());
    QCOMPARE(countLoads(), 2);
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#444444")));
}

void TStylesheetLoaderTest::reloadsWhenTheFileChanges()
{
    const QString path = writeSource(QStringLiteral("edited.scss"), "QLabel { color: #555555; }\n");
    QVERIFY(!path.isEmpty());
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setSource(path);
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#555555")));

    auto *timer = loader.findChild<QTimer *>();
    QVERIFY(timer);
    QSignalSpy reloads(timer, &QTimer::timeout);
    QVERIFY(!writeSource(QStringLiteral("edited.scss"), "QLabel { color: #666666; }\n").isEmpty());
    QVERIFY(reloads.wait(10000));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#666666")));

    // An editor that saves by replacing the file: the new file is watched again.
    const QString replacement = writeSource(QStringLiteral("edited.scss.new"), "QLabel { color: #777777; }\n");
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(replacement, path));
    reloads.clear();
    QVERIFY(reloads.wait(10000));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#777777")));
    QCOMPARE(loader.findChild<QFileSystemWatcher *>()->files(), QStringList{path});
}

void TStylesheetLoaderTest::programStylesheet_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QColor>("headingColor");
    QTest::addColumn<int>("headingPixels");

    // heading1 is 16pt: 21.33px at 96 dpi, rounded; 32px at 150 %.
    QTest::newRow("zentoria 96") << QStringLiteral("zentoria") << 96 << QColor(0x0c, 0x31, 0x5a) << 21;
    QTest::newRow("zentoria 144") << QStringLiteral("zentoria") << 144 << QColor(0x0c, 0x31, 0x5a) << 32;
    QTest::newRow("yarvela 96") << QStringLiteral("yarvela") << 96 << QColor(0x00, 0x55, 0x31) << 21;
    QTest::newRow("yarvela 120") << QStringLiteral("yarvela") << 120 << QColor(0x00, 0x55, 0x31) << 27;
}

void TStylesheetLoaderTest::programStylesheet()
{
    QFETCH(QString, appName);
    QFETCH(int, dpi);
    QFETCH(QColor, headingColor);
    QFETCH(int, headingPixels);

    TStylesheetLoader loader(appName);
    loader.setDpi(dpi);
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    QVERIFY2(!qApp->styleSheet().isEmpty(), qPrintable(loaderMessages.join(QLatin1Char('\n'))));

    QLabel heading;
    heading.setProperty("style", QStringLiteral("heading1"));
    heading.ensurePolished();
    QCOMPARE(heading.palette().color(QPalette::WindowText), headingColor);
    QCOMPARE(heading.font().pixelSize(), headingPixels);

    // A look chosen after construction needs a new polish to apply.
    QLabel plain;
    plain.ensurePolished();
    QVERIFY(plain.palette().color(QPalette::WindowText) != headingColor);
    plain.setProperty("style", QStringLiteral("heading1"));
    plain.style()->unpolish(&plain);
    plain.style()->polish(&plain);
    QCOMPARE(plain.palette().color(QPalette::WindowText), headingColor);
}

void TStylesheetLoaderTest::disabledButtonsLookDisabled_data()
{
    QTest::addColumn<QString>("look");
    QTest::newRow("btnStart") << QStringLiteral("btnStart");
    QTest::newRow("btnSubmit") << QStringLiteral("btnSubmit");
    // Start and Resume of a task on the home page.
    QTest::newRow("btnBlankDark") << QStringLiteral("btnBlankDark");
    // "Select", "Options", "Clear My Answer".
    QTest::newRow("btnBlank") << QStringLiteral("btnBlank");
    QTest::newRow("btnBlankNoMin") << QStringLiteral("btnBlankNoMin");
}

// A push button of a filled look is drawn in other colours while it cannot be pressed, so
// that a disabled one does not pass for one that does nothing.
void TStylesheetLoaderTest::disabledButtonsLookDisabled()
{
    QFETCH(QString, look);
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setDpi(96);
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    QVERIFY2(!qApp->styleSheet().isEmpty(), qPrintable(loaderMessages.join(QLatin1Char('\n'))));

    const auto drawn = [&look](bool enabled) {
        QPushButton button(QStringLiteral("Resume"));
        button.setProperty("style", look);
        button.setEnabled(enabled);
        button.resize(120, 40);
        const QImage image = button.grab().toImage();
        // A corner of the face, away from the text.
        return image.pixelColor(6, image.height() / 2);
    };
    const QColor enabled = drawn(true);
    const QColor disabled = drawn(false);
    QVERIFY2(enabled != disabled, qPrintable(enabled.name()));
}

void TStylesheetLoaderTest::plainButtonsLookLikeButtons_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("btnBlank") << QStringLiteral("btnBlank") << true;
    QTest::newRow("btnBlank, disabled") << QStringLiteral("btnBlank") << false;
    QTest::newRow("btnBlankNoMin") << QStringLiteral("btnBlankNoMin") << true;
}

// A plain push button ("Select", "Options", "Clear My Answer") is drawn with an outline
// around its face, not as a bare text on the window, whether it can be pressed or not.
void TStylesheetLoaderTest::plainButtonsLookLikeButtons()
{
    QFETCH(QString, look);
    QFETCH(bool, enabled);
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setDpi(96);
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    QVERIFY2(!qApp->styleSheet().isEmpty(), qPrintable(loaderMessages.join(QLatin1Char('\n'))));

    QPushButton button(QStringLiteral("Select"));
    button.setProperty("style", look);
    button.setEnabled(enabled);
    button.resize(120, 40);
    const QImage image = button.grab().toImage();
    const int middle = image.width() / 2;
    // The top edge above the text, and the face just inside it.
    const QColor edge = image.pixelColor(middle, 0);
    const QColor face = image.pixelColor(middle, 3);
    QVERIFY2(edge != face, qPrintable(edge.name(QColor::HexArgb)));
    QCOMPARE(face.alpha(), 255);
}

void TStylesheetLoaderTest::wrongChordBoxesStandOut_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<bool>("selectable");
    QTest::newRow("result row") << QStringLiteral("IV") << false;
    QTest::newRow("framed box") << QStringLiteral("V|6|4") << true;
    QTest::newRow("jazz symbol") << QStringLiteral("G7") << false;
}

// A chord box that an answer comparison marked wrong ("highlighted", set by the bar chord
// for a wrong answer) is drawn apart from a right one, at its edge and on its face, so that
// the student sees which chord was wrong; a right one keeps the plain look.
void TStylesheetLoaderTest::wrongChordBoxesStandOut()
{
    QFETCH(QString, chord);
    QFETCH(bool, selectable);
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setDpi(96);
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    QVERIFY2(!qApp->styleSheet().isEmpty(), qPrintable(loaderMessages.join(QLatin1Char('\n'))));

    const auto drawn = [&](bool wrong) {
        TChordFrame frame;
        frame.setJazz(chord == QLatin1String("G7"));
        frame.setSelectable(selectable);
        frame.setChord(chord);
        if (wrong)
            setHighlightedProperty(&frame, true);
        frame.resize(60, 30);
        return frame.grab().toImage();
    };
    const QImage right = drawn(false);
    const QImage wrong = drawn(true);
    // The left edge at mid height and a point of the face between the edge and the symbol.
    for (const QPoint &point : {QPoint(0, right.height() / 2), QPoint(3, 3)}) {
        QVERIFY2(right.pixelColor(point) != wrong.pixelColor(point),
                 qPrintable(QStringLiteral("%1,%2: %3").arg(point.x()).arg(point.y()).arg(right.pixelColor(point).name())));
    }
}

QTEST_MAIN(TStylesheetLoaderTest)
#include "tst_stylesheet_loader.moc"
