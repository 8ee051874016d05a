// The extract options dialog as a teacher sees it: a treble and bass extract with chord,
// figured-bass and label rows, a strip of part buttons beside each staff and a strip beside
// each row. Saved beside the program on the X server runs.

#include "support/extract_options_fixture.h"
#include "screenshot_suffix.h"

#include "topics/drill/drill_question.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Options = TNotationContentOptions;
using namespace TNotationBarWidgetTypeNS;

// The pixels of the area that differ clearly from its most common colour.
int drawnPixels(const QImage &picture, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const int difference = qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background))
                + qAbs(qBlue(pixel) - qBlue(background));
            drawn += difference > 90 ? 1 : 0;
        }
    }
    return drawn;
}

} // namespace

class tst_QuestionExtractOptionsPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictureWithStrips();

private:
    TExtractOptionsFixture fixture;
};

void tst_QuestionExtractOptionsPicture::initTestCase()
{
    QString error;
    QVERIFY2(fixture.open(error), qPrintable(error));
}

void tst_QuestionExtractOptionsPicture::cleanupTestCase()
{
    fixture.library.clear();
}

void tst_QuestionExtractOptionsPicture::pictureWithStrips()
{
    TExtractScoreSpec spec;
    spec.parts = 2;
    spec.secondVoice = true;
    spec.trebleBass = true;
    spec.chordAbove = true;
    spec.labelAbove = true;
    spec.figuredBass = true;
    spec.labelBelow = true;
    const TContentExtractPtr extract = fixture.addNotation(extractNative(spec));
    Options options;
    options.partsUsage = Options::PartsUsage::Edit;
    options.parts = {{false, Options::VoiceUsage::Editable, Options::VoiceUsage::Active},
                     {false, Options::VoiceUsage::Active, Options::VoiceUsage::NotActive}};
    options.selections = {{0, 0, 1, -1, 2}};
    options.selectionsAction = Options::SelectionsAsBlanks;
    const TContentQuestionPtr question =
        fixture.addQuestion(Q::UpdateNotation, U::NotationUpdate, extract, options.toString());
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::NotationUpdate), extract,
                               false, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The size the dialog takes where the screen has room for it (the X server runs have).
    dialog.resize(dialog.storedSizeHint().expandedTo(dialog.size()));
    QApplication::processEvents();

    const QImage picture = dialog.grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        QVERIFY(picture.save(QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("question_extract_options%1.png").arg(suffix))));

    // Every strip stands at its staff or row, inside the score, and shows its buttons once
    // the score is scrolled to it.
    TNotation *notation = dialogNotation(dialog);
    QList<QWidget *> strips = {dialogPartStrip(dialog, 0), dialogPartStrip(dialog, 1)};
    for (const auto &[above, type] : QList<std::pair<bool, int>>{
             {true, bwtChordSymbol}, {true, bwtLabel}, {false, bwtLabelFiguredBass}, {false, bwtLabel}})
        strips.append(dialogRowStrip(dialog, above, type));
    for (QWidget *strip : std::as_const(strips)) {
        QVERIFY(strip);
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->parentWidget(), notation->InnerWidget());
        notation->ensureWidgetVisible(strip, 0, 0);
        QApplication::processEvents();
        const QImage view = dialog.grab().toImage();
        const qreal ratio = view.devicePixelRatio();
        const QRect viewport(notation->viewport()->mapTo(&dialog, QPoint(0, 0)), notation->viewport()->size());
        const QRect area(strip->mapTo(&dialog, QPoint(0, 0)), strip->size());
        const QRect shown = area.intersected(viewport);
        const QString where = QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        QVERIFY2(shown.width() == area.width() && shown.height() * 4 >= area.height() * 3, qPrintable(where));
        const QRect pixels(shown.topLeft() * ratio, shown.size() * ratio);
        QVERIFY2(drawnPixels(view, pixels) > 20, qPrintable(where));
    }
    notation->ensureVisible(0, 0);
    QApplication::processEvents();
    // The two part strips stand one beside each staff, the treble's above the bass's.
    QVERIFY(strips.at(0)->mapTo(&dialog, QPoint(0, 0)).y() < strips.at(1)->mapTo(&dialog, QPoint(0, 0)).y());
    // The score itself is drawn right of the strips.
    const QRect viewport(notation->viewport()->mapTo(&dialog, QPoint(0, 0)), notation->viewport()->size());
    const qreal ratio = picture.devicePixelRatio();
    const int stripsRight = strips.at(0)->mapTo(&dialog, QPoint(strips.at(0)->width(), 0)).x();
    const QRect score(QPoint(stripsRight, viewport.top()), viewport.bottomRight());
    QVERIFY(drawnPixels(picture, QRect(score.topLeft() * ratio, score.size() * ratio)) > 500);
    // Closing runs the question's own check on a test drill; whatever it says, the teacher
    // may leave.
    TQuestionBoxAnswer exit(QStringLiteral("Exit anyway"));
    dialog.close();
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(tst_QuestionExtractOptionsPicture)
#include "tst_question_extract_options_picture.moc"
