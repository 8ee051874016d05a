#include "instrument_shot.h"
#include "packaged_test_database.h"
#include "screenshot_suffix.h"

#include "widget/sound/guitar_tab.h"

#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>
#include <QtTest/QTest>

#include <algorithm>

namespace {

QImage drawn(const TGuitarTab &tab)
{
    QImage image(140, 130, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    tab.drawTab(painter);
    return image;
}

bool darkNear(const QImage &image, QPoint p, int radius = 1)
{
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            if (QColor(image.pixel(x, y)).lightness() < 128)
                return true;
    return false;
}

// The vertical centres of the filled markers drawn on string n's column: runs of at least
// ten dark pixels down a line through the markers beside the string (the grid's lines
// and the barre's arc are thinner).
QList<int> markerCentres(const QImage &image, int string)
{
    const int x = TGuitarTab::columnLeft(string) + 12;
    QList<int> centres;
    int runStart = -1;
    for (int y = 0; y <= image.height(); ++y) {
        const bool dark = y < image.height() && QColor(image.pixel(x, y)).lightness() < 128;
        if (dark && runStart < 0)
            runStart = y;
        if (!dark && runStart >= 0) {
            if (y - runStart >= 10)
                centres.append((runStart + y) / 2);
            runStart = -1;
        }
    }
    return centres;
}

bool anyDark(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 128)
                return true;
    return false;
}

} // namespace

class tst_GuitarTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapes_data();
    void shapes();
    void incompleteTextsDrawNothing_data();
    void incompleteTextsDrawNothing();
    void properties();
    void suppliedSymbolsShowTheirNotes();
    void shapeUpTheNeck();
};

void tst_GuitarTab::shapes_data()
{
    QTest::addColumn<QStringList>("strings"); // string 1 (high E) .. 6 (low E)
    QTest::addColumn<QList<QPoint>>("dark");
    QTest::addColumn<QList<QPoint>>("light");
    // C major: x over the low E, open G and high E, fingers at A3, D2, B1.
    QTest::newRow("C major") << QStringList{"O", "P1", "O", "P2", "P3", "U"}
                             << QList<QPoint>{{20, 20}, {12, 12}, {28, 12}, {112, 20}, {72, 20}, {40, 80}, {60, 60}, {100, 40}}
                             << QList<QPoint>{{120, 20}, {80, 20}, {45, 42}, {105, 82}};
    // Barre at fret 1 from the low E to the high E: dots on both and an arc above.
    QTest::newRow("barre") << QStringList{"", "", "", "", "", "B11"}
                           << QList<QPoint>{{20, 40}, {120, 40}, {70, 15}}
                           << QList<QPoint>{{70, 40}, {65, 62}, {70, 25}};
    // Ebm7b5 up the neck, from the sixth fret: its number beside the first row, fingers at
    // A6, D7, G6 and B7 in the grid's first two rows, nothing below.
    QTest::newRow("up the neck") << QStringList{"U", "P7", "P6", "P7", "P6", "U"}
                                 << QList<QPoint>{{20, 20}, {120, 20}, {44, 44}, {64, 64}, {84, 44}, {104, 64}}
                                 << QList<QPoint>{{45, 62}, {65, 42}, {85, 82}, {105, 102}, {134, 62}};
}

