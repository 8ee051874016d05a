#include "widget/controls/check_box_list.h"

#include "core/int_text_list.h"

#include <QtTest/QtTest>

namespace {

struct TToggle
{
    int row;
    bool checked;
    friend bool operator==(const TToggle &, const TToggle &) = default;
};

// Lets a failed comparison name the reports.
char *toString(const TToggle &toggle)
{
    return QTest::toString(QByteArray::number(toggle.row) + (toggle.checked ? " on" : " off"));
}

QList<TToggle> toggles(const QSignalSpy &spy)
{
    QList<TToggle> result;
    for (const QList<QVariant> &arguments : spy)
        result.append({arguments.at(0).toInt(), arguments.at(1).toBool()});
    return result;
}

} // namespace

Q_DECLARE_METATYPE(TToggle)
Q_DECLARE_METATYPE(QList<TToggle>)

class TCheckBoxListTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickToCheck_data();
    void clickToCheck();
    void consumedReleaseNeverReachesView_data();
    void consumedReleaseNeverReachesView();
    void plainClicksWithoutCheckOnClick();
    void disabledListIgnoresClicksAndKeepsHighlight();
    void itemsTheFormLockedStayAsTheyAre();
    void refillIsSilent();
    void programChecksAreNotReported();

private:
    void click(int row, Qt::MouseButton button = Qt::LeftButton);

    std::unique_ptr<TCheckBoxList> mList;
};

void TCheckBoxListTest::init()
{
    mList = std::make_unique<TCheckBoxList>();
    mList->resize(200, 200);
    mList->setValueList(TIntTextList{{10, QStringLiteral("Major")},
                                     {20, QStringLiteral("Minor")},
                                     {30, QStringLiteral("Dorian")},
                                     {40, QStringLiteral("Lydian")}});
    mList->setCurrentRow(-1);
    mList->show();
    QVERIFY(QTest::qWaitForWindowExposed(mList.get()));
}

void TCheckBoxListTest::cleanup()
{
    mList.reset();
}

// On the item's text, well clear of its check indicator.
void TCheckBoxListTest::click(int row, Qt::MouseButton button)
{
    const QRect rect = mList->visualItemRect(mList->item(row));
    QTest::mouseClick(mList->viewport(), button, Qt::NoModifier, QPoint(rect.right() - 10, rect.center().y()));
}

void TCheckBoxListTest::clickToCheck_data()
{
    QTest::addColumn<int>("currentBefore");
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<QList<Qt::MouseButton>>("clicks");
    QTest::addColumn<bool>("checkedAfter");
    QTest::addColumn<QList<TToggle>>("reported");

    const QList<Qt::MouseButton> once{Qt::LeftButton};
    QTest::newRow("first click selects and ticks") << -1 << false << once << true << QList<TToggle>{{1, true}};
    QTest::newRow("click on the current row toggles")
        << -1 << false << QList<Qt::MouseButton>{Qt::LeftButton, Qt::LeftButton, Qt::LeftButton} << true
        << QList<TToggle>{{1, true}, {1, false}, {1, true}};
    QTest::newRow("current unticked row gets ticked") << 1 << false << once << true << QList<TToggle>{{1, true}};
    QTest::newRow("current ticked row gets unticked") << 1 << true << once << false << QList<TToggle>{{1, false}};
    QTest::newRow("ticked row not current is only selected") << 0 << true << once << true << QList<TToggle>{};
    QTest::newRow("right click never ticks")
        << -1 << false << QList<Qt::MouseButton>{Qt::RightButton, Qt::RightButton} << false << QList<TToggle>{};
    QTest::newRow("right click never unticks") << 1 << true << QList<Qt::MouseButton>{Qt::RightButton} << true
                                               << QList<TToggle>{};
}

void TCheckBoxListTest::clickToCheck()
{
    QFETCH(int, currentBefore);
    QFETCH(bool, checkedBefore);
    QFETCH(QList<Qt::MouseButton>, clicks);
    QFETCH(bool, checkedAfter);
    QFETCH(QList<TToggle>, reported);

    mList->setRowChecked(1, checkedBefore);
    mList->setCurrentRow(currentBefore);
    QSignalSpy selected(mList.get(), &TCheckBoxList::itemSelected);
    QSignalSpy toggled(mList.get(), &TListWidget::itemToggled);

    for (Qt::MouseButton button : clicks)
        click(1, button);

    QCOMPARE(mList->currentRow(), 1);
    QCOMPARE(mList->rowChecked(1), checkedAfter);
    QCOMPARE(toggles(toggled), reported);
    const int selections = currentBefore == 1 ? 0 : 1;
    QCOMPARE(selected.size(), selections);
    if (selections)
        QCOMPARE(selected.at(0).at(0).toInt(), 1);
}

