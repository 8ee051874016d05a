/*
 * Checks that the setters of the paper size page only change what is shown, while a click writes
 * the page's state to the program settings. The paper and the endless choice share one stored
 * string, in which a trailing ~ means endless pages. init() gives every test fresh settings and no
 * user INI file, and initTestCase() first moves that file into a temporary directory. The extra
 * scoring choice takes another way: it goes straight to the INI file and leaves mChanged alone.
 */
#include "application/settings/program_settings.h"
#include "forms/admin/settings_paper_size.h"
#include "widget/controls/check_box_wrap.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

namespace {

// Asks for the instance at each call, so nothing keeps a reference from before init() replaced the
// settings.
TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

// Finds a button by object name. The name may belong to a TCheckBoxWrap, in which case the check
// box inside it is returned, since that is what can be clicked. An unknown name gives null, and
// the callers use the result directly.
QAbstractButton *button(QWidget *page, const QString &name)
{
    if (auto *wrap = page->findChild<TCheckBoxWrap *>(name))
        return wrap->findChild<QCheckBox *>();
    return page->findChild<QAbstractButton *>(name);
}

// The reports page's part: show the settings on the page.
void showStored(TSettingsPaperSize &page)
{
    // The stored string is split by the two getters: "A4~" arrives here as the paper A4 and, in
    // the next line, as endless pages on.
    page.setPaperName(settings().reportPaper());
    page.setEndlessPage(settings().reportEndlessPages());
    page.setOnlyLoginName(settings().mReportsOnlyLoginName);
    page.setExtraScoring(settings().mReportsExtraScoring);
}

} // namespace

class TstSettingsPaperSize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void settersShowWithoutStoring_data();
    void settersShowWithoutStoring();
    void clicksStoreTheWholePage_data();
    void clicksStoreTheWholePage();
    void extraScoringGoesToTheUserFile();
    void disabledExtraScoringKeepsItsCheck();

private:
    // Lives as long as the test object and removes the directory with its content at the end.
    QTemporaryDir mData;
};

void TstSettingsPaperSize::initTestCase()
{
    // When this fails, QtTest runs none of the test functions, so no test writes to the user's
    // real data directory.
    QVERIFY(mData.isValid());
    // The user's INI file lands here, and no keyring is asked.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mData.path()));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QCoreApplication::setOrganizationName(QStringLiteral("PaperTest"));
}

void TstSettingsPaperSize::init()
{
    // Clears mChanged along with the values. The file goes too, because
    // settersShowWithoutStoring() expects that none exists and the extra scoring test writes one.
    TProgramSettings::setInstance(TProgramSettings());
    QFile::remove(TProgramSettings::userIniFile());
}

void TstSettingsPaperSize::settersShowWithoutStoring_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("checked");
    QTest::newRow("A4") << "A4" << "paper_a4";
    QTest::newRow("Letter") << "Letter" << "paper_letter";
    // Only the exact name A4 selects A4; other case, no name and unknown names all fall to Letter.
    QTest::newRow("lower-case a4") << "a4" << "paper_letter";
    QTest::newRow("empty") << "" << "paper_letter";
    QTest::newRow("another name") << "Legal" << "paper_letter";
}

void TstSettingsPaperSize::settersShowWithoutStoring()
{
    QFETCH(QString, paper);
    QFETCH(QString, checked);
    settings().mReportPaper = QStringLiteral("Letter");
    TSettingsPaperSize page;
    // Puts the check on A4 first, so the Letter rows prove that the setter moves it and doesn't
    // merely find it there.
    page.setPaperName(QStringLiteral("A4"));
    page.setPaperName(paper);
    page.setEndlessPage(true);
    page.setOnlyLoginName(true);
    page.setExtraScoring(true);
    QVERIFY(button(&page, checked)->isChecked());
    QVERIFY(button(&page, "endlessPage")->isChecked());
    QVERIFY(page.onlyLoginName());
    QVERIFY(page.extraScoring());
    // Any write would show: the A4 row would store another paper, and in the Letter rows the
    // endless box would turn the string into "Letter~".
    QCOMPARE(settings().mReportPaper, QStringLiteral("Letter"));
    QVERIFY(!settings().mReportsOnlyLoginName);
    QVERIFY(!settings().mReportsExtraScoring);
    QVERIFY(!settings().mChanged);
    QVERIFY(!QFile::exists(TProgramSettings::userIniFile()));
}

