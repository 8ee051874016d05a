#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/model/notation_key_sig.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/widgets/notation_duration_picker.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// The note the picker draws (B in octave 5), laid out on its own as a score lays out a
// lone event; its bounds are what the picker has to make room for.
TNotationRect referenceBounds(int noteValue, int dots, bool rest)
{
    TNotationEvent event;
    TNotationEventDivision column;
    event.NoteAdd(32, 5);
    DivisionEventAdd(&column, &event);
    event.duration = noteValue;
    event.dotCount = dots;
    event.rest = rest;
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, 2, 0);
    event.LayoutAlone(memory);
    return event.bounds;
}

int scaledUp(int units, int scale)
{
    return int(std::ceil(units * scale / 100.0));
}

// What the widget paints, without any window background: transparent where nothing is
// drawn.
QImage ink(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The smallest rectangle holding every pixel that test accepts; null when none does.
template <typename Test>
QRect inkRect(const QImage &image, Test test)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y)))
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

bool anyInk(const QColor &c)
{
    return c.alpha() > 0;
}

} // namespace

class tst_NotationDurationPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noteSize_data();
    void noteSize();
    void glyphSizeRoundsUp_data();
    void glyphSizeRoundsUp();
    void scaleZeroDrawsAsHundred();
    void wholeNoteDrawnLower();
    void colours();
    void disabledIsEngraved();
    void setDurationGrowsToDots();
    void followsParent_data();
    void followsParent();
};

void tst_NotationDurationPicker::initTestCase()
{
    notationFontsLoad();
    QVERIFY(glyphBoundingRect(19).IsValid());
}

void tst_NotationDurationPicker::noteSize_data()
{
    QTest::addColumn<int>("noteValue");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("bottomMargin");
    QTest::addColumn<int>("extraHeight");

    QTest::newRow("quarter") << 4 << 100 << 4 << 0;
    QTest::newRow("eighth at 60") << 8 << 60 << 4 << 0;
    QTest::newRow("half without margin") << 2 << 100 << 0 << 0;
    // Stemless heads get 4 pixels more room, whatever the scale.
    QTest::newRow("whole") << 1 << 100 << 4 << 4;
    QTest::newRow("breve at 60") << 5 << 60 << 2 << 4;
    QTest::newRow("quarter at 0") << 4 << 0 << 4 << 0;
}

void tst_NotationDurationPicker::noteSize()
{
    QFETCH(int, noteValue);
    QFETCH(int, scale);
    QFETCH(int, bottomMargin);
    QFETCH(int, extraHeight);

    const TNotationRect r = referenceBounds(noteValue, 0, false);
    QVERIFY(r.IsValid());
    const int percent = scale < 1 ? 100 : scale;
    const QSize expected(scaledUp(r.Width(), percent), scaledUp(r.Height(), percent) + bottomMargin + extraHeight);

    TNotationDuration picker(nullptr, 0, bottomMargin, scale, noteValue, false);
    QCOMPARE(picker.SizeHintCompute(), expected);
    QCOMPARE(picker.size(), expected);
    QCOMPARE(picker.minimumSize(), expected);
    QCOMPARE(picker.maximumSize(), expected);
    QCOMPARE(picker.focusPolicy(), Qt::NoFocus);
    QVERIFY(picker.testAttribute(Qt::WA_TransparentForMouseEvents));
}

void tst_NotationDurationPicker::glyphSizeRoundsUp_data()
{
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("scale");

    QTest::newRow("quarter rest at 60") << 19 << 60;
    QTest::newRow("treble clef at 60") << 6 << 60;
    QTest::newRow("black head at 60") << 24 << 60;
    QTest::newRow("flat at 33") << 2 << 33;
    QTest::newRow("quarter rest at 150") << 19 << 150;
}

// A scaled size never cuts the symbol: every fraction of a pixel counts as a pixel.
void tst_NotationDurationPicker::glyphSizeRoundsUp()
{
    QFETCH(int, glyph);
    QFETCH(int, scale);

    const TNotationRect r = glyphBoundingRect(glyph);
    QVERIFY(r.IsValid());
    TNotationDuration picker(nullptr, glyph, 4, scale, 1, false);
    QCOMPARE(picker.size(), QSize(scaledUp(r.Width(), scale), scaledUp(r.Height(), scale) + 4));
}

void tst_NotationDurationPicker::scaleZeroDrawsAsHundred()
{
    for (int glyph : {0, 19}) {
        TNotationDuration zero(nullptr, glyph, 4, 0, 8, false);
        TNotationDuration hundred(nullptr, glyph, 4, 100, 8, false);
        QCOMPARE(zero.size(), hundred.size());
        const QImage image = ink(zero);
        QVERIFY(inkRect(image, anyInk).isValid());
        QCOMPARE(image, ink(hundred));
    }
}

// The symbol starts at the contents' top left; a whole note is lowered by the 4 extra
// pixels its widget has.
void tst_NotationDurationPicker::wholeNoteDrawnLower()
{
    TNotationDuration quarter(nullptr, 0, 0, 100, 4, false);
    const QRect quarterInk = inkRect(ink(quarter), anyInk);
    QVERIFY(quarterInk.isValid());
    QVERIFY(quarterInk.top() <= 1);
    QVERIFY(quarterInk.left() <= 1);
    QVERIFY(quarterInk.bottom() >= quarter.height() - 2);

    TNotationDuration whole(nullptr, 0, 0, 100, 1, false);
    const QRect wholeInk = inkRect(ink(whole), anyInk);
    QVERIFY(wholeInk.isValid());
    QVERIFY(wholeInk.top() >= 4);
    QVERIFY(wholeInk.top() <= 5);
    QVERIFY(wholeInk.bottom() >= whole.height() - 2);
}

