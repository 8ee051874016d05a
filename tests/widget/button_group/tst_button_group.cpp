/*
 * Checks TButtonGroup, a button group in which each button can have a caption that selects it when
 * clicked. build() makes a fresh form with six buttons and captions, and init() runs it before
 * each test with exclusive radio buttons; tests that need check boxes call it again. Clicks go to
 * the captions, and the results are read from the group's checked ids and from signal spies. Some
 * tests delete buttons or captions to see that the links between them disappear too.
 */
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

// Six answer buttons with their captions, ids 0 to 5, as drill forms build them.
class TButtonGroupTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionClickChecksItsButton_data();
    void captionClickChecksItsButton();
    void destroyedCaptionReadsAsNone();
    void destroyedButtonLeavesNoLink();
    void disabledButtonsCountAsUnchecked();
    void unknownIdClearsExclusiveGroup();
    void uncheckOthersCannotClearExclusiveChoice();
    void removeAllButtonsDropsCaptions();

private:
    // Replaces the form and all that belongs to it. Spies and pointers taken before a call refer
    // to deleted objects afterwards, so tests create their spies after it.
    void build(bool exclusive, bool checkBoxes);

    // Owns the group, the buttons and the captions as their parent. The members below are plain
    // pointers into it and never delete anything in cleanup().
    std::unique_ptr<QWidget> mForm;
    TButtonGroup *mGroup = nullptr;
    QList<QAbstractButton *> mButtons;
    QList<TLabelWidget *> mCaptions;
};

void TButtonGroupTest::init()
{
    build(true, false);
}

void TButtonGroupTest::cleanup()
{
    mButtons.clear();
    mCaptions.clear();
    mForm.reset();
}

void TButtonGroupTest::build(bool exclusive, bool checkBoxes)
{
    // Needed because init() has already built a form when a test asks for another kind. Without it
    // the lists would keep the old entries in front of the new ones.
    cleanup();
    mForm = std::make_unique<QWidget>();
    mGroup = new TButtonGroup(mForm.get());
    mGroup->setExclusive(exclusive);
    for (int id = 0; id < 6; ++id) {
        // The cast gives both branches a common type; pointers to two unrelated button classes
        // cannot be mixed in one conditional expression.
        QAbstractButton *button = checkBoxes ? static_cast<QAbstractButton *>(new QCheckBox(mForm.get()))
                                             : new QRadioButton(mForm.get());
        auto *caption = new TLabelWidget(mForm.get());
        // The form is never shown or laid out, so the size is set by hand. mouseClick() without a
        // position aims at the middle of the widget, here about 20, 10.
        caption->resize(40, 20);
        // The id equals the position in both lists, so at(3) is the button with id 3 and its
        // caption.
        mGroup->addButtonWithLabel(button, caption, id);
        mButtons.append(button);
        mCaptions.append(caption);
    }
}

void TButtonGroupTest::captionClickChecksItsButton_data()
{
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<bool>("checkBoxes");
    QTest::addColumn<int>("checkedBefore");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QList<int>>("checkedAfter");

    QTest::newRow("exclusive: another choice") << true << false << 1 << 4 << QList<int>{4};
    // The choice does not change here, but the click is still reported once.
    QTest::newRow("exclusive: the checked choice") << true << false << 4 << 4 << QList<int>{4};
    // Never a toggle: the caption of a ticked box leaves it ticked.
    QTest::newRow("check boxes: ticked stays ticked") << false << true << 2 << 2 << QList<int>{2};
    QTest::newRow("check boxes: adds a tick") << false << true << 2 << 5 << QList<int>{2, 5};
}

void TButtonGroupTest::captionClickChecksItsButton()
{
    QFETCH(bool, exclusive);
    QFETCH(bool, checkBoxes);
    QFETCH(int, checkedBefore);
    QFETCH(int, clicked);
    QFETCH(QList<int>, checkedAfter);

    build(exclusive, checkBoxes);
    mGroup->setCheckedId(checkedBefore);
    QSignalSpy buttonClicked(mGroup, &QButtonGroup::buttonClicked);
    QSignalSpy idClicked(mGroup, &QButtonGroup::idClicked);
    // Stays at zero: a caption click is announced by the group's own signals, not by the button's
    // clicked signal. Code that listens to the button alone does not hear it.
    QSignalSpy ownClicked(mButtons.at(clicked), &QAbstractButton::clicked);

    QTest::mouseClick(mCaptions.at(clicked), Qt::LeftButton);

    QCOMPARE(mGroup->checkedIds(), checkedAfter);
    QCOMPARE(buttonClicked.size(), 1);
    QCOMPARE(buttonClicked.at(0).at(0).value<QAbstractButton *>(), mButtons.at(clicked));
    QCOMPARE(idClicked.size(), 1);
    QCOMPARE(idClicked.at(0).at(0).toInt(), clicked);
    QCOMPARE(ownClicked.size(), 0);
}