void tst_GuitarTab::shapes()
{
    QFETCH(QStringList, strings);
    QFETCH(QList<QPoint>, dark);
    QFETCH(QList<QPoint>, light);
    TGuitarTab tab;
    tab.setStrings(strings[0], strings[1], strings[2], strings[3], strings[4], strings[5]);
    const QImage image = drawn(tab);
    for (const QPoint &p : dark)
        QVERIFY2(darkNear(image, p), qPrintable(QStringLiteral("(%1, %2) should be drawn").arg(p.x()).arg(p.y())));
    for (const QPoint &p : light)
        QVERIFY2(!darkNear(image, p, 0), qPrintable(QStringLiteral("(%1, %2) should be empty").arg(p.x()).arg(p.y())));
    // The grid: the low E string at x 20, the nut at y 30.
    QVERIFY(darkNear(image, QPoint(20, 100), 0));
    QVERIFY(darkNear(image, QPoint(50, 30), 0));
    if (!kdScreenshotSuffix().isEmpty()) {
        tab.resize(140, 130);
        instrumentShot(&tab, QStringLiteral("guitar_tab_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    }
}

void tst_GuitarTab::incompleteTextsDrawNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("P without a fret") << "P";
    QTest::newRow("B without a string") << "B1";
    QTest::newRow("unknown letter") << "X3";
}

void tst_GuitarTab::incompleteTextsDrawNothing()
{
    QFETCH(QString, text);
    TGuitarTab empty;
    TGuitarTab tab;
    tab.setString6ELow(text);
    tab.setString3G(text);
    QCOMPARE(drawn(tab), drawn(empty));
}

void tst_GuitarTab::properties()
{
    TGuitarTab tab;
    QCOMPARE(tab.minimumSize(), QSize(140, 130));
    QVERIFY(tab.setProperty("string1EHigh", QStringLiteral("O")));
    QVERIFY(tab.setProperty("string6ELow", QStringLiteral("U")));
    QCOMPARE(tab.string1EHigh(), QStringLiteral("O"));
    QCOMPARE(tab.property("string6ELow").toString(), QStringLiteral("U"));
    tab.clear();
    QVERIFY(tab.string1EHigh().isEmpty());
    QVERIFY(tab.string6ELow().isEmpty());
}

// Every guitar chord symbol the program is supplied with, drawn: each stopped string shows
// its marker inside the four frets of the grid, at its fret counted from the grid's first
// row, which is the nut's first fret unless the shape reaches past the fourth fret; then it
// is the shape's lowest fret, whose number stands beside that row.
void tst_GuitarTab::suppliedSymbolsShowTheirNotes()
{
    TPackagedTestDatabase packaged(QStringLiteral("guitar_tab"));
    QSqlDatabase database = packaged.open();
    QVERIFY(database.isValid());
    const QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT GS_NUM, E_STRING_HIGH, B_STRING, G_STRING, D_STRING, A_STRING, E_STRING_LOW "
                                 "FROM C_GUITAR_SYMBOL ORDER BY GS_NUM"));
    QVERIFY(rows.size() > 40);
    QVERIFY2(!rows.constFirst().startsWith(QLatin1String("error")), qPrintable(rows.constFirst()));
    int upTheNeck = 0;
    for (const QString &row : rows) {
        QStringList strings = row.split(QLatin1Char('|'));
        QCOMPARE(strings.size(), 7);
        const QString number = strings.takeFirst();
        for (QString &text : strings) {
            if (text == QLatin1String("<null>"))
                text.clear();
        }
        // The fret each string is stopped at (0 for none), barres giving their far string too.
        QList<int> stopped(7, 0);
        for (int string = 1; string <= 6; ++string) {
            const QString &text = strings.at(string - 1);
            if (text.size() >= 2 && text.at(0) == QLatin1Char('P') && text.at(1).isDigit())
                stopped[string] = text.at(1).digitValue();
            if (text.size() >= 3 && text.at(0) == QLatin1Char('B') && text.at(1).isDigit() && text.at(2).isDigit()) {
                stopped[string] = text.at(1).digitValue();
                stopped[text.at(2).digitValue()] = text.at(1).digitValue();
            }
        }
        int lowest = 10;
        int highest = 0;
        for (int string = 1; string <= 6; ++string) {
            if (stopped.at(string) > 0) {
                lowest = std::min(lowest, stopped.at(string));
                highest = std::max(highest, stopped.at(string));
            }
        }
        const int first = highest > 4 ? lowest : 1;
        upTheNeck += first > 1 ? 1 : 0;

        TGuitarTab tab;
        tab.setStrings(strings[0], strings[1], strings[2], strings[3], strings[4], strings[5]);
        const QImage image = drawn(tab);
        const QString symbol = QStringLiteral("symbol %1 (%2)").arg(number, strings.join(QLatin1Char(' ')));
        for (int string = 1; string <= 6; ++string) {
            const QList<int> centres = markerCentres(image, string);
            if (stopped.at(string) == 0) {
                QVERIFY2(centres.isEmpty(), qPrintable(symbol + QStringLiteral(": a marker on string %1").arg(string)));
                continue;
            }
            QVERIFY2(centres.size() == 1,
                     qPrintable(symbol + QStringLiteral(": %1 markers on string %2").arg(centres.size()).arg(string)));
            QCOMPARE(centres.constFirst(), 40 + 20 * (stopped.at(string) - first));
        }
        // The position number beside the first row, only for a shape up the neck.
        QVERIFY2(anyDark(image, QRect(129, 32, 11, 16)) == (first > 1), qPrintable(symbol));
    }
    // The barre and jazz shapes up the neck are among them.
    QVERIFY(upTheNeck >= 9);
}

// A shape wider than four frets lengthens the grid, so that its highest note is drawn on it.
void tst_GuitarTab::shapeUpTheNeck()
{
    TGuitarTab tab;
    tab.setStrings(QStringLiteral("P7"), QString(), QString(), QString(), QString(), QStringLiteral("P2"));
    QCOMPARE(tab.firstFret(), 2);
    QCOMPARE(tab.shownFrets(), 6);
    QCOMPARE(tab.minimumSize(), QSize(140, 170));
    QImage image(140, 170, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    tab.drawTab(painter);
    painter.end();
    QCOMPARE(markerCentres(image, 6), QList<int>{40});
    QCOMPARE(markerCentres(image, 1), QList<int>{140});
    // The grid's last fret line lies below it.
    QVERIFY(darkNear(image, QPoint(70, 150), 0));
    tab.clear();
    QCOMPARE(tab.firstFret(), 1);
    QCOMPARE(tab.minimumSize(), QSize(140, 130));
}

QTEST_MAIN(tst_GuitarTab)
#include "tst_guitar_tab.moc"
