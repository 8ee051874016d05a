/*
 * Checks the table of colours that TSkinning hands out by role number, along with its singleton,
 * the default dialog flags and the support page address. The table is shared by the whole process,
 * so its unbuilt state is checked in initTestCase(), which QtTest runs before the test functions.
 * Each later test that reads colours calls buildColorTable() itself, so those tests don't depend
 * on one another's order.
 */
#include "widget/settings/widget_settings.h"
#include "widget/skin/default_dialog_flags.h"
#include "widget/skin/skinning.h"
#include "widget/skin/support_page_url.h"

#include <QtTest/QtTest>

class TestSkinning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void productFamilies_data();
    void productFamilies();
    void fixedRoles_data();
    void fixedRoles();
    void rolesOutsideTheTableAreInvalid();
    void rebuildingReplacesCopiedRoles();
    void sharedValues();

private:
    // The table is process-wide and built only by the functions: seen before any of them.
    void everyRoleIsInvalidBeforeTheTableIsBuilt();
};

// A failing QVERIFY2 returns only from the helper, but the failure is still recorded against
// initTestCase(), and QtTest then runs none of the test functions.
void TestSkinning::initTestCase()
{
    everyRoleIsInvalidBeforeTheTableIsBuilt();
}

void TestSkinning::everyRoleIsInvalidBeforeTheTableIsBuilt()
{
    for (int role = 0; role < 60; ++role)
        QVERIFY2(!TSkinning::color(role).isValid(), qPrintable(QString::number(role)));
}

void TestSkinning::productFamilies_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("splashText");
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("measureHighlight");
    // Yarvela (1) is green; every other product is blue.
    QTest::newRow("yarvela") << 1 << "#86e233" << "#005531" << "#66cc00" << "#effae5";
    // Apps 0 and 2 to 5 share one set of values; the %d gives each row its own name, such as "app
    // 3".
    for (const int appNum : {0, 2, 3, 4, 5})
        QTest::addRow("app %d", appNum) << appNum << "#6db5ff" << "#0c315a" << "#3399ff" << "#ebf4ff";
}

void TestSkinning::productFamilies()
{
    QFETCH(int, appNum);
    QFETCH(QString, banner);
    QFETCH(QString, splashText);
    QFETCH(QString, accent);
    QFETCH(QString, measureHighlight);
    TSkinning::buildColorTable(appNum);
    // name() returns lower-case #rrggbb, so the expected texts must be lower case too.
    QCOMPARE(TSkinning::color(12).name(), banner);
    QCOMPARE(TSkinning::color(17).name(), splashText);
    QCOMPARE(TSkinning::color(48).name(), accent);
    QCOMPARE(TSkinning::color(49).name(), measureHighlight);
}

void TestSkinning::fixedRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("black") << 0 << QColor(Qt::black);
    QTest::newRow("white") << 1 << QColor(Qt::white);
    QTest::newRow("error red") << 3 << QColor(0xD8, 0x33, 0x33);
    QTest::newRow("blue 5") << 5 << QColor(0x00, 0x99, 0xCC);
    QTest::newRow("blue 7, same value, own role") << 7 << QColor(0x00, 0x99, 0xCC);
    QTest::newRow("tap on time copies 2") << 18 << QColor(0x68, 0xB6, 0x19);
    QTest::newRow("tap wrong side copies 7") << 19 << QColor(0x00, 0x99, 0xCC);
    QTest::newRow("tap late copies 6") << 21 << QColor(0xFF, 0x99, 0x00);
    QTest::newRow("tap unknown") << 24 << QColor(0xD8, 0xD8, 0xD8);
    QTest::newRow("course entry default copies 0") << 34 << QColor(Qt::black);
    QTest::newRow("course display copies 5") << 37 << QColor(0x00, 0x99, 0xCC);
    QTest::newRow("grey 38") << 38 << QColor(0xA0, 0xA0, 0xA0);
    QTest::newRow("grey 39") << 39 << QColor(0xA0, 0xA0, 0xA0);
    QTest::newRow("greyed notation") << 44 << QColor(Qt::lightGray);
    QTest::newRow("notation highlight") << 45 << QColor(Qt::red);
    QTest::newRow("entry prompt") << 47 << QColor(0x80, 0x80, 0x80);
    QTest::newRow("answer score") << 50 << QColor(Qt::blue);
    QTest::newRow("question headers") << 52 << QColor(0xD7, 0xEC, 0xFA);
    QTest::newRow("magenta") << 58 << QColor(0xFC, 0x03, 0xFC);
    QTest::newRow("last copies 3") << 59 << QColor(0xD8, 0x33, 0x33);
}

void TestSkinning::fixedRoles()
{
    QFETCH(int, role);
    QFETCH(QColor, colour);
    // Built for app 2, one of the blue products. The rows leave out roles 12, 17, 48 and 49, whose
    // values depend on the product.
    TSkinning::buildColorTable(2);
    QCOMPARE(TSkinning::color(role), colour);
    QCOMPARE(TSkinning::color(role).alpha(), 255);
}

void TestSkinning::rolesOutsideTheTableAreInvalid()
{
    TSkinning::buildColorTable(2);
    // -1 and 60 lie just past either end; the loop below then shows that 0 to 59 have no gap.
    QVERIFY(!TSkinning::color(-1).isValid());
    QVERIFY(!TSkinning::color(60).isValid());
    for (int role = 0; role < 60; ++role)
        QVERIFY2(TSkinning::color(role).isValid(), qPrintable(QString::number(role)));
}

void TestSkinning::rebuildingReplacesCopiedRoles()
{
    // Builds twice in one process: role 12 must go from #86e233 to #6db5ff, so a table that kept
    // its first values would fail here.
    TSkinning::buildColorTable(1);
    QCOMPARE(TSkinning::color(12), QColor(0x86, 0xE2, 0x33));
    TSkinning::buildColorTable(2);
    QCOMPARE(TSkinning::color(12), QColor(0x6D, 0xB5, 0xFF));
    QCOMPARE(TSkinning::color(17), QColor(0x0C, 0x31, 0x5A));
    QCOMPARE(TSkinning::color(48), QColor(0x33, 0x99, 0xFF));
    QCOMPARE(TSkinning::color(49), QColor(0xEB, 0xF4, 0xFF));
}

void TestSkinning::sharedValues()
{
    QVERIFY(TSkinning::instance());
    QCOMPARE(TSkinning::instance(), TSkinning::instance());
    QCOMPARE(TSkinning::instance()->skinSize(), 0);

    // An exact comparison, so an extra flag fails as well as a missing one. CustomizeWindowHint
    // turns off the default title bar hints, so the title and close button have to be named.
    QCOMPARE(defaultDialogFlags, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    QVERIFY(!(defaultDialogFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QVERIFY(supportPageUrl().isEmpty());
    TWidgetSettings::instance().supportPageUrl = QStringLiteral("https://support.example.org/help");
    QCOMPARE(supportPageUrl(), QStringLiteral("https://support.example.org/help"));
    // The settings object outlives this test, so the address is emptied again, as the first check
    // found it.
    TWidgetSettings::instance().supportPageUrl.clear();
}

QTEST_MAIN(TestSkinning)
#include "tst_skinning.moc"
