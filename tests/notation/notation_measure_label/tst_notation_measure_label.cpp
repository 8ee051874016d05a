/*
 * Checks measure labels and their groups: default values, placement around the anchor, reuse of
 * fonts, the life of the HTML document, loading of pictures and style sheets, conversion to and
 * from QFont, and copying of groups. Most tests fill in the public fields of a label, call
 * Layout() and then read textItem or Document(), since the results belong to the last layout and
 * not to the fields as they stand. Tests with a _data partner run once per row, each time with a
 * fresh label. The fonts loaded at the start are shared by the whole run, so sharedFonts compares
 * counts instead of expecting a fixed number.
 */
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_text_fonts.h"
#include "notation/symbols/notation_measure_label.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>

namespace {

QImage square(int side)
{
    // QImage leaves the pixels of a new image uninitialised, so the fill is needed before the
    // picture is saved.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

TNotationMeasureLabel htmlLabel(const QString &html)
{
    TNotationMeasureLabel label;
    label.html = true;
    label.text = html;
    return label;
}

} // namespace

// Qt Test finds the tests through the private slots, runs initTestCase() before the others, and
// calls a slot ending in _data to build the rows of the test it is named after.
class tst_NotationMeasureLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void anchors_data();
    void anchors();
    void sharedFonts();
    void htmlDocumentLifetime();
    void htmlResources_data();
    void htmlResources();
    void htmlStyleSheets_data();
    void htmlStyleSheets();
    void fontRoundTrip();
    void groupAssign();
};

void tst_NotationMeasureLabel::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationMeasureLabel::defaults()
{
    const TNotationMeasureLabel label;
    // Position 1 is below the anchor and 0 above, as the rows of anchors_data() use them.
    QCOMPARE(label.position, 1);
    QCOMPARE(label.align, Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(label.colour, QColor(Qt::black));
    QCOMPARE(label.fontFamily, QStringLiteral("Arial"));
    QCOMPARE(label.size, 10);
    QVERIFY(!label.html && !label.bold && !label.italic && !label.underline && !label.between);
    const TNotationMeasureLabelGroup group;
    QCOMPARE(group.position, 1);
    QVERIFY(!group.between);
}

void tst_NotationMeasureLabel::anchors_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("html");

    QTest::newRow("above, plain") << 0 << false;
    QTest::newRow("below, plain") << 1 << false;
    QTest::newRow("above, html") << 0 << true;
    QTest::newRow("below, html") << 1 << true;
}

// Labels above stand on their anchor, labels below hang from it; both are centred.
void tst_NotationMeasureLabel::anchors()
{
    QFETCH(int, position);
    QFETCH(bool, html);

    TNotationMeasureLabel label;
    label.position = position;
    label.html = html;
    label.text = html ? QStringLiteral("<b>I</b>V<sup>7</sup>") : QStringLiteral("do re mi");
    const int width = label.Layout();
    const TNotationRect r = label.textItem.rect;
    // Rules out an empty rectangle, which would satisfy the edge and centring checks below without
    // any text being laid out.
    QVERIFY(width > 10);
    QCOMPARE(width, r.Width());
    if (position == 0)
        QCOMPARE(r.y2, 0);
    else
        QCOMPARE(r.y1, 0);
    // The anchor is at x = 0, so a centred label has x1 = -x2. An odd width cannot be halved in
    // whole units: edges of -7 and 8 add up to 1 and still pass.
    QVERIFY(std::abs(r.x1 + r.x2) <= 1);
    QCOMPARE(label.Document() != nullptr, html);
    if (!html)
        QVERIFY(label.textItem.font >= TNotationFontRoleNS::FontUser);
}

void tst_NotationMeasureLabel::sharedFonts()
{
    TNotationMeasureLabel a;
    a.text = QStringLiteral("la");
    a.italic = true;
    TNotationMeasureLabel b = a;
    b.text = QStringLiteral("sol");
    a.Layout();
    // Counted after the first layout, so the font made for a is already included; an unchanged
    // count after b.Layout() shows that different text alone adds no font.
    const int fonts = userFontCount();
    b.Layout();
    QCOMPARE(b.textItem.font, a.textItem.font);
    QCOMPARE(userFontCount(), fonts);
    b.colour = Qt::red;
    b.Layout();
    QVERIFY(b.textItem.font != a.textItem.font);
    // Back to the colour of a, so that alignment is the only font setting in which the two labels
    // differ.
    b.colour = Qt::black;
    b.align = Qt::AlignRight;
    b.Layout();
    QVERIFY(b.textItem.font != a.textItem.font);
}

void tst_NotationMeasureLabel::htmlDocumentLifetime()
{
    TNotationMeasureLabel label = htmlLabel(QStringLiteral("<i>rit.</i>"));
    label.Layout();
    QVERIFY(label.Document());
    QCOMPARE(label.Document()->toPlainText(), QStringLiteral("rit."));

    // Copies never share the document; they make their own at their next layout.
    TNotationMeasureLabel copy(label);
    QVERIFY(!copy.Document());
    copy.Layout();
    QVERIFY(copy.Document());
    QVERIFY(copy.Document() != label.Document());
    TNotationMeasureLabel assigned;
    // Laid out while still plain. The assignment then turns html on, yet Document() has to stay
    // null until the next layout.
    assigned.Layout();
    assigned = label;
    QVERIFY(!assigned.Document());

    // Changing the flag is not enough; the layout that follows is what drops the document.
    label.html = false;
    label.Layout();
    QVERIFY(!label.Document());
}

