/*
 * Plays one question of the key-signature drill through its form and verifies positions and pixels
 * along the way. init builds a drill and its form; entry fills the level, generates the question,
 * clicks the accidentals in, and compares both the notation model and a grabbed picture with the
 * expected places. The entry is then passed to the drill and judged, and a wrong one is followed
 * onto the result page. Layout is compared in score units, and inPicture converts those rectangles
 * to picture pixels for the colour counts.
 */
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "key_sig_entry_clicks.h"
#include "key_sig_question_fixture.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "topics/z_keysig/z_keysig_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>

// A key signature entered as the student enters it, clicked into the key-signature drill
// form's staff with the sharp and flat buttons, and then the result page that marks it.
// Each accidental is checked where the layout puts it, in score units, and in the picture
// drawn. On an X server, where one is available, the form and the page are saved beside
// the test program; screenshots/ keeps a set.

namespace {

// The accidental's drawn bounds in score units.
QRect accidentalRect(const TNotation &notation, int part, const TNotationAccidental &accidental)
{
    // An accidental's x and y are relative to the key signature's origin, and its bounds are
    // relative to that x and y, so both offsets are added.
    const QPoint origin = keySigOrigin(notation, part) + QPoint(accidental.x, accidental.y);
    return QRect(QPoint(origin.x() + accidental.bounds.x1, origin.y() + accidental.bounds.y1),
                 QPoint(origin.x() + accidental.bounds.x2, origin.y() + accidental.bounds.y2));
}

// A rectangle in a view's score units as pixels of the window's picture.
QRect inPicture(const TNotation &view, QWidget *window, const QRect &units, qreal ratio)
{
    // The score is drawn on an inner widget, so its position in the window has to be added before
    // the picture is indexed.
    const QPoint inner = view.InnerWidget()->mapTo(window, QPoint(0, 0));
    const QRect pixels(QPoint(view.UnitsToPixels(units.left()), view.UnitsToPixels(units.top())),
                       QPoint(view.UnitsToPixels(units.right()), view.UnitsToPixels(units.bottom())));
    // A grabbed picture holds device pixels. With a ratio of 2, a rectangle at 10,20 sized 5 by 8
    // becomes one at 20,40 sized 10 by 16.
    return QRectF(QRectF(pixels.translated(inner)).topLeft() * ratio, QRectF(pixels).size() * ratio).toRect();
}

// The area is clipped to the image, so parts outside add nothing and an area wholly outside gives
// 0. Callers compare the count with the unclipped area, so an accidental pushed out of view fails.
int countIn(const QImage &image, const QRect &area, const std::function<bool(QColor)> &wanted)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += wanted(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

bool dark(QColor colour)
{
    return qGray(colour.rgb()) < 96;
}

// The limits on green and blue reject white and the pale edges of smoothed drawing: 255,128,128
// does not count, 220,30,30 does.
bool red(QColor colour)
{
    return colour.red() > 160 && colour.green() < 90 && colour.blue() < 90;
}

// The picture is returned in either case; a file is written just when the environment variable
// holds a suffix, which also becomes part of the file name.
QImage shot(QWidget *window, const QString &name)
{
    const QImage image = window->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// Turns the row name into a file name part: "A major, treble" becomes "A_major_treble".
QString tagName()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
}

} // namespace

class TstZKeySigScreens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entry_data();
    void entry();

private:

    // The drill is given this level's address, so the level is a member that outlives the drill
    // and is refilled for each row.
    TZKeySigLevel mLevel;
    std::unique_ptr<TZKeySigDrill> mDrill;
    std::unique_ptr<TZKeySigDrillForm> mForm;
};

// The DPI is fixed before the form is created, so that sizes do not depend on the machine's
// screen.
void TstZKeySigScreens::init()
{
    setSimulatedDpi(96);
    mDrill = std::make_unique<TZKeySigDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZKeySigDrillForm>(mDrill.get(), nullptr);
    mForm->resize(600, 500);
    mForm->show();
}

void TstZKeySigScreens::cleanup()
{
    // The result page is shared and not owned here, so it is hidden rather than deleted; there may
    // be none yet.
    if (TResultForm *page = TResultForm::shared())
        page->hide();
    // The form was built on a raw pointer to the drill, so it has to go first.
    mForm.reset();
    mDrill.reset();
    setSimulatedDpi(0);
}

void TstZKeySigScreens::entry_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QList<EntryClick>>("clicks");
    QTest::addColumn<QList<bool>>("marked"); // the accidentals the result page shows red

    using namespace TNoteNameNS;
    // An empty button name leaves the tool as it is. This row never presses one, so it relies on
    // the form starting with sharps.
    QTest::newRow("A major, treble") << majorKey(3) << "T"
                                     << QList<EntryClick>{{"", nnF, 6}, {"", nnC, 6}, {"", nnG, 6}}
                                     << QList<bool>{};
    // The flat button is pressed once, before the first click, and must stay in force for the
    // other two.
    QTest::newRow("E flat major, bass") << majorKey(-3) << "B"
                                        << QList<EntryClick>{{"f", nnB, 3}, {"", nnE, 4}, {"", nnA, 3}}
                                        << QList<bool>{};
    // The sharps of D major the wrong way round match no key: both are marked.
    QTest::newRow("D major in the wrong order, alto") << majorKey(2) << "A"
                                                      << QList<EntryClick>{{"", nnC, 5}, {"", nnF, 5}}
                                                      << QList<bool>{true, true};
}

