#include "widget/chord/chord_button.h"
#include "widget/chord/chord_combo.h"
#include "widget/chord/chord_delegate.h"
#include "widget/chord/chord_frame.h"
#include "widget/chord/chord_painter.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace {

// Counts the pixels of an image that pass a test.
template<typename Test>
int pixelsWhere(const QImage &image, Test test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                ++count;
    return count;
}

bool isReddish(const QColor &colour)
{
    return colour.red() - colour.green() > 60 && colour.red() - colour.blue() > 60;
}

bool isDark(const QColor &colour)
{
    return colour.red() < 60 && colour.green() < 60 && colour.blue() < 60;
}

// The colour of disabled symbols, grey.
bool isDisabledInk(const QColor &colour)
{
    const QColor grey = TSkinning::color(38);
    return qAbs(colour.red() - grey.red()) < 12 && qAbs(colour.green() - grey.green()) < 12
        && qAbs(colour.blue() - grey.blue()) < 12;
}

QSize measured(bool jazz, const QString &text, double scale)
{
    TChordPainter measuring;
    return measuring.paintChord(jazz, text, false, QRect(), false, Qt::black, scale);
}

} // namespace

class TstChordControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void frameSize_data();
    void frameSize();
    void frameJazzAfterChordKeepsSize();
    void frameRomanLayout();
    void frameClicks();
    void frameSizesItselfOrAsksItsLayout();
    void frameDisabledInk();
    void highlightedProperty();
    void button();
    void comboSeparators();
    void comboJazzAndSizes();
    void delegateColours_data();
    void delegateColours();
};

void TstChordControls::initTestCase()
{
    TSkinning::buildColorTable(0);
}

void TstChordControls::cleanup()
{
    setSimulatedDpi(0);
}

void TstChordControls::frameSize_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("jazz");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectable");
    for (const int dpi : {96, 192}) {
        QTest::addRow("empty at %d", dpi) << dpi << false << "" << false;
        QTest::addRow("empty jazz in a box at %d", dpi) << dpi << true << "" << true;
        QTest::addRow("narrow numeral at %d", dpi) << dpi << false << "I" << false;
        QTest::addRow("roman at %d", dpi) << dpi << false << "C:V|6|5/V" << true;
        QTest::addRow("jazz at %d", dpi) << dpi << true << "C|Maj!7|/E" << false;
    }
}