void tst_NotationMeasureLabel::htmlResources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("shown");

    QTest::newRow("local file") << QStringLiteral("file:%1") << false;
    QTest::newRow("relative path") << QStringLiteral("%1") << false;
    QTest::newRow("remote address") << QStringLiteral("http://127.0.0.1:9%1") << false;
    // Not a template like the other rows but a marker, for which the test builds a data URI
    // itself.
    QTest::newRow("inline data") << QStringLiteral("data") << true;
}

// Pictures in label HTML come from the program's resources or inline data only; a
// stored document cannot make the label read local files.
void tst_NotationMeasureLabel::htmlResources()
{
    QFETCH(QString, source);
    QFETCH(bool, shown);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    // The picture really exists on disk, so a row that expects nothing shown cannot pass merely
    // because the file is missing.
    QVERIFY(square(80).save(path));
    QString src;
    if (source == QLatin1String("data")) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A buffer has no file name to take the format from, so it is named here.
        square(80).save(&buffer, "PNG");
        src = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    } else {
        src = source.arg(path);
    }
    TNotationMeasureLabel label = htmlLabel(QStringLiteral("<img src=\"%1\">").arg(src));
    label.Layout();
    // The picture is 80 pixels a side and the label holds nothing else, so the rectangle reaches
    // 80 only when the picture was loaded. With shown false, both sides must stay below 80.
    QCOMPARE(label.textItem.rect.Width() >= 80, shown);
    QCOMPARE(label.textItem.rect.Height() >= 80, shown);
}

void tst_NotationMeasureLabel::htmlStyleSheets_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("applied");

    // An empty link writes the style sheet inline.
    QTest::newRow("inline style") << QString() << true;
    QTest::newRow("local file") << QStringLiteral("file:%1") << false;
    QTest::newRow("relative path") << QStringLiteral("%1") << false;
}

// Style sheets in label HTML apply when written inline, never when read from a file.
void tst_NotationMeasureLabel::htmlStyleSheets()
{
    QFETCH(QString, link);
    QFETCH(bool, applied);

    // Large enough to tell the cases apart by height: one letter at 120px passes the limit of 100
    // used below, while at the default label size it stays far under it.
    const QString css = QStringLiteral("p { font-size: 120px; }");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("label.css"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(css.toUtf8());
    // Closing flushes the rule to disk before the layout, so a linked sheet is complete if
    // anything reads it.
    file.close();
    const QString head = link.isEmpty()
        ? QStringLiteral("<style>%1</style>").arg(css)
        : QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">").arg(link.arg(path));
    TNotationMeasureLabel label =
        htmlLabel(QStringLiteral("<html><head>%1</head><body><p>x</p></body></html>").arg(head));
    label.Layout();
    QCOMPARE(label.textItem.rect.Height() >= 100, applied);
}

void tst_NotationMeasureLabel::fontRoundTrip()
{
    TNotationMeasureLabel label;
    QFont font(QStringLiteral("DejaVu Serif"), 14);
    // Two flags are set and italic is left off, so a mix-up between them would show.
    font.setBold(true);
    font.setUnderline(true);
    label.FontSet(font);
    QCOMPARE(label.fontFamily, QStringLiteral("DejaVu Serif"));
    QCOMPARE(label.size, 14);
    QVERIFY(label.bold && label.underline && !label.italic);
    const QFont back = label.Font();
    QCOMPARE(back.weight(), QFont::Bold);
    QCOMPARE(back.pointSize(), 14);
    QVERIFY(back.underline());
}


void tst_NotationMeasureLabel::groupAssign()
{
    TNotationMeasureLabelGroup group;
    group.position = 0;
    group.between = true;
    for (const QString &text : {QStringLiteral("I"), QStringLiteral("IV"), QStringLiteral("V")}) {
        auto *label = new TNotationMeasureLabel;
        label->text = text;
        group.labels.append(label);
    }
    TNotationMeasureLabelGroup copy;
    // Gives the target a label of its own beforehand: a final size of 3, not 4, shows that
    // Assign() replaces the list instead of appending to it.
    copy.labels.append(new TNotationMeasureLabel);
    copy.Assign(group);
    QCOMPARE(copy.position, 0);
    QVERIFY(copy.between);
    QCOMPARE(copy.labels.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The pointers must differ while the texts agree, so each group has its own label objects
        // and clearing one leaves the other intact.
        QVERIFY(copy.labels.at(i) != group.labels.at(i));
        QCOMPARE(copy.labels.at(i)->text, group.labels.at(i)->text);
    }
    copy.Clear();
    QVERIFY(copy.labels.isEmpty());
}

// Supplies main() and creates the application object that fonts and text documents rely on.
QTEST_MAIN(tst_NotationMeasureLabel)
#include "tst_notation_measure_label.moc"
