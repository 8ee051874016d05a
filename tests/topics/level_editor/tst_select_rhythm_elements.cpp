/*
 * Checks the two widgets that offer the rhythm elements, one with check boxes on tabs and one with
 * buttons of which one is chosen, together with the pictures they show. Boxes, labels and buttons
 * are found by object names that end in the element's index, and the widgets' signals must report
 * that same index. The music font is loaded once before the tests, and the simulated DPI is reset
 * after each of them.
 */
#include "content/rhythm_gen/rhythm_elements.h"
#include "core/file/file_helpers.h"
#include "notation/fonts/notation_fonts.h"
#include "topics/level_editor/rhythm_element_picture.h"
#include "topics/level_editor/select_rhythm_elements.h"
#include "topics/level_editor/select_rhythm_elements_btn.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"

#include <QtSvg/QSvgRenderer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

class TstSelectRhythmElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void everyElementHasItsPicture_data();
    void everyElementHasItsPicture();
    void tripletAndThreeQuaversExcludeEachOther();
    void clickReportsTheIndexOfItsBox_data();
    void clickReportsTheIndexOfItsBox();
    void picturesLoadOnTheFirstShowOnly();
    void pictureScales_data();
    void pictureScales();
    void buttonsSelectOneElement();

private:
    // The three lookups return null when no control has the name, so an index must be one that the
    // widget really shows.
    static QCheckBox *check(QWidget *widget, int index)
    {
        return widget->findChild<QCheckBox *>(QStringLiteral("elementCheck%1").arg(index));
    }
    static TLabelWidget *label(QWidget *widget, int index)
    {
        return widget->findChild<TLabelWidget *>(QStringLiteral("elementLabel%1").arg(index));
    }
    static QPushButton *button(QWidget *widget, int index)
    {
        return widget->findChild<QPushButton *>(QStringLiteral("elementButton%1").arg(index));
    }
};

void TstSelectRhythmElements::initTestCase()
{
    // The pictures draw their notes in the music font.
    notationFontsLoad();
}

void TstSelectRhythmElements::cleanup()
{
    // pictureScales sets a simulated DPI that would otherwise carry over into the tests that
    // follow it.
    setSimulatedDpi(0);
}

void TstSelectRhythmElements::everyElementHasItsPicture_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");

    // One row for each element, so an element added to rhythmElements() is tested without a change
    // here.
    for (const TRhythmElement &element : rhythmElements())
        QTest::addRow("%d %s", element.index, element.code) << element.index << element.code;
}

// The build draws each picture from its element's code, which the picture keeps as its title.
void TstSelectRhythmElements::everyElementHasItsPicture()
{
    QFETCH(int, index);
    QFETCH(QString, code);

    const QByteArray picture = readFileBytes(rhythmElementPicturePath(index));
    QVERIFY(!picture.isEmpty());
    QVERIFY(picture.contains(QStringLiteral("<title>%1</title>").arg(code).toUtf8()));
    QSvgRenderer renderer(picture);
    QVERIFY(renderer.isValid());
    QVERIFY(!renderer.defaultSize().isEmpty());
    // Wider cells hold more notes.
    if (code == QLatin1String("T7"))
        QVERIFY(renderer.defaultSize().width() > QSvgRenderer(readFileBytes(rhythmElementPicturePath(0))).defaultSize().width());
}

void TstSelectRhythmElements::tripletAndThreeQuaversExcludeEachOther()
{
    TSelectRhythmElements elements;
    QSignalSpy clicked(&elements, &TSelectRhythmElements::customElementClicked);
    // Box 7 is on the first tab, which must be current for the mouse clicks below to reach it.
    QCOMPARE(elements.findChild<QTabWidget *>("tabWidget")->currentIndex(), 0);
    elements.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elements));

    QTest::mouseClick(check(&elements, 7), Qt::LeftButton);
    QVERIFY(check(&elements, 7)->isChecked());
    // Box and label of the excluded element are disabled together, so the picture looks
    // unavailable as well.
    QVERIFY(!check(&elements, 10)->isEnabled());
    QVERIFY(!label(&elements, 10)->isEnabled());
    // takeFirst removes the report, which puts that of the next click at the front again.
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 7);
    QTest::mouseClick(check(&elements, 7), Qt::LeftButton);
    QVERIFY(check(&elements, 10)->isEnabled());
    QVERIFY(label(&elements, 10)->isEnabled());
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 7);

    // Ten first; a later click elsewhere keeps seven disabled.
    elements.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(1);
    QTest::mouseClick(check(&elements, 10), Qt::LeftButton);
    QVERIFY(!check(&elements, 7)->isEnabled());
    QTest::mouseClick(check(&elements, 34), Qt::LeftButton);
    QVERIFY(!check(&elements, 7)->isEnabled());
    QVERIFY(!label(&elements, 7)->isEnabled());
    QVERIFY(!check(&elements, 7)->isChecked());
    // The clicks on 10 and 34 both reported; the last report is that of 34.
    QCOMPARE(clicked.takeLast().at(0).toInt(), 34);
}

void TstSelectRhythmElements::clickReportsTheIndexOfItsBox_data()
{
    QTest::addColumn<int>("index");

    // An index taken from one digit of the object name would report 2 for box 12 or 0 for box 50,
    // which the rows with one digit would not show.
    QTest::newRow("one digit") << 5;
    QTest::newRow("two digits") << 12;
    QTest::newRow("last") << 50;
    QTest::newRow("first") << 0;
}

