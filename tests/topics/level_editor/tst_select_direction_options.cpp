/*
 * Checks two group boxes of the level editor: one for the directions of a scale, one for the
 * starting pitch. The direction tests tick boxes from one TLevelScale, read them back into another
 * and compare the three flags. The starting pitch test clicks radio buttons and follows the id
 * that the button group reports. Both boxes share one sizing test, which handles them as plain
 * QGroupBox objects and switches an option off by property name.
 */
#include "topics/level_editor/select_directions.h"
#include "topics/level_editor/select_starting_pitch.h"
#include "topics/level_scale/level_scale.h"

#include <QtTest/QtTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

class TstSelectDirectionOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void directionsStartAscending();
    void directionsShowAndScrape_data();
    void directionsShowAndScrape();
    void hiddenUpDownKeepsItsFlag();
    void hidingResizesOnlyAFreeBox_data();
    void hidingResizesOnlyAFreeBox();
    void startingPitchChoice();
};

namespace {

// Fixes the order up, down, up-down, the same as in the "shown" test column, so one comparison
// covers the three flags.
QList<bool> flags(const TLevelScale &scale)
{
    return {scale.scaleUp, scale.scaleDown, scale.scaleUpDown};
}

} // namespace

void TstSelectDirectionOptions::directionsStartAscending()
{
    TSelectDirections directions;
    QCOMPARE(directions.title(), QStringLiteral("Direction"));
    QVERIFY(directions.showUpDown());
    TLevelScale scale;
    // These two flags start opposite to the expected result, so the scrape has to set one and
    // clear the other.
    scale.scaleUp = false;
    scale.scaleUpDown = true;
    directions.scrapeDirections(scale);
    QCOMPARE(flags(scale), QList<bool>({true, false, false}));
}

void TstSelectDirectionOptions::directionsShowAndScrape_data()
{
    QTest::addColumn<QList<bool>>("shown");

    QTest::newRow("none: the initial tick does not survive") << QList<bool>({false, false, false});
    QTest::newRow("down only") << QList<bool>({false, true, false});
    QTest::newRow("all three") << QList<bool>({true, true, true});
}

void TstSelectDirectionOptions::directionsShowAndScrape()
{
    QFETCH(QList<bool>, shown);

    TSelectDirections directions;
    TLevelScale scale;
    scale.scaleUp = shown[0];
    scale.scaleDown = shown[1];
    scale.scaleUpDown = shown[2];
    directions.showDirections(scale);
    TLevelScale scraped;
    // The target starts as the inverse of the expected flags, so a flag the scrape skips fails the
    // test. For "down only" it goes from true, false, true to false, true, false.
    scraped.scaleUp = !shown[0];
    scraped.scaleDown = !shown[1];
    scraped.scaleUpDown = !shown[2];
    directions.scrapeDirections(scraped);
    QCOMPARE(flags(scraped), shown);
    // The block's own check is what refuses a level without a direction.
    QCOMPARE(scraped.check().isEmpty(), shown.contains(true));
}

void TstSelectDirectionOptions::hiddenUpDownKeepsItsFlag()
{
    TSelectDirections directions;
    // isVisible() is false for any child of a hidden window, so without this call the check below
    // would prove nothing.
    directions.show();
    directions.setShowUpDown(false);
    QVERIFY(!directions.showUpDown());
    QVERIFY(!directions.findChild<QCheckBox *>(QStringLiteral("dirUpDown"))->isVisible());
    TLevelScale scale;
    scale.scaleUp = false;
    scale.scaleUpDown = true;
    // The up-down flag is the sole one set, and it has to pass through a check box the user cannot
    // see.
    directions.showDirections(scale);
    TLevelScale scraped;
    directions.scrapeDirections(scraped);
    QCOMPARE(flags(scraped), QList<bool>({false, false, true}));
    directions.setShowUpDown(true);
    QVERIFY(directions.showUpDown());
}

void TstSelectDirectionOptions::hidingResizesOnlyAFreeBox_data()
{
    QTest::addColumn<bool>("startingPitch");
    QTest::addColumn<bool>("fixed");

    QTest::newRow("directions, free") << false << false;
    QTest::newRow("directions, fixed") << false << true;
    QTest::newRow("starting pitch, free") << true << false;
    QTest::newRow("starting pitch, fixed") << true << true;
}

void TstSelectDirectionOptions::hidingResizesOnlyAFreeBox()
{
    QFETCH(bool, startingPitch);
    QFETCH(bool, fixed);

    std::unique_ptr<QGroupBox> box;
    if (startingPitch)
        box = std::make_unique<TSelectStartingPitch>();
    else
        box = std::make_unique<TSelectDirections>();
    // Only the vertical policy becomes Fixed, and that alone must keep the box at 400 by 300.
    if (fixed)
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // A size unlike the size hint shows whether hiding the option resized the box.
    box->resize(400, 300);
    // QGroupBox has neither setter, so the option is reached by its property name.
    const char *property = startingPitch ? "showNote" : "showUpDown";
    box->setProperty(property, false);
    QVERIFY(!box->property(property).toBool());
    if (fixed)
        QCOMPARE(box->size(), QSize(400, 300));
    else
        QCOMPARE(box->size(), box->sizeHint());
}

void TstSelectDirectionOptions::startingPitchChoice()
{
    TSelectStartingPitch pitch;
    pitch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pitch));
    QCOMPARE(pitch.title(), QStringLiteral("Starting Pitch"));
    QVERIFY(pitch.showNote());
    // QButtonGroup reports -1 while no button is checked.
    QCOMPARE(pitch.buttonGroup()->checkedId(), -1);
    auto *note = pitch.findChild<QRadioButton *>(QStringLiteral("note"));
    auto *chord = pitch.findChild<QRadioButton *>(QStringLiteral("chord"));
    auto *cadence = pitch.findChild<QRadioButton *>(QStringLiteral("cadence"));
    QCOMPARE(pitch.buttonGroup()->id(chord), 0);
    QCOMPARE(pitch.buttonGroup()->id(note), 1);
    QTest::mouseClick(note, Qt::LeftButton);
    QCOMPARE(pitch.buttonGroup()->checkedId(), 1);
    // The group is exclusive: choosing id 2 has to release the note button clicked before.
    QTest::mouseClick(cadence, Qt::LeftButton);
    QCOMPARE(pitch.buttonGroup()->checkedId(), 2);
    QVERIFY(!note->isChecked());
    QVERIFY(!chord->isChecked());
    pitch.setShowNote(false);
    QVERIFY(note->isHidden());
}

QTEST_MAIN(TstSelectDirectionOptions)
#include "tst_select_direction_options.moc"
