/*
 * Loads two lesson pages into a shown TLessonWidget, grabs it as an image and checks that the
 * objects on the page are really drawn, besides their classes, sizes, contents and places.
 * initTestCase reads the chord data and registers the creators before any page is loaded. Each
 * test waits until the window is exposed and the objects are visible, and only then takes its
 * picture. The helpers map a widget's logical rectangle to device pixels and reduce it to its
 * darkest and lightest values, which tells a drawn area from a blank one.
 */
#include "screenshot_suffix.h"

#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_cho/z_cho_info_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/lesson/html_object_handler.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/html_play_blob.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/sound/guitar_tab.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

const QString kNotationPage = QStringLiteral("qrc:/lessons/en-US/pages/notation.html");
const QString kMixedPage = QStringLiteral("qrc:/lessons/en-US/pages/mixed.html");

// The widget as drawn, in device pixels, saved beside the test program on the X server
// runs (which name a suffix); the offscreen run saves nothing.
QImage pageShot(QWidget *widget, const QString &name)
{
    // The grabbed pixmap carries the device pixel ratio of the widget and the image keeps it.
    // lightnessIn depends on that ratio to find its pixels.
    const QImage image = widget->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// The darkest and lightest pixel of a logical rectangle of the image.
struct TLightnessRange {
    // The range starts inverted, so the first pixel replaces both ends. If no pixel is read it
    // stays at 255 and 0, which fails the checks for ink and contrast instead of passing them by
    // accident.
    int darkest = 255;
    int lightest = 0;
};

TLightnessRange lightnessIn(const QImage &image, const QRect &logical)
{
    // With a ratio of 2, a logical rectangle at 10,20 of size 30 x 40 becomes one at 20,40 of size
    // 60 x 80. It is then cut to the image, because pixel() may not be asked for a position
    // outside.
    const qreal ratio = image.devicePixelRatio();
    const QRect device = QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                               QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)))
                             .intersected(image.rect());
    TLightnessRange range;
    // bottom() and right() name the last row and column, so both loops include them. For an empty
    // rectangle they lie before the start and nothing is read.
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            range.darkest = qMin(range.darkest, lightness);
            range.lightest = qMax(range.lightest, lightness);
        }
    }
    return range;
}

} // namespace

// The page tests run in the order of their declaration, after initTestCase, and cleanup follows
// each of them.
class TLessonPageShotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void notationPage();
    void pageOfEveryKindOfObject();

private:
    // Kept as a member, so it lives through all tests and not just through initTestCase.
    TPackagedTestDatabase mDatabases{QStringLiteral("lesson-page-shot")};
};

void TLessonPageShotTest::initTestCase()
{
    // The chord panel lists the chords of the library that a page names.
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    registerLessonObjects();
}

void TLessonPageShotTest::cleanup()
{
    // Runs after a failed test too, so the DPI simulated for one page does not reach the next
    // test.
    setSimulatedDpi(0);
}

void TLessonPageShotTest::notationPage()
{
    TLessonWidget widget;
    widget.resize(640, 520);
    widget.loadUrl(kNotationPage);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    // This refers to the handler's own list, which changes when another page is loaded, so it is
    // used only while this page stays.
    const std::vector<HtmlObject> &objects = widget.objectHandler()->objects();
    QCOMPARE(objects.size(), size_t(2));
    QList<QWidget *> scores;
    for (const HtmlObject &object : objects) {
        auto *notation = qobject_cast<TNotation *>(object.widget.data());
        QVERIFY(notation);
        QCOMPARE(notation->PartCount() > 0, true);
        scores.append(notation);
    }
    // Visibility comes with the placing of the objects and may need further events, which
    // QTRY_VERIFY goes on processing. A picture taken earlier could lack the scores.
    QTRY_VERIFY(scores[0]->isVisible() && scores[1]->isVisible());

    const QImage image = pageShot(&widget, QStringLiteral("lesson_notation_page"));
    QVERIFY(!image.isNull());
    for (QWidget *score : std::as_const(scores)) {
        // The score's position is relative to its parent, but the picture shows the lesson widget,
        // so the corner is mapped to that widget first.
        const QRect area(score->mapTo(&widget, QPoint(0, 0)), score->size());
        QVERIFY2(widget.rect().contains(area), qPrintable(QStringLiteral("score outside the page")));
        // Staff lines and notes: dark ink on a light ground.
        const TLightnessRange range = lightnessIn(image, area);
        // Lightness runs from 0 for black to 255 for white, and both limits are needed: a plain
        // white area has a lightest value of 255 but also a darkest one of 255, and fails.
        QVERIFY2(range.darkest < 100 && range.lightest > 180,
                 qPrintable(QStringLiteral("blank score at %1,%2: %3 to %4")
                                .arg(area.x())
                                .arg(area.y())
                                .arg(range.darkest)
                                .arg(range.lightest)));
    }
    // The text between the scores is drawn too.
    const QRect between(0, scores[0]->mapTo(&widget, QPoint(0, 0)).y() + scores[0]->height(), widget.width(),
                        scores[1]->mapTo(&widget, QPoint(0, 0)).y() - scores[0]->mapTo(&widget, QPoint(0, 0)).y()
                            - scores[0]->height() + scores[1]->height());
    QVERIFY(lightnessIn(image, between).darkest < 100);
}

