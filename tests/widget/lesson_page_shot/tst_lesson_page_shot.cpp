#include "notation/widget/notation_widget.h"
#include "widget/lesson/html_object_handler.h"
#include "widget/lesson/lesson_widget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

const QString kNotationPage = QStringLiteral("qrc:/lessons/en-US/pages/notation.html");

// The widget as drawn, in device pixels, saved beside the test program on the X server
// runs (which name a suffix); the offscreen run saves nothing.
QImage pageShot(QWidget *widget, const QString &name)
{
    const QImage image = widget->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// The darkest and lightest pixel of a logical rectangle of the image.
struct TLightnessRange {
    int darkest = 255;
    int lightest = 0;
};

TLightnessRange lightnessIn(const QImage &image, const QRect &logical)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect device = QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                               QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)))
                             .intersected(image.rect());
    TLightnessRange range;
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

class TLessonPageShotTest : public QObject
{
    Q_OBJECT

private slots:
    void notationPage();
};

void TLessonPageShotTest::notationPage()
{
    TLessonWidget widget;
    widget.resize(640, 520);
    widget.loadUrl(kNotationPage);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    const std::vector<HtmlObject> &objects = widget.objectHandler()->objects();
    QCOMPARE(objects.size(), size_t(2));
    QList<QWidget *> scores;
    for (const HtmlObject &object : objects) {
        auto *notation = qobject_cast<TNotation *>(object.widget.data());
        QVERIFY(notation);
        QCOMPARE(notation->PartCount() > 0, true);
        scores.append(notation);
    }
    QTRY_VERIFY(scores[0]->isVisible() && scores[1]->isVisible());

    const QImage image = pageShot(&widget, QStringLiteral("lesson_notation_page"));
    QVERIFY(!image.isNull());
    for (QWidget *score : std::as_const(scores)) {
        const QRect area(score->mapTo(&widget, QPoint(0, 0)), score->size());
        QVERIFY2(widget.rect().contains(area), qPrintable(QStringLiteral("score outside the page")));
        // Staff lines and notes: dark ink on a light ground.
        const TLightnessRange range = lightnessIn(image, area);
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

QTEST_MAIN(TLessonPageShotTest)
#include "tst_lesson_page_shot.moc"