void tst_NotationDurationPicker::colours()
{
    const auto dark = [](const QColor &c) { return c.alpha() == 255 && c.red() < 40 && c.green() < 40 && c.blue() < 40; };
    const auto red = [](const QColor &c) { return c.alpha() == 255 && c.red() > 200 && c.green() < 40 && c.blue() < 40; };

    // No colour chosen yet: black.
    TNotationDuration note(nullptr, 0, 4, 100, 4, false);
    QVERIFY(inkRect(ink(note), dark).isValid());
    note.colorSet(Qt::red);
    QImage image = ink(note);
    QVERIFY(inkRect(image, red).isValid());
    QVERIFY(!inkRect(image, dark).isValid());

    TNotationDuration glyph(nullptr, 19, 4, 100, 4, false);
    QVERIFY(inkRect(ink(glyph), dark).isValid());
    glyph.colorSet(Qt::red);
    image = ink(glyph);
    QVERIFY(inkRect(image, red).isValid());
    QVERIFY(!inkRect(image, dark).isValid());
}

void tst_NotationDurationPicker::disabledIsEngraved()
{
    const auto white = [](const QColor &c) { return c.alpha() > 0 && c.red() > 200 && c.green() > 200 && c.blue() > 200; };
    // Text glyphs are antialiased: their edges are lighter.
    const auto grey = [](const QColor &c) {
        return c.alpha() >= 200 && qAbs(c.red() - 128) < 25 && c.red() == c.green() && c.green() == c.blue();
    };
    const auto dark = [](const QColor &c) { return c.alpha() >= 200 && c.red() < 60; };

    for (int glyph : {0, 19}) {
        TNotationDuration picker(nullptr, glyph, 4, 100, 4, false);
        picker.colorSet(Qt::red);
        const QRect enabledInk = inkRect(ink(picker), anyInk);
        picker.setEnabled(false);
        const QImage image = ink(picker);
        const QRect disabledInk = inkRect(image, anyInk);
        const QRect whiteInk = inkRect(image, white);
        QVERIFY(inkRect(image, grey).isValid());
        QVERIFY(whiteInk.isValid());
        QVERIFY(!inkRect(image, dark).isValid());
        // The grey symbol stands where the enabled one did; the white copy shows one pixel
        // below it (the bottom margin leaves room) and never above or left of it.
        QCOMPARE(disabledInk.top(), enabledInk.top());
        QCOMPARE(disabledInk.left(), enabledInk.left());
        QCOMPARE(disabledInk.bottom(), enabledInk.bottom() + 1);
        QVERIFY(whiteInk.bottom() >= enabledInk.bottom());
        QVERIFY(whiteInk.top() > enabledInk.top());
        QVERIFY(whiteInk.left() > enabledInk.left());
    }
}

void tst_NotationDurationPicker::setDurationGrowsToDots()
{
    TNotationDuration picker(nullptr, 19, 4, 100, 4, false);
    picker.setDuration(4, 0, false);
    const QSize plain = picker.size();
    QCOMPARE(plain.width(), referenceBounds(4, 0, false).Width());
    const QRect plainInk = inkRect(ink(picker), anyInk);

    picker.setDuration(4, 2, false);
    const TNotationRect dotted = referenceBounds(4, 2, false);
    QCOMPARE(picker.size(), QSize(dotted.Width(), dotted.Height() + 4));
    QVERIFY(picker.width() > plain.width() + 6);
    // The two dots are drawn in the new room to the right of the head.
    const QRect dottedInk = inkRect(ink(picker), anyInk);
    QVERIFY(dottedInk.right() > plainInk.right() + 6);

    picker.setDuration(2, 0, true);
    const TNotationRect rest = referenceBounds(2, 0, true);
    QCOMPARE(picker.size(), QSize(rest.Width(), rest.Height() + 4));
}

void tst_NotationDurationPicker::followsParent_data()
{
    QTest::addColumn<bool>("follow");
    QTest::newRow("following") << true;
    QTest::newRow("fixed") << false;
}

// Centred at the bottom of the parent's contents after every resize of the parent.
void tst_NotationDurationPicker::followsParent()
{
    QFETCH(bool, follow);

    QWidget parent;
    parent.setContentsMargins(10, 6, 30, 2);
    auto *picker = new TNotationDuration(&parent, 0, 4, 100, 4, follow);
    picker->move(3, 3);
    parent.resize(200, 120);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.resize(161, 90);

    if (!follow) {
        QCOMPARE(picker->pos(), QPoint(3, 3));
        return;
    }
    const QSize own = picker->size();
    // Contents 121 x 82.
    QCOMPARE(picker->pos(), QPoint((121 - own.width()) / 2, 82 - own.height()));
}

QTEST_MAIN(tst_NotationDurationPicker)
#include "tst_notation_duration_picker.moc"
