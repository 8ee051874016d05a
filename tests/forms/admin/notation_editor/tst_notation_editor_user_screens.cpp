// The notation editor page as a teacher sees it: a score of two parts with a row of Roman
// numeral chords below the staves, each staff drawn dark where the layout places it and
// every chord's editor shown below the lower staff. On an X server the page is saved beside
// the test program for review; screenshots/ keeps one.

#include "notation_editor_fixture.h"

#include "content/harmony/har_data.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "widget/admin/admin_ids.h"
#include "packaged_test_database.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>

using namespace NotationEditorFixture;

namespace {

// Counts the pixels of area whose grey value is below 96. The area is clipped to the image first,
// so a rectangle wholly outside it gives 0 instead of reading beyond the image.
int darkIn(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return n;
}

} // namespace

class TstNotationEditorUserScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void twoPartsWithAChordRow();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("notation-editor-screens")};
};

void TstNotationEditorUserScreens::initTestCase()
{
    // The pixel counts below depend on the scale, so the DPI is pinned at 96 whatever the display
    // reports; cleanupTestCase sets it back to 0.
    setSimulatedDpi(96);
    // The chords' Roman numerals come from the supplied harmony data.
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstNotationEditorUserScreens::cleanupTestCase()
{
    setSimulatedDpi(0);
}

void TstNotationEditorUserScreens::twoPartsWithAChordRow()
{
    TTeacherAnswers answers;
    QWidget window;
    window.resize(1146, 600);
    // The window owns the page as its child and deletes it when the test returns.
    auto *page = new TNotationEditorUser(ADMIN_NOTATION_EDITOR, nullptr, &window);
    page->resize(window.size());
    TNotation *score = page->notation();
    // LoadData returns its error as text, so an empty string means that the score was read.
    QCOMPARE(score->LoadData(nativeScore({{QStringLiteral("L4 E F G A"), QStringLiteral("L2 G L4 F E")},
                                          {QStringLiteral("L2 C E"), QStringLiteral("L2 D L4 C R")}})),
             QString());
    const int row = score->ChordRowSelect(false);
    // I, V7 and I.
    const QList<int> numbers{1, 30, 1};
    QList<TNotationBarChord *> chords;
    for (int c = 0; c < numbers.size(); ++c) {
        auto *chord = static_cast<TNotationBarChord *>(barWidgetCreate(TNotationBarWidgetTypeNS::bwtChordSymbol));
        // The three chords get bars 0, 0 and 1 and offsets 0, 4800 and 0: two in the first bar,
        // one in the second.
        chord->barIndex = c / 2;
        chord->offset = (c % 2) * 4800;
        chord->above = false;
        chord->row = row;
        score->BarAt(chord->barIndex)->WidgetInsert(chord);
        chord->EditorCreate(score->InnerWidget(), score);
        chord->ChordSet(numbers.at(c), false, score);
        chords << chord;
    }
    score->Relayout();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The layout is repeated once the window is exposed, and pending events are handled before the
    // grab, so that the picture and the positions read from the score agree.
    score->Relayout();
    QApplication::processEvents();

    const QImage image = page->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    // With a suffix of -a the picture is notation_editor_page-a.png; without the variable no file
    // is written.
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("notation_editor_page") + suffix
                                                                         + QStringLiteral(".png")));
    const qreal ratio = image.devicePixelRatio();
    const QPoint inner = score->InnerWidget()->mapTo(page, QPoint(0, 0));
    // Turns a rectangle in layout units into image pixels: units to widget pixels, shifted by the
    // score's place on the page, then times the device pixel ratio. With a ratio of 2, a corner at
    // pixel (10, 20) and an inner offset of (5, 5), the result starts at (30, 50).
    auto onPage = [&](int x1, int y1, int x2, int y2) {
        const QRect pixels(QPoint(score->UnitsToPixels(x1), score->UnitsToPixels(y1)),
                           QPoint(score->UnitsToPixels(x2), score->UnitsToPixels(y2)));
        return QRectF(QRectF(pixels.translated(inner)).topLeft() * ratio, QRectF(pixels).size() * ratio).toRect();
    };

    // Each part's staff of the first bar is drawn where the layout puts it.
    const TNotationBar *bar = score->BarAt(0);
    int lowestStaff = 0;
    for (int p = 0; p < score->PartCount(); ++p) {
        const int middle = bar->System()->y + bar->y + bar->Measure(p)->y;
        // In the treble clef this F lies on the top staff line and the E below on the bottom one,
        // so the two positions bound the staff. The min and max below keep the rectangle upright
        // whichever of them is smaller.
        const int top = middle + staffPosition(TNoteNameNS::nnF, 6, false, TClefTypeNS::ctTreble, 0);
        const int bottom = middle + staffPosition(TNoteNameNS::nnE, 5, false, TClefTypeNS::ctTreble, 0);
        const QRect staff = onPage(bar->System()->x + bar->x, std::min(top, bottom),
                                   bar->System()->x + bar->x + bar->Width(), std::max(top, bottom));
        QVERIFY2(staff.height() > 10 && image.rect().contains(staff), qPrintable(QStringLiteral("part %1").arg(p)));
        // With lines one pixel thick, a staff of five lines holds about five widths of dark
        // pixels. More than three are asked for: a staff 400 pixels wide must hold over 1200.
        QVERIFY2(darkIn(image, staff) > staff.width() * 3, qPrintable(QStringLiteral("part %1").arg(p)));
        lowestStaff = std::max(lowestStaff, staff.bottom());
    }
    // Every chord of the row shows its editor below the lower staff, left to right.
    int previousLeft = -1;
    for (const TNotationBarChord *chord : std::as_const(chords)) {
        QVERIFY(chord->editor);
        QVERIFY(chord->editor->isVisible());
        const QRect shown(QPointF(QPointF(chord->editor->mapTo(page, QPoint(0, 0))) * ratio).toPoint(),
                          chord->editor->size() * ratio);
        QVERIFY(image.rect().contains(shown));
        QVERIFY2(shown.top() > lowestStaff, qPrintable(QStringLiteral("%1 %2").arg(shown.top()).arg(lowestStaff)));
        QVERIFY(shown.left() > previousLeft);
        QVERIFY2(!chord->Text().isEmpty(), qPrintable(QString::number(chord->chordNum)));
        QVERIFY2(darkIn(image, shown) > 10, qPrintable(QString::number(chord->chordNum)));
        previousLeft = shown.left();
    }
    QVERIFY(answers.of(QStringLiteral("warning")).isEmpty());
}

QTEST_MAIN(TstNotationEditorUserScreens)
#include "tst_notation_editor_user_screens.moc"