void TCheckBoxListTest::consumedReleaseNeverReachesView_data()
{
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<int>("viewClicks");

    QTest::newRow("ticking release is consumed") << false << 0;
    QTest::newRow("selecting release goes on") << true << 1;
}

void TCheckBoxListTest::consumedReleaseNeverReachesView()
{
    QFETCH(bool, checkedBefore);
    QFETCH(int, viewClicks);

    mList->setRowChecked(2, checkedBefore);
    QSignalSpy itemClicked(mList.get(), &QListWidget::itemClicked);
    QSignalSpy pressed(mList.get(), &QListWidget::itemPressed);
    click(2);
    QCOMPARE(itemClicked.size(), viewClicks);
    QCOMPARE(pressed.size(), 1);
}

void TCheckBoxListTest::plainClicksWithoutCheckOnClick()
{
    mList->setCheckOnClick(false);
    QSignalSpy toggled(mList.get(), &TListWidget::itemToggled);
    click(1);
    click(1);
    QCOMPARE(mList->currentRow(), 1);
    QVERIFY(!mList->rowChecked(1));
    QCOMPARE(toggled.size(), 0);
}

void TCheckBoxListTest::disabledListIgnoresClicksAndKeepsHighlight()
{
    const QPalette palette = mList->palette();
    QCOMPARE(palette.brush(QPalette::Disabled, QPalette::Highlight).color(),
             palette.color(QPalette::Inactive, QPalette::Highlight));
    QCOMPARE(palette.brush(QPalette::Disabled, QPalette::Highlight).style(), Qt::SolidPattern);

    mList->setCurrentRow(0);
    mList->setEnabled(false);
    QSignalSpy toggled(mList.get(), &TListWidget::itemToggled);
    click(1);
    QCOMPARE(mList->currentRow(), 0);
    QVERIFY(!mList->rowChecked(1));
    QCOMPARE(toggled.size(), 0);
}

void TCheckBoxListTest::itemsTheFormLockedStayAsTheyAre()
{
    // A disabled item, and a box the form made read-only, are not the user's to tick.
    mList->setItemFlags(mList->item(1), Qt::ItemIsEnabled, false);
    mList->setItemFlags(mList->item(3), Qt::ItemIsUserCheckable, false);
    QSignalSpy toggled(mList.get(), &TListWidget::itemToggled);
    for (int row : {1, 1, 3, 3})
        click(row);
    QVERIFY(!mList->rowChecked(1));
    QVERIFY(!mList->rowChecked(3));
    QCOMPARE(toggled.size(), 0);
}

void TCheckBoxListTest::refillIsSilent()
{
    mList->setCurrentRow(2);
    mList->setRowChecked(2, true);
    QSignalSpy selected(mList.get(), &TCheckBoxList::itemSelected);
    QSignalSpy toggled(mList.get(), &TListWidget::itemToggled);

    // Dorian moves to row 0 and keeps both its check and its place as current row.
    mList->setValueList(TIntTextList{{30, QStringLiteral("Dorian")}, {60, QStringLiteral("Phrygian")}});
    QCOMPARE(mList->currentRow(), 0);
    QVERIFY(mList->rowChecked(0));
    QVERIFY(!mList->rowChecked(1));
    QVERIFY(mList->item(1)->flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(selected.size(), 0);
    QCOMPARE(toggled.size(), 0);

    // Afterwards the list reports again.
    click(1);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(toggles(toggled), (QList<TToggle>{{1, true}}));
}

void TCheckBoxListTest::programChecksAreNotReported()
{
    QSignalSpy toggled(mList.get(), &TListWidget::itemToggled);
    mList->checkAll();
    mList->setValueChecked(20, false);
    QCOMPARE(mList->checkedValues(), (QList<int>{10, 30, 40}));
    // A renamed row, ticked or not, keeps its tick, and nothing is reported.
    mList->replaceValueName(30, QStringLiteral("D"));
    mList->replaceValueName(20, QStringLiteral("Minor keys"));
    QCOMPARE(mList->item(2)->text(), QStringLiteral("D"));
    QCOMPARE(mList->checkedValues(), (QList<int>{10, 30, 40}));
    QCOMPARE(toggled.size(), 0);

    // A change through the item itself is the user's (the check indicator, say).
    mList->item(3)->setCheckState(Qt::Unchecked);
    QCOMPARE(toggles(toggled), (QList<TToggle>{{3, false}}));
}

QTEST_MAIN(TCheckBoxListTest)
#include "tst_check_box_list.moc"