void TstSettingsPaperSize::clicksStoreTheWholePage_data()
{
    // Each row holds the state before the click, the button to click, and the state after it. The
    // last column tells whether the settings must be marked as changed.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("onlyLogin");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("expectedOnlyLogin");
    QTest::addColumn<bool>("changed");
    QTest::newRow("endless on") << "A4" << false << "endlessPage" << "A4~" << false << true;
    QTest::newRow("endless off") << "A4~" << false << "endlessPage" << "A4" << false << true;
    // The paper button replaces the name only; the ~ comes back because the endless box is still
    // checked.
    QTest::newRow("Letter keeps the marker") << "A4~" << false << "paper_letter" << "Letter~" << false << true;
    QTest::newRow("A4 from Letter") << "Letter" << true << "paper_a4" << "A4" << true << true;
    // The click stores what is already there, so mChanged must stay false.
    QTest::newRow("the paper already checked") << "Letter~" << true << "paper_letter" << "Letter~" << true << false;
    QTest::newRow("login names only") << "A4" << false << "onlyLoginName" << "A4" << true << true;
    QTest::newRow("login names off") << "A4" << true << "onlyLoginName" << "A4" << false << true;
    // A page whose stored paper is empty shows Letter, and the first click stores it.
    QTest::newRow("empty stored paper") << "" << false << "onlyLoginName" << "Letter" << true << true;
}

void TstSettingsPaperSize::clicksStoreTheWholePage()
{
    QFETCH(QString, stored);
    QFETCH(bool, onlyLogin);
    QFETCH(QString, clicked);
    QFETCH(QString, expected);
    QFETCH(bool, expectedOnlyLogin);
    QFETCH(bool, changed);
    settings().mReportPaper = stored;
    settings().mReportsOnlyLoginName = onlyLogin;
    TSettingsPaperSize page;
    // The page must show the stored values before the click, since one click writes paper, marker
    // and login choice together and would overwrite whatever had not been shown.
    showStored(page);
    button(&page, clicked)->click();
    QCOMPARE(settings().mReportPaper, expected);
    QCOMPARE(settings().mReportsOnlyLoginName, expectedOnlyLogin);
    QCOMPARE(settings().mChanged, changed);
    // What the reports page reads back.
    QCOMPARE(settings().reportPaper(), QString(expected).remove(QLatin1Char('~')));
    // For "Letter~" the getters must give Letter and true, for "A4" they must give A4 and false.
    QCOMPARE(settings().reportEndlessPages(), expected.endsWith(QLatin1Char('~')));
}

// A per-user choice: written to the user's file at once, never a reason to save the row.
void TstSettingsPaperSize::extraScoringGoesToTheUserFile()
{
    settings().mReportPaper = QStringLiteral("A4");
    TSettingsPaperSize page;
    showStored(page);
    button(&page, "extraScoring")->click();
    QVERIFY(settings().mReportsExtraScoring);
    QVERIFY(!settings().mChanged);
    {
        // The block ends this reader before the second click writes the file again; a new one then
        // reads the result.
        QSettings file(TProgramSettings::userIniFile(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("program/reports_extra_scoring")).toBool(), true);
    }
    button(&page, "extraScoring")->click();
    QVERIFY(!settings().mReportsExtraScoring);
    QSettings file(TProgramSettings::userIniFile(), QSettings::IniFormat);
    // toBool() gives false for a missing key as well as for a stored false, so either counts as
    // off.
    QCOMPARE(file.value(QStringLiteral("program/reports_extra_scoring")).toBool(), false);
    QVERIFY(!settings().mChanged);
}

void TstSettingsPaperSize::disabledExtraScoringKeepsItsCheck()
{
    TSettingsPaperSize page;
    page.setExtraScoring(true);
    // Disabled after it was checked: the page must still report the choice, as disabling only
    // stops the user from changing it.
    page.setExtraScoringEnabled(false);
    QVERIFY(!button(&page, "extraScoring")->isEnabled());
    QVERIFY(page.extraScoring());
}

QTEST_MAIN(TstSettingsPaperSize)
#include "tst_settings_paper_size.moc"
