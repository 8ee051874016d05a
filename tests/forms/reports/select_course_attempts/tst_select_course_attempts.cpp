#include "forms/reports/select_course_attempts.h"
#include "widget/value/combo_box.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

class TstSelectCourseAttempts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void construction();
    void radioClicks_data();
    void radioClicks();
    void setAttemptCount_data();
    void setAttemptCount();
    void attemptChosenWithKeys();
    void visibilityProperties();

private:
    void click(const char *name);
    TComboBox *combo() const;
    QStringList comboTexts() const;

    std::unique_ptr<TSelectCourseAttempts> selector;
};

void TstSelectCourseAttempts::init()
{
    selector = std::make_unique<TSelectCourseAttempts>();
    selector->show();
    QVERIFY(QTest::qWaitForWindowExposed(selector.get()));
}

void TstSelectCourseAttempts::cleanup()
{
    selector.reset();
}

void TstSelectCourseAttempts::click(const char *name)
{
    auto *button = selector->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button && button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

TComboBox *TstSelectCourseAttempts::combo() const
{
    return selector->findChild<TComboBox *>(QStringLiteral("comboAttempts"));
}

QStringList TstSelectCourseAttempts::comboTexts() const
{
    QStringList texts;
    for (int i = 0; i < combo()->count(); ++i)
        texts.append(combo()->itemText(i));
    return texts;
}

void TstSelectCourseAttempts::construction()
{
    QVERIFY(selector->findChild<QRadioButton *>(QStringLiteral("rbAttemptLast"))->isChecked());
    QCOMPARE(comboTexts(), QStringList{QStringLiteral("Attempt 1")});
    QVERIFY(!combo()->isEnabled());
    QVERIFY(!selector->findChild<QCheckBox *>(QStringLiteral("cbAttemptBestDetailed"))->isEnabled());
}

void TstSelectCourseAttempts::radioClicks_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("attemptType");
    QTest::addColumn<bool>("comboEnabled");
    QTest::addColumn<bool>("detailedEnabled");

    QTest::newRow("best") << QByteArray("rbAttemptBest") << 4 << false << true;
    QTest::newRow("all") << QByteArray("rbAttemptAll") << 1 << false << false;
    QTest::newRow("combined") << QByteArray("rbAttemptCombined") << 2 << false << false;
    QTest::newRow("single") << QByteArray("rbAttemptSingle") << 3 << true << false;
    QTest::newRow("detailed box with best") << QByteArray("cbAttemptBestDetailed") << 4 << false << true;
    QTest::newRow("last") << QByteArray("rbAttemptLast") << 0 << false << false;
}

void TstSelectCourseAttempts::radioClicks()
{
    QFETCH(QByteArray, button);
    QFETCH(int, attemptType);
    QFETCH(bool, comboEnabled);
    QFETCH(bool, detailedEnabled);
    // Start from another choice, so that the click is a change.
    click(button == "rbAttemptSingle" ? "rbAttemptBest" : "rbAttemptSingle");
    if (button == "cbAttemptBestDetailed")
        click("rbAttemptBest");
    QSignalSpy typeChanged(selector.get(), &TSelectCourseAttempts::attemptTypeChanged);
    QSignalSpy numChanged(selector.get(), &TSelectCourseAttempts::attemptNumChanged);

    click(button.constData());

    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(typeChanged.at(0).at(0).toInt(), attemptType);
    QCOMPARE(numChanged.count(), 0);
    QCOMPARE(combo()->isEnabled(), comboEnabled);
    QCOMPARE(selector->findChild<QCheckBox *>(QStringLiteral("cbAttemptBestDetailed"))->isEnabled(), detailedEnabled);
}

