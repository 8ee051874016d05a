#include "notation/widget/notation_widget.h"
#include "topics/z_scadeg/z_scadeg_drill_form.h"
#include "widget/forms/dpi_scale.h"
#include "z_scadeg_drill_fixture.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <map>

// The boxes under a melody's notes as drawn on the scale-degree drill form: one per note, in
// note order along each system, apart from each other, inside the notation and clear of the
// staff lines above them. On an X server, where one is available, the form is saved beside
// the test program for review.

namespace {

bool dark(QColor colour)
{
    return qGray(colour.rgb()) < 96;
}

// The longest run of dark pixels along a row of the picture, within the columns.
int longestDarkRun(const QImage &image, int y, int left, int right)
{
    int longest = 0;
    int run = 0;
    for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x) {
        run = dark(image.pixelColor(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

QImage shot(QWidget *window, const QString &name)
{
    const QImage image = window->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

} // namespace

class TstZScaDegScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void boxesUnderTheNotes_data();
    void boxesUnderTheNotes();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZScaDegScreens::initTestCase()
{
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    setSimulatedDpi(96);
}

void TstZScaDegScreens::boxesUnderTheNotes_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("terminology");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("key");

    QTest::newRow("two bars, digits, treble") << 2 << "N" << "T" << "1:3#";
    QTest::newRow("eight bars, digits, bass") << 8 << "N" << "B" << "2:2b";
    QTest::newRow("four bars, syllables, alto") << 4 << "S" << "A" << "1:1b";
}

void TstZScaDegScreens::boxesUnderTheNotes()
{
    QFETCH(int, bars);
    QFETCH(QString, terminology);
    QFETCH(QString, clefs);
    QFETCH(QString, key);

    TScaDegDrillFixture fixture;
    setLevel(fixture.level, QStringLiteral("2"), QStringLiteral("1234567"), terminology, key, bars);
    setClefs(fixture.level.clefs, clefs);
    QCOMPARE(fixture.generate(11), QString());
    TZScaDegDrillForm form(&fixture.drill, nullptr);
    form.resize(1000, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.showDrill();
    const QSize size = form.storedSizeHint();
    form.resize(size);
    QCoreApplication::processEvents();
    // Typed in as the drill expects, so that the picture shows the entries.
    if (terminology != u"S") {
        for (qsizetype i = 0; i < form.degreeBoxes().size(); ++i)
            form.degreeBoxes().at(i)->setText(QString::number(fixture.drill.expectedDegrees.at(i)));
    }

    auto *notation = form.findChild<TNotation *>(QStringLiteral("q2NotationPiece"));
    QVERIFY(notation);
    const QList<QLineEdit *> &boxes = form.degreeBoxes();
    QCOMPARE(boxes.size(), fixture.drill.expectedDegrees.size());
    QWidget *inner = notation->InnerWidget();
    const QImage image = shot(&form, QStringLiteral("z_scadeg_boxes_") + QString::fromLatin1(QTest::currentDataTag())
                                                                            .replace(u' ', u'_')
                                                                            .remove(u','));
    const qreal ratio = image.devicePixelRatio();

    // The boxes by their row (one row a system), left to right in note order.
    std::map<int, QList<QRect>> rows;
    for (const QLineEdit *box : boxes) {
        QVERIFY(box->isVisible());
        QCOMPARE(box->parentWidget(), inner);
        const QRect rect = box->geometry();
        QVERIFY2(inner->rect().contains(rect), "a box lies outside the notation");
        QList<QRect> &row = rows[rect.top()];
        if (!row.isEmpty())
            QVERIFY2(row.constLast().right() < rect.left(), "boxes overlap or are out of note order");
        row.append(rect);
    }
    // Every later row lies below the one before, as the systems do.
    QVERIFY(!rows.empty());
    QCOMPARE(qsizetype(rows.size()), qsizetype(notation->SystemCount()));

    // The picture shows the boxes that the notation's scrolled view shows.
    int seen = 0;
    for (const QLineEdit *box : boxes) {
        const QRect inView(box->mapTo(notation->viewport(), QPoint(0, 0)), box->size());
        if (!notation->viewport()->rect().contains(inView))
            continue;
        ++seen;
        const QRect rect(box->mapTo(&form, QPoint(0, 0)) * ratio, box->size() * ratio);
        // No staff line runs through a box: its inside has no dark line across it.
        for (int y = rect.top() + 2; y < rect.bottom() - 1; ++y)
            QVERIFY2(longestDarkRun(image, y, rect.left() + 2, rect.right() - 2) < rect.width() - 4,
                     "a staff line runs through a box");
        // Above the box, within a staff's height, the staff is drawn.
        bool staffAbove = false;
        for (int y = rect.top() - 1; y > std::max(0, rect.top() - int(120 * ratio)) && !staffAbove; --y)
            staffAbove = longestDarkRun(image, y, rect.left() - 4, rect.right() + 4) >= rect.width() + 8;
        QVERIFY2(staffAbove, "no staff above a box");
    }
    QVERIFY(seen > 0);
}

QTEST_MAIN(TstZScaDegScreens)
#include "tst_z_scadeg_screens.moc"