void TButtonGroupTest::destroyedCaptionReadsAsNone()
{
    QCOMPARE(mGroup->labelOf(mButtons.at(3)), mCaptions.at(3));
    // Deleting a child takes it out of the form, so the form does not delete it again. The list
    // still holds the old pointer, which is not used after this.
    delete mCaptions.at(3);
    QCOMPARE(mGroup->labelOf(mButtons.at(3)), nullptr);
    QCOMPARE(mGroup->labelOf(mButtons.at(2)), mCaptions.at(2));
}

void TButtonGroupTest::destroyedButtonLeavesNoLink()
{
    QAbstractButton *doomed = mButtons.at(3);
    QSignalSpy idClicked(mGroup, &QButtonGroup::idClicked);
    delete doomed;

    // Only the key is compared; the deleted button is never touched.
    QCOMPARE(mGroup->labelOf(doomed), nullptr);
    // The caption has outlived its button. Clicking it must neither reach the deleted button nor
    // report an id.
    QTest::mouseClick(mCaptions.at(3), Qt::LeftButton);
    QCOMPARE(idClicked.size(), 0);

    // A caption linked anew to a new button works as before.
    auto *replacement = new QRadioButton(mForm.get());
    mGroup->addButtonWithLabel(replacement, mCaptions.at(3), 3);
    QTest::mouseClick(mCaptions.at(3), Qt::LeftButton);
    QVERIFY(replacement->isChecked());
    // The spy has run since before the deletion, so a count of 1 means that only the click on the
    // new pair was reported.
    QCOMPARE(idClicked.size(), 1);
}

void TButtonGroupTest::disabledButtonsCountAsUnchecked()
{
    build(false, true);
    mGroup->setIdChecked(1, true);
    mGroup->setIdChecked(3, true);
    // Disabled after it was checked: the button keeps its tick, but checkedIds() leaves it out and
    // gives only 1.
    mButtons.at(3)->setEnabled(false);

    QCOMPARE(mGroup->checkedIds(), QList<int>{1});
    QVERIFY(mGroup->isIdChecked(1, false));
    // For the disabled button the result follows the second argument, true here and false in the
    // next line. Id 42 has no button and also gives true when true is passed.
    QVERIFY(mGroup->isIdChecked(3, true));
    QVERIFY(!mGroup->isIdChecked(3, false));
    QVERIFY(mGroup->isIdChecked(42, true));
    // An unknown id is ignored.
    mGroup->setIdChecked(42, true);
    QCOMPARE(mGroup->checkedIds(), QList<int>{1});
}

void TButtonGroupTest::unknownIdClearsExclusiveGroup()
{
    mGroup->setCheckedId(2);
    QCOMPARE(mGroup->checkedId(), 2);
    // No button has the id 99, so the choice is cleared and checkedId() gives -1. An exclusive
    // QButtonGroup does not let its checked button be unchecked directly, hence the checks below
    // that the group is still exclusive.
    mGroup->setCheckedId(99);
    QCOMPARE(mGroup->checkedId(), -1);
    QVERIFY(mGroup->checkedIds().isEmpty());
    QVERIFY(mGroup->exclusive());

    // Still exclusive afterwards.
    mGroup->setCheckedId(0);
    mGroup->setCheckedId(1);
    QCOMPARE(mGroup->checkedIds(), QList<int>{1});
}

void TButtonGroupTest::uncheckOthersCannotClearExclusiveChoice()
{
    mGroup->setCheckedId(2);
    // Button 4 is not checked itself, so obeying would leave an exclusive group without a choice.
    // Button 2 stays checked instead.
    mGroup->uncheckOthers(4);
    QCOMPARE(mGroup->checkedIds(), QList<int>{2});

    // Without exclusivity the same call works: of 0, 2 and 4 only 4 remains, and uncheckAll() then
    // clears that one too.
    build(false, true);
    for (int id : {0, 2, 4})
        mGroup->setIdChecked(id, true);
    mGroup->uncheckOthers(4);
    QCOMPARE(mGroup->checkedIds(), QList<int>{4});
    mGroup->uncheckAll();
    QVERIFY(mGroup->checkedIds().isEmpty());
}

void TButtonGroupTest::removeAllButtonsDropsCaptions()
{
    QSignalSpy idClicked(mGroup, &QButtonGroup::idClicked);
    mGroup->removeAllButtons();

    QVERIFY(mGroup->buttons().isEmpty());
    // as_const keeps the loop from detaching the list, which a range loop over a non-const Qt
    // container may do.
    for (QAbstractButton *button : std::as_const(mButtons))
        QCOMPARE(mGroup->labelOf(button), nullptr);
    // The removed pair is silent: the click reports no id and leaves the button unchecked.
    QTest::mouseClick(mCaptions.at(0), Qt::LeftButton);
    QCOMPARE(idClicked.size(), 0);
    QVERIFY(!mButtons.at(0)->isChecked());
    // Buttons and captions still belong to the form.
    QCOMPARE(mButtons.at(0)->parent(), mForm.get());
}

// Creates the application object that widgets need and runs the test slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TButtonGroupTest)
#include "tst_button_group.moc"