void TstSelectRhythmElements::clickReportsTheIndexOfItsBox()
{
    QFETCH(int, index);

    TSelectRhythmElements elements;
    QSignalSpy clicked(&elements, &TSelectRhythmElements::customElementClicked);
    // click() needs no visible widget, so this also reaches boxes on the tab that is not current,
    // and the elements are not shown here.
    check(&elements, index)->click();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), index);
    QVERIFY(check(&elements, index)->text().isEmpty());
    QVERIFY(label(&elements, index)->text().isEmpty());
}

void TstSelectRhythmElements::picturesLoadOnTheFirstShowOnly()
{
    TSelectRhythmElements elements;
    // Before the first show the label has no picture yet: its size hint is invalid or narrower
    // than 5 pixels.
    QVERIFY(!label(&elements, 3)->sizeHint().isValid() || label(&elements, 3)->sizeHint().width() < 5);
    elements.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elements));
    const QSize loaded = label(&elements, 3)->sizeHint();
    QVERIFY(loaded.width() > 10);
    // Another picture put in its place stays: the second show loads nothing.
    label(&elements, 3)->setImageData(readFileBytes(rhythmElementPicturePath(9)));
    const QSize replaced = label(&elements, 3)->sizeHint();
    // If pictures 3 and 9 had the same size, the last comparison could not tell whether the second
    // show had loaded picture 3 again.
    QVERIFY(replaced != loaded);
    elements.hide();
    elements.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elements));
    QCOMPARE(label(&elements, 3)->sizeHint(), replaced);
}

void TstSelectRhythmElements::pictureScales_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("simple");
    QTest::addColumn<double>("compound");
    QTest::addColumn<double>("simpleButton");
    QTest::addColumn<double>("compoundButton");

    // The scale is dpi / 96. Simple pictures use it as it is, compound ones times 0.75, simple
    // buttons times 1.25 and compound buttons times 1, so 144 dpi gives 1.5, 1.125, 1.875 and 1.5.
    QTest::newRow("scale 1") << 96 << 1.0 << 0.75 << 1.25 << 1.0;
    QTest::newRow("scale 1.5") << 144 << 1.5 << 1.125 << 1.875 << 1.5;
}

void TstSelectRhythmElements::pictureScales()
{
    QFETCH(int, dpi);
    QFETCH(double, simple);
    QFETCH(double, compound);
    QFETCH(double, simpleButton);
    QFETCH(double, compoundButton);

    // Set before the widgets are built, so that their construction and their first show both work
    // with this DPI.
    setSimulatedDpi(dpi);
    TSelectRhythmElements elements;
    elements.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elements));
    QCOMPARE(label(&elements, 0)->scale(), simple);
    // The index order does not tell the group: 33 is simple although 10 is compound.
    QCOMPARE(label(&elements, 33)->scale(), simple);
    QCOMPARE(label(&elements, 10)->scale(), compound);
    QCOMPARE(label(&elements, 50)->scale(), compound);

    TSelectRhythmElementsBtn buttons;
    // The buttons are not shown here, so their pictures must have their scale from construction
    // on.
    QCOMPARE(button(&buttons, 9)->findChild<TLabelWidget *>()->scale(), simpleButton);
    QCOMPARE(button(&buttons, 17)->findChild<TLabelWidget *>()->scale(), compoundButton);
}

void TstSelectRhythmElements::buttonsSelectOneElement()
{
    TSelectRhythmElementsBtn buttons;
    QSignalSpy clicked(&buttons, &TSelectRhythmElementsBtn::elementClicked);
    QCOMPARE(buttons.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 0);
    buttons.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buttons));
    for (int index = 0; index < RhythmElementCount; ++index) {
        QVERIFY(button(&buttons, index));
        QVERIFY(button(&buttons, index)->text().isEmpty());
        QVERIFY(button(&buttons, index)->isCheckable());
        // With NoFocus a mouse click leaves the keyboard focus where it was; the last line of the
        // test relies on this.
        QCOMPARE(button(&buttons, index)->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(buttons.findChild<QFrame *>("elementsSimple")->isAncestorOf(button(&buttons, 33)));
    QVERIFY(buttons.findChild<QFrame *>("elementsCompound")->isAncestorOf(button(&buttons, 10)));

    QTest::mouseClick(button(&buttons, 3), Qt::LeftButton);
    QTest::mouseClick(button(&buttons, 6), Qt::LeftButton);
    QVERIFY(button(&buttons, 6)->isChecked());
    QVERIFY(!button(&buttons, 3)->isChecked());
    // A click on the chosen button does not release it, but it is reported again.
    QTest::mouseClick(button(&buttons, 6), Qt::LeftButton);
    QVERIFY(button(&buttons, 6)->isChecked());
    // The 5:4 tuplet can be neither chosen nor reported.
    QTest::mouseClick(button(&buttons, 8), Qt::LeftButton);
    QVERIFY(!button(&buttons, 8)->isChecked());
    // The reports are 3, 6 and 6; the click on 8 adds none.
    QCOMPARE(clicked.size(), 3);
    QCOMPARE(clicked.at(0).at(0).toInt(), 3);
    QCOMPARE(clicked.at(2).at(0).toInt(), 6);
    QVERIFY(!button(&buttons, 6)->hasFocus());
}

QTEST_MAIN(TstSelectRhythmElements)
#include "tst_select_rhythm_elements.moc"