void TLessonPageShotTest::pageOfEveryKindOfObject()
{
    // At 120 DPI the scale is 1.25, rounded away from zero.
    setSimulatedDpi(120);
    TLessonWidget widget;
    widget.resize(700, 820);
    widget.loadUrl(kMixedPage);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    const std::vector<HtmlObject> &objects = widget.objectHandler()->objects();
    QCOMPARE(objects.size(), size_t(4));
    auto *score = qobject_cast<TNotation *>(objects[0].widget.data());
    auto *blob = qobject_cast<HtmlPlayBlob *>(objects[1].widget.data());
    auto *tab = qobject_cast<TGuitarTab *>(objects[2].widget.data());
    auto *chords = qobject_cast<TZChoInfoWidget *>(objects[3].widget.data());
    // The casts rely on the order of the objects on the page. They are all checked before the
    // first use, since a wrong class gives null.
    QVERIFY(score && blob && tab && chords);

    // Sizes: the page's, a play bar of width 17 widened to 40, all scaled.
    QCOMPARE(score->size(), QSize(375, 288));
    QCOMPARE(blob->size(), QSize(50, 30));
    // Halves show the rounding: a logical height of 130 gives 162.5 and so 163, and 90 gives 112.5
    // and so 113.
    QCOMPARE(tab->size(), QSize(175, 163));
    QCOMPARE(chords->size(), QSize(325, 113));
    // What the page set, in any letter case; never an inherited property.
    QCOMPARE(score->PartCount(), 2);
    QCOMPARE(blob->blobType(), QStringLiteral("cadence"));
    QCOMPARE(blob->blobName(), QStringLiteral("perfect_c_major"));
    // Gathered from the first string to the sixth, so one comparison shows a value that landed on
    // the wrong string.
    const QStringList strings{tab->string1EHigh(), tab->string2B(), tab->string3G(),
                              tab->string4D(),     tab->string5A(), tab->string6ELow()};
    QCOMPARE(strings, (QStringList{QStringLiteral("O"), QStringLiteral("P1"), QStringLiteral("O"),
                                   QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("U")}));
    QCOMPARE(chords->chordNumbers(), QStringLiteral("17,29"));
    QVERIFY(chords->showVoiced());
    // The page's style sheet is not applied: the panel keeps its own.
    QCOMPARE(chords->styleSheet(), TZChoInfoWidget().styleSheet());

    const QList<QWidget *> placed{score, blob, tab, chords};
    QTRY_VERIFY(std::all_of(placed.begin(), placed.end(), [](QWidget *object) { return object->isVisible(); }));
    // The list of placed widgets follows the order of the handler's objects, so one index serves
    // both.
    for (size_t i = 0; i < objects.size(); ++i) {
        QCOMPARE(placed[int(i)]->parentWidget(), widget.objectContainer());
        QCOMPARE(placed[int(i)]->pos(), objects[i].placedRect.topLeft());
    }
    // In the order of the page; the play bar and the tab after the text that leads to them,
    // the panel alone in its paragraph.
    for (int i = 1; i < placed.size(); ++i)
        QVERIFY(placed[i]->y() >= placed[i - 1]->geometry().bottom());
    QVERIFY(blob->x() > chords->x() && tab->x() > chords->x());

    const QImage image = pageShot(&widget, QStringLiteral("lesson_objects_page"));
    for (QWidget *object : placed) {
        const QRect area(object->mapTo(&widget, QPoint(0, 0)), object->size());
        QVERIFY2(widget.rect().contains(area), object->metaObject()->className());
        const TLightnessRange range = lightnessIn(image, area);
        // Contrast is measured as a difference and not against a fixed light value, so an object
        // on a darker ground passes too: 20 to 90 is a difference of 70 and enough, while an even
        // grey has 0.
        QVERIFY2(range.darkest < 120 && range.lightest - range.darkest > 60,
                 qPrintable(QStringLiteral("%1 blank: %2 to %3")
                                .arg(QLatin1String(object->metaObject()->className()))
                                .arg(range.darkest)
                                .arg(range.lightest)));
    }
}

QTEST_MAIN(TLessonPageShotTest)
#include "tst_lesson_page_shot.moc"