void TstSelectCourseAttempts::setAttemptCount_data()
{
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("firstSelect");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("select");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QList<int>>("signalled");

    QTest::newRow("lowered to the new count") << 2 << 1 << false << 3 << 5 << 3 << 3 << QList<int>{3};
    QTest::newRow("same count does nothing") << 3 << 3 << false << 3 << 2 << 3 << 3 << QList<int>{};
    QTest::newRow("more attempts, one chosen") << 1 << 0 << false << 4 << 2 << 4 << 2 << QList<int>{};
    QTest::newRow("no attempts still lists one") << 3 << 3 << false << 0 << 1 << 1 << 1 << QList<int>{};
    QTest::newRow("none chosen, not single") << 3 << 3 << false << 5 << 0 << 5 << 1 << QList<int>{};
    QTest::newRow("none chosen keeps the single attempt") << 3 << 3 << true << 5 << 0 << 5 << 3 << QList<int>{};
    QTest::newRow("single attempt lowered") << 4 << 4 << true << 2 << 0 << 2 << 2 << QList<int>{2};
    QTest::newRow("lowered to one") << 2 << 2 << false << 1 << 2 << 1 << 1 << QList<int>{1};
}

void TstSelectCourseAttempts::setAttemptCount()
{
    QFETCH(int, firstCount);
    QFETCH(int, firstSelect);
    QFETCH(bool, single);
    QFETCH(int, count);
    QFETCH(int, select);
    QFETCH(int, entries);
    QFETCH(int, chosen);
    QFETCH(QList<int>, signalled);

    QSignalSpy numChanged(selector.get(), &TSelectCourseAttempts::attemptNumChanged);
    selector->setAttemptCount(firstCount, firstSelect);
    QCOMPARE(numChanged.count(), 0);
    if (single)
        click("rbAttemptSingle");
    QSignalSpy typeChanged(selector.get(), &TSelectCourseAttempts::attemptTypeChanged);

    selector->setAttemptCount(count, select);

    QCOMPARE(combo()->count(), entries);
    QCOMPARE(combo()->currentIndex(), chosen - 1);
    QCOMPARE(combo()->itemText(entries - 1), QStringLiteral("Attempt %1").arg(entries));
    QList<int> numbers;
    for (const QList<QVariant> &arguments : std::as_const(numChanged))
        numbers.append(arguments.at(0).toInt());
    QCOMPARE(numbers, signalled);
    QCOMPARE(typeChanged.count(), 0);
    QCOMPARE(combo()->isEnabled(), single);
}

void TstSelectCourseAttempts::attemptChosenWithKeys()
{
    selector->setAttemptCount(3, 1);
    click("rbAttemptSingle");
    QSignalSpy numChanged(selector.get(), &TSelectCourseAttempts::attemptNumChanged);
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Down);
    QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(combo()->currentIndex(), 2);
    QCOMPARE(numChanged.count(), 2);
    QCOMPARE(numChanged.at(1).at(0).toInt(), 3);
}

void TstSelectCourseAttempts::visibilityProperties()
{
    auto *best = selector->findChild<QRadioButton *>(QStringLiteral("rbAttemptBest"));
    auto *detailed = selector->findChild<QWidget *>(QStringLiteral("useDetailedGroup"));
    QVERIFY(selector->property("attemptBestVisible").toBool());

    QVERIFY(selector->setProperty("attemptBestVisible", false));
    QVERIFY(!best->isVisible());
    QVERIFY(!detailed->isVisible());
    QVERIFY(!selector->property("attemptBestVisible").toBool());
    QVERIFY(!selector->property("attemptDetailedVisible").toBool());

    QVERIFY(selector->setProperty("attemptBestVisible", true));
    QVERIFY(selector->setProperty("attemptDetailedVisible", false));
    QVERIFY(best->isVisible());
    QVERIFY(!detailed->isVisible());

    QVERIFY(selector->setProperty("attemptAllVisible", false));
    QVERIFY(selector->setProperty("attemptCombinedVisible", false));
    QVERIFY(!selector->findChild<QRadioButton *>(QStringLiteral("rbAttemptAll"))->isVisible());
    QVERIFY(!selector->findChild<QRadioButton *>(QStringLiteral("rbAttemptCombined"))->isVisible());
    QVERIFY(!selector->property("attemptAllVisible").toBool());
    QVERIFY(!selector->property("attemptCombinedVisible").toBool());
    QVERIFY(selector->findChild<QRadioButton *>(QStringLiteral("rbAttemptSingle"))->isVisible());
}

QTEST_MAIN(TstSelectCourseAttempts)
#include "tst_select_course_attempts.moc"