void TstChordControls::frameSize()
{
    QFETCH(int, dpi);
    QFETCH(bool, jazz);
    QFETCH(QString, text);
    QFETCH(bool, selectable);
    setSimulatedDpi(dpi);
    const double scale = dpi / 96.0;
    TChordFrame frame;
    frame.setSelectable(selectable);
    frame.setJazz(jazz);
    frame.setChord(text);
    QCOMPARE(frame.chordSize().isValid(), !text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(frame.chordSize(), measured(jazz, text, scale));
    const int width = std::max(text.isEmpty() ? 0 : frame.chordSize().width(), int(scale * 10)) + 2 * frame.frameWidth();
    QCOMPARE(frame.minimumSizeHint(), QSize(width, int(scale * (jazz ? 24 : 28))));
    // Without a layout the frame takes its minimum width itself.
    QCOMPARE(frame.width(), width);
}

void TstChordControls::frameJazzAfterChordKeepsSize()
{
    TChordFrame frame;
    frame.setChord(QStringLiteral("VII|7"));
    const QSize roman = frame.chordSize();
    frame.setJazz(true);
    QCOMPARE(frame.chordSize(), roman);
    QCOMPARE(frame.minimumSizeHint().height(), 24);
    frame.setChord(QStringLiteral("C|7"));
    QCOMPARE(frame.chordSize(), measured(true, QStringLiteral("C|7"), 1.0));
}

void TstChordControls::frameRomanLayout()
{
    TChordFrame frame;
    frame.setChord(QStringLiteral("C:V|6|4"));
    QVERIFY(frame.prefixWidth() > 10);
    const std::array<int, 3> rows = frame.figureRows();
    QVERIFY(rows[0] < 0 && rows[1] > 0);
    QCOMPARE(rows[2], 0);
    frame.resize(60, 40);
    frame.show();
    // The score finds the rows in pixels from the frame's top.
    const QVariantList heights = frame.property("figureLineHeights").toList();
    QCOMPARE(heights, (QVariantList{20 + rows[0], 20 + rows[1], 0}));
    frame.setChord(QString());
    QCOMPARE(frame.figureRows(), (std::array<int, 3>{0, 0, 0}));
    QCOMPARE(frame.prefixWidth(), 0);
}

void TstChordControls::frameClicks()
{
    TChordFrame frame;
    frame.resize(40, 28);
    frame.show();
    QSignalSpy clicked(&frame, &TChordFrame::clicked);
    QTest::mouseClick(&frame, Qt::RightButton);
    QTest::mouseClick(&frame, Qt::LeftButton);
    QCOMPARE(clicked.size(), 2);
    frame.setEnabled(false);
    QTest::mouseClick(&frame, Qt::LeftButton);
    QTest::mouseDClick(&frame, Qt::LeftButton);
    QCOMPARE(clicked.size(), 2);
}

void TstChordControls::frameSizesItselfOrAsksItsLayout()
{
    QWidget host;
    auto *layout = new QHBoxLayout(&host);
    auto *frame = new TChordFrame(&host);
    layout->addWidget(frame);
    host.resize(300, 60);
    host.show();
    const int before = frame->width();
    frame->setChord(QStringLiteral("V|7"));
    // The layout, not the frame, decides its width.
    QCOMPARE(frame->width(), before);
    layout->activate();
    QVERIFY(frame->width() >= frame->minimumSizeHint().width());
}

void TstChordControls::frameDisabledInk()
{
    TChordFrame frame;
    frame.setChord(QStringLiteral("V|6|5"));
    frame.resize(frame.minimumSizeHint());
    const QImage enabled = frame.grab().toImage();
    QVERIFY(pixelsWhere(enabled, isDark) > 0);
    frame.setEnabled(false);
    const QImage disabled = frame.grab().toImage();
    QCOMPARE(pixelsWhere(disabled, isDark), 0);
    QVERIFY(pixelsWhere(disabled, isDisabledInk) > 0);
}

void TstChordControls::highlightedProperty()
{
    QWidget parent;
    auto *frame = new TChordFrame(&parent);
    setHighlightedProperty(frame);
    QVERIFY(frame->property("highlighted").toBool());
    QLabel label;
    setDisabledBaseWhite(&label);
    QCOMPARE(label.palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
}

void TstChordControls::button()
{
    TChordButton button;
    QVERIFY(button.isCheckable());
    QVERIFY(button.autoExclusive());
    QVERIFY(button.autoFillBackground());
    QCOMPARE(button.property("style").toString(), QStringLiteral("btnBlankNoMin"));
    const QSize empty = button.sizeHint();
    button.setProperty("chord", QStringLiteral("C|min!7(b5)|"));
    button.setProperty("jazz", true);
    QVERIFY(button.isJazz());
    const QSize symbol = measured(true, button.chord(), 1.0);
    QVERIFY(button.sizeHint().width() >= symbol.width());
    QVERIFY(button.sizeHint().width() > empty.width());
    QVERIFY(button.sizeHint().height() >= symbol.height());
    // Plain text never shows; a disabled button still draws its symbol black.
    button.setText(QStringLiteral("text"));
    button.resize(button.sizeHint());
    button.setEnabled(false);
    const QImage image = button.grab().toImage();
    QVERIFY(button.text().isEmpty());
    QVERIFY(pixelsWhere(image, isDark) > 0);
}

void TstChordControls::comboSeparators()
{
    TChordCombo combo;
    combo.addItems({QStringLiteral("I"), QStringLiteral("V|7")});
    combo.insertSeparator(1);
    QCOMPARE(combo.count(), 3);
    const QModelIndex separator = combo.model()->index(1, 0);
    QVERIFY(TChordDelegate::isSeparator(separator));
    QVERIFY(!TChordDelegate::isSeparator(combo.model()->index(0, 0)));
    const Qt::ItemFlags flags = combo.model()->flags(separator);
    QVERIFY(!flags.testFlag(Qt::ItemIsSelectable));
    QVERIFY(!flags.testFlag(Qt::ItemIsEnabled));
    QVERIFY(combo.itemText(1).isEmpty());
    // A separator row is a square of the frame width.
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.widget = combo.view();
    const int frame = combo.view()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, combo.view());
    QCOMPARE(combo.delegate()->sizeHint(option, separator), QSize(frame, frame));
}

void TstChordControls::comboJazzAndSizes()
{
    TChordCombo combo;
    QCOMPARE(combo.dropDownWidth(), int(devicePixelRatioOf(&combo) * 32));
    QCOMPARE(combo.delegate()->extraWidth(), combo.dropDownWidth());
    QCOMPARE(combo.view()->itemDelegate(), combo.delegate());
    combo.setProperty("isJazz", true);
    QVERIFY(combo.delegate()->isJazz());
    combo.addItems({QStringLiteral("C|7"), QStringLiteral("F#|min!7(b5)|/C")});
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.widget = combo.view();
    option.state |= QStyle::State_Enabled;
    const QModelIndex longer = combo.model()->index(1, 0);
    QCOMPARE(combo.delegate()->sizeHint(option, longer),
             measured(true, QStringLiteral("F#|min!7(b5)|/C"), 1.0) + QSize(combo.dropDownWidth(), 8));
    QVERIFY(combo.minimumSizeHint().width() >= combo.view()->sizeHintForColumn(0));
    QVERIFY(combo.minimumSizeHint().height() >= combo.view()->sizeHintForRow(0));
    // The current text is drawn as a symbol.
    combo.setCurrentIndex(1);
    combo.resize(combo.minimumSizeHint());
    QVERIFY(pixelsWhere(combo.grab().toImage(), isDark) > 0);
}

void TstChordControls::delegateColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("ink");
    QTest::newRow("plain") << false << true << "black";
    QTest::newRow("selected") << true << true << "highlighted";
    QTest::newRow("selected but disabled") << true << false << "disabled";
    QTest::newRow("disabled") << false << false << "disabled";
}

void TstChordControls::delegateColours()
{
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    QFETCH(QString, ink);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("V|6|5")));
    TChordDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 40);
    option.palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::red);
    option.palette.setColor(QPalette::Highlight, Qt::white);
    option.palette.setColor(QPalette::Base, Qt::white);
    option.state = QStyle::State_None;
    if (selected)
        option.state |= QStyle::State_Selected;
    if (enabled)
        option.state |= QStyle::State_Enabled;
    QImage image(80, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    QCOMPARE(pixelsWhere(image, isReddish) > 0, ink == QLatin1String("highlighted"));
    QCOMPARE(pixelsWhere(image, isDark) > 0, ink == QLatin1String("black"));
    // Antialiased black has grey edges too; disabled ink is grey throughout.
    if (ink == QLatin1String("disabled"))
        QVERIFY(pixelsWhere(image, isDisabledInk) > 0);
}

QTEST_MAIN(TstChordControls)
#include "tst_chord_controls.moc"