void TstZKeySigScreens::entry()
{
    QFETCH(TKey, key);
    QFETCH(QString, clefs);
    QFETCH(QList<EntryClick>, clicks);
    QFETCH(QList<bool>, marked);

    setUpLevel(mLevel, 3, {key}, clefs);
    // A fixed seed before generateQuestion makes the question repeatable.
    TRandom::seed(5);
    // An empty string means a question was generated; otherwise the text shows up in the failure.
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation && notation->isVisible());
    for (const EntryClick &click : clicks) {
        if (!click.button.isEmpty())
            QTest::mouseClick(mForm->findChild<QToolButton *>(click.button == u"f" ? QStringLiteral("btnFlat")
                                                                                    : QStringLiteral("btnSharp")),
                              Qt::LeftButton);
        // The clef comes from the generated question, because it decides the height at which a
        // note name and octave are clicked.
        clickIntoSignature(*notation, TClefType(mDrill->clef), click.noteName, click.octave);
    }
    const TNotationKeySig &keySig = entryKeySig(*notation);
    // Each click must have added exactly one accidental, which also lets the loop below index
    // clicks by the same number.
    QCOMPARE(keySig.Count(), clicks.size());
    const QImage form = shot(mForm.get(), QStringLiteral("z_keysig_entry_") + tagName());
    const qreal formRatio = form.devicePixelRatio();

    // Each accidental in the order clicked, on the staff place of its note, left to right
    // without touching the one before, and drawn there.
    const TClefType clef = TClefType(mDrill->clef);
    const QPoint origin = keySigOrigin(*notation, 0);
    const int expectedType = key.keySignature.sharps ? TNotationAccidentalTypeNS::accSharp
                                                     : TNotationAccidentalTypeNS::accFlat;
    // Lower than any left edge, so the first accidental passes the spacing check.
    int previousRight = INT_MIN;
    for (int i = 0; i < keySig.Count(); ++i) {
        const TNotationAccidental *accidental = keySig.Item(i);
        QCOMPARE(accidental->noteName, clicks.at(i).noteName);
        QCOMPARE(accidental->octave, clicks.at(i).octave);
        QCOMPARE(accidental->accidentalType, expectedType);
        const QRect rect = accidentalRect(*notation, 0, *accidental);
        const int place = origin.y() + staffPosition(accidental->noteName, accidental->octave, false, clef, 0);
        // The note's place must lie strictly inside the symbol's height; y grows downwards, so top
        // is the smaller number.
        QVERIFY2(rect.top() < place && place < rect.bottom(),
                 qPrintable(QStringLiteral("accidental %1 spans %2..%3, its place %4")
                                .arg(i).arg(rect.top()).arg(rect.bottom()).arg(place)));
        QVERIFY2(rect.left() > previousRight, qPrintable(QStringLiteral("accidental %1 at %2 after %3")
                                                             .arg(i).arg(rect.left()).arg(previousRight)));
        previousRight = rect.right();
        const QRect pixels = inPicture(*notation, mForm.get(), rect, formRatio);
        // More than an eighth of the rectangle must be dark, since a symbol does not fill its box.
        // A box of 8 by 24 has 192 pixels and needs at least 25 dark ones.
        QVERIFY2(countIn(form, pixels, dark) * 8 > pixels.width() * pixels.height(),
                 qPrintable(QStringLiteral("accidental %1 at %2,%3").arg(i).arg(pixels.x()).arg(pixels.y())));
    }

    // Submitted and judged: a wrong entry comes back below the correct staff with its
    // wrong accidentals red, at the same places.
    QCOMPARE(mForm->isAnswerComplete(), QString());
    // The form's entry goes to the drill before checkAnswer judges it.
    mForm->scrapeDrill();
    mDrill->checkAnswer();
    QCOMPARE(mDrill->correct, marked.isEmpty());
    // A correct entry has no marks to look for, so its row ends here without a result page.
    if (marked.isEmpty())
        return;
    QWidget host;
    auto *page = qobject_cast<TResultForm *>(mDrill->createResultForm(&host));
    QVERIFY(page);
    // Keeps the test silent.
    page->setPlayAnswerSound(false);
    page->showResult(QString(), QString());
    // The preferred size may be invalid, and then the page takes the form's size from init.
    page->resize(page->preferredSize().isValid() ? page->preferredSize() : QSize(600, 500));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QImage result = shot(page, QStringLiteral("z_keysig_result_") + tagName());
    TNotation &bottom = *page->scoreTwoBottom();
    const TNotationKeySig &shown = bottom.Part(0)->MeasureAt(0)->keySig;
    QCOMPARE(shown.Count(), keySig.Count());
    // The page has its own layout, so places are measured from this staff's origin and not from
    // the form's.
    const QPoint shownOrigin = keySigOrigin(bottom, 0);
    for (int i = 0; i < shown.Count(); ++i) {
        const TNotationAccidental *accidental = shown.Item(i);
        QCOMPARE(accidental->noteName, keySig.Item(i)->noteName);
        const QRect rect = accidentalRect(bottom, 0, *accidental);
        const int place = shownOrigin.y() + staffPosition(accidental->noteName, accidental->octave, false, clef, 0);
        QVERIFY(rect.top() < place && place < rect.bottom());
        const QRect pixels = inPicture(bottom, page, rect, result.devicePixelRatio());
        const int reds = countIn(result, pixels, red);
        // A marked accidental needs more than an eighth of its box in red, while an unmarked one
        // fails on a single red pixel.
        QVERIFY2(marked.at(i) ? reds * 8 > pixels.width() * pixels.height() : reds == 0,
                 qPrintable(QStringLiteral("accidental %1: %2 red pixels").arg(i).arg(reds)));
    }
}

QTEST_MAIN(TstZKeySigScreens)
#include "tst_z_keysig_screens.moc"
