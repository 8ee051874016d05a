/*
 * Checks the settings pages that choose terms and pictures by radio button. The common pattern is
 * to store a value, show it, make sure the settings are untouched, click a button by object name,
 * and compare the stored value and mChanged. mChanged may become true only when a click really
 * alters what is stored. The note names page has a further rule: a change of its German box, also
 * from code, stores the box and the name style together. init() replaces the settings before each
 * test and each data row.
 */
#include "application/settings/program_settings.h"
#include "content/content_settings.h"
#include "forms/admin/settings_cadence.h"
#include "forms/admin/settings_harmony.h"
#include "forms/admin/settings_note_names.h"
#include "forms/admin/settings_pictures.h"
#include "forms/admin/settings_scale_degrees.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

namespace {

TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

// Ends the whole run on an unknown name, so a renamed button is reported by name and callers may
// use the result unchecked.
QRadioButton *radio(QWidget *page, const char *name)
{
    auto *button = page->findChild<QRadioButton *>(QLatin1String(name));
    if (!button)
        qFatal("no radio button %s", name);
    return button;
}

// Collects all checked radio buttons of the page, so a comparison with a list of one name also
// proves that no other button is checked. An empty list means that nothing is selected.
QStringList checkedNames(QWidget *page)
{
    QStringList names;
    for (const QRadioButton *button : page->findChildren<QRadioButton *>())
        if (button->isChecked())
            names.append(button->objectName());
    return names;
}

} // namespace

class TstSettingsTerminology : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void cadenceShowsWithoutStoring_data();
    void cadenceShowsWithoutStoring();
    void cadenceClickStoresOnlyAChange_data();
    void cadenceClickStoresOnlyAChange();
    void cadenceOutOfRangeStoresOnClick();
    void harmonyLabelling_data();
    void harmonyLabelling();
    void picturesShowAndStore_data();
    void picturesShowAndStore();
    void noteNamesShowThenStore_data();
    void noteNamesShowThenStore();
    void germanNotationFromCode_data();
    void germanNotationFromCode();
    void germanProgramLanguageOffersUsNamesOnly();
    void leavingGermanShowsBothNamesAgain();
    void scaleDegreesStoreNothing();
};

void TstSettingsTerminology::init()
{
    // Also puts mChanged back to false, which the tests rely on when they check it before the
    // first click.
    TProgramSettings::setInstance(TProgramSettings());
}

void TstSettingsTerminology::cadenceShowsWithoutStoring_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("UK") << 0 << QStringList{"cadence_uk"};
    QTest::newRow("US perfect authentic") << 1 << QStringList{"cadence_us_perf_auth"};
    QTest::newRow("US authentic") << 2 << QStringList{"cadence_us_auth"};
    // Values outside 0 to 2 belong to no button and must not be forced onto the nearest one.
    QTest::newRow("above the range") << 3 << QStringList();
    QTest::newRow("below the range") << -1 << QStringList();
}

void TstSettingsTerminology::cadenceShowsWithoutStoring()
{
    QFETCH(int, value);
    QFETCH(QStringList, checked);
    // No button stands for 7, so a write of any kind by the page would be noticed.
    settings().mLangCadence = 7;
    TSettingsCadence page;
    // A value shown after another one replaces it, also when it checks nothing.
    page.setCadenceTerms(2);
    page.setCadenceTerms(value);
    // Buttons of an exclusive group can't be cleared by simply unchecking the checked one, so the
    // rows with an empty list need care when the page is changed.
    QCOMPARE(checkedNames(&page), checked);
    QCOMPARE(settings().mLangCadence, 7);
    QVERIFY(!settings().mChanged);
}

void TstSettingsTerminology::cadenceClickStoresOnlyAChange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("changed");
    QTest::newRow("UK to US authentic") << 0 << "cadence_us_auth" << 2 << true;
    QTest::newRow("US authentic to perfect authentic") << 2 << "cadence_us_perf_auth" << 1 << true;
    QTest::newRow("perfect authentic to UK") << 1 << "cadence_uk" << 0 << true;
    // A click on the checked button stores the same 1 again and must not ask for a save.
    QTest::newRow("the checked one again") << 1 << "cadence_us_perf_auth" << 1 << false;
}

void TstSettingsTerminology::cadenceClickStoresOnlyAChange()
{
    QFETCH(int, stored);
    QFETCH(QString, clicked);
    QFETCH(int, expected);
    QFETCH(bool, changed);
    settings().mLangCadence = stored;
    TSettingsCadence page;
    // Shown value and stored value agree before the click, as they do when a user opens the page.
    page.setCadenceTerms(stored);
    radio(&page, qPrintable(clicked))->click();
    QCOMPARE(settings().mLangCadence, expected);
    QCOMPARE(settings().mChanged, changed);
    QCOMPARE(checkedNames(&page), QStringList{clicked});
}

void TstSettingsTerminology::cadenceOutOfRangeStoresOnClick()
{
    settings().mLangCadence = 5;
    TSettingsCadence page;
    // Leaves all buttons unchecked, so the user's first click has to replace the 5 with a valid
    // value and mark the change.
    page.setCadenceTerms(5);
    radio(&page, "cadence_uk")->click();
    QCOMPARE(settings().mLangCadence, 0);
    QVERIFY(settings().mChanged);
}

void TstSettingsTerminology::harmonyLabelling_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("changed");
    QTest::newRow("figured to letters") << false << "chopro_letters" << true << true;
    QTest::newRow("letters to figured") << true << "chopro_figured" << false << true;
    QTest::newRow("letters again") << true << "chopro_letters" << true << false;
}

void TstSettingsTerminology::harmonyLabelling()
{
    QFETCH(bool, stored);
    QFETCH(QString, clicked);
    QFETCH(bool, expected);
    QFETCH(bool, changed);
    settings().mLangChopro = stored;
    TSettingsHarmony page;
    // The setting is a bool but the page takes a number: 1 for letters, 0 for figured.
    page.setLabelling(stored ? 1 : 0);
    QCOMPARE(checkedNames(&page), QStringList{stored ? "chopro_letters" : "chopro_figured"});
    QVERIFY(!settings().mChanged);
    radio(&page, qPrintable(clicked))->click();
    QCOMPARE(settings().mLangChopro, expected);
    QCOMPARE(settings().mChanged, changed);
}

void TstSettingsTerminology::picturesShowAndStore_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("changed");
    QTest::newRow("tick and cross to all") << 1 << "pictureTickCross" << "pictureAll" << 2 << true;
    QTest::newRow("all to tick and cross") << 2 << "pictureAll" << "pictureTickCross" << 1 << true;
    // The clicked button is already checked, so it doesn't toggle; the page has to act on the
    // click itself. It compares with the stored 0, not with what is shown, and so 1 is a change.
    QTest::newRow("0 shows tick and cross, a click stores it") << 0 << "pictureTickCross" << "pictureTickCross" << 1
                                                              << true;
    QTest::newRow("tick and cross again") << 1 << "pictureTickCross" << "pictureTickCross" << 1 << false;
}

void TstSettingsTerminology::picturesShowAndStore()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QString, clicked);
    QFETCH(int, expected);
    QFETCH(bool, changed);
    settings().mResultPicture = stored;
    TSettingsPictures page;
    page.showSettings();
    QCOMPARE(checkedNames(&page), QStringList{shown});
    // Showing 0 as tick and cross must not turn it into 1 in the settings.
    QCOMPARE(settings().mResultPicture, stored);
    QVERIFY(!settings().mChanged);
    radio(&page, qPrintable(clicked))->click();
    QCOMPARE(settings().mResultPicture, expected);
    QCOMPARE(settings().mChanged, changed);
}

// The hosts' order: the name style, then the German notation, whose toggle stores the
// radio state just shown along with the box.
void TstSettingsTerminology::noteNamesShowThenStore_data()
{
    // In the rhythm columns 1 stands for the American names and 0 for the British ones.
    QTest::addColumn<int>("rhythm");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("expectedRhythm");
    QTest::addColumn<bool>("changed");
    QTest::newRow("US to UK") << 1 << false << "rhythm_uk" << 0 << true;
    // The click stores the box along with the radio buttons, so the German notation must come
    // through as true.
    QTest::newRow("UK to US, H kept") << 0 << true << "rhythm_us" << 1 << true;
    QTest::newRow("US again") << 1 << true << "rhythm_us" << 1 << false;
}

void TstSettingsTerminology::noteNamesShowThenStore()
{
    QFETCH(int, rhythm);
    QFETCH(bool, german);
    QFETCH(QString, clicked);
    QFETCH(int, expectedRhythm);
    QFETCH(bool, changed);
    settings().mLangRhythm = rhythm;
    settings().mLangGermanNotation = german;
    TSettingsNoteNames page;
    // Before setGermanNotation(): when the box toggles, the name style shown is stored with it,
    // and an old radio state would overwrite the setting.
    page.showNameStyle(rhythm);
    page.setGermanNotation(german);
    QCOMPARE(checkedNames(&page), QStringList{rhythm == 1 ? "rhythm_us" : "rhythm_uk"});
    QCOMPARE(page.findChild<QCheckBox *>("germanNotation")->isChecked(), german);
    // Where german is true the box has toggled and stored, but the values equal those in the
    // settings, so nothing counts as changed.
    QVERIFY(!settings().mChanged);
    radio(&page, qPrintable(clicked))->click();
    QCOMPARE(settings().mLangRhythm, expectedRhythm);
    // The content settings hold their own flag for the names, which must agree with the stored
    // choice after the click.
    QCOMPARE(TContentSettings::instance().americanRhythmNames, expectedRhythm == 1);
    QCOMPARE(settings().mLangGermanNotation, german);
    QCOMPARE(settings().mChanged, changed);
}

void TstSettingsTerminology::germanNotationFromCode_data()
{
    QTest::addColumn<bool>("stored");
    // The row names tell which way the first change goes: "on" starts from false.
    QTest::newRow("on") << false;
    QTest::newRow("off") << true;
}

// The language page drives the box from code in both directions; each change is stored.
void TstSettingsTerminology::germanNotationFromCode()
{
    QFETCH(bool, stored);
    settings().mLangRhythm = 0;
    settings().mLangGermanNotation = stored;
    TSettingsNoteNames page;
    page.showNameStyle(0);
    page.setGermanNotation(stored);
    QVERIFY(!settings().mChanged);
    // No click is involved; setting the box to another value from code is enough to store it, with
    // the rhythm names left at 0.
    page.setGermanNotation(!stored);
    QCOMPARE(settings().mLangGermanNotation, !stored);
    QCOMPARE(settings().mLangRhythm, 0);
    QVERIFY(settings().mChanged);
    // Cleared so that the change back has to set it anew.
    settings().mChanged = false;
    page.setGermanNotation(stored);
    QCOMPARE(settings().mLangGermanNotation, stored);
    QVERIFY(settings().mChanged);
}

void TstSettingsTerminology::germanProgramLanguageOffersUsNamesOnly()
{
    // Set before the page is built, since the page looks at the program language to decide which
    // names it offers.
    settings().mLangCurrent = QStringLiteral("de_DE");
    settings().mLangRhythm = 0;
    TSettingsNoteNames page;
    // isVisible() is false for every child of a window that isn't shown, so without this the check
    // on the British button would prove nothing.
    page.show();
    page.showNameStyle(0);
    QRadioButton *us = radio(&page, "rhythm_us");
    // Checked although 0, the British names, was asked for: in German the page shows the American
    // names whatever is stored.
    QVERIFY(us->isChecked());
    QVERIFY(!us->isEnabled());
    QVERIFY(!radio(&page, "rhythm_uk")->isVisible());
    // The stored 0 now differs from what is shown, yet merely showing it must not count as a
    // change.
    QVERIFY(!settings().mChanged);
    // The next store writes the American names.
    page.setGermanNotation(true);
    // The box was toggled and took the checked American button along, so the 0 became 1.
    QCOMPARE(settings().mLangRhythm, 1);
    QVERIFY(settings().mLangGermanNotation);
}

void TstSettingsTerminology::leavingGermanShowsBothNamesAgain()
{
    settings().mLangCurrent = QStringLiteral("de_DE");
    TSettingsNoteNames page;
    page.show();
    settings().mLangCurrent = QStringLiteral("en_US");
    // The page doesn't follow the changed language by itself here; this call makes it choose again
    // which names to offer.
    page.retranslate();
    QRadioButton *us = radio(&page, "rhythm_us");
    QRadioButton *uk = radio(&page, "rhythm_uk");
    QVERIFY(us->isEnabled());
    QVERIFY(uk->isVisible());
    // The selection made under German stays after the switch, so the click below is a real change
    // to the British names.
    QVERIFY(us->isChecked());
    uk->click();
    QCOMPARE(settings().mLangRhythm, 0);
}

void TstSettingsTerminology::scaleDegreesStoreNothing()
{
    // A copy and not a reference, as otherwise the comparisons below would set the settings
    // against themselves.
    const TProgramSettings before = settings();
    TSettingsScaleDegrees page;
    // All three are clicked, so at least two clicks move the selection; radio() also proves that
    // each button exists.
    for (const char *name : {"scadeg_alphaName", "scadeg_ordinalName", "scadeg_number"})
        radio(&page, name)->click();
    QVERIFY(!settings().mChanged);
    QCOMPARE(settings().mLangCadence, before.mLangCadence);
    QCOMPARE(settings().mLangRhythm, before.mLangRhythm);
}

QTEST_MAIN(TstSettingsTerminology)
#include "tst_settings_terminology.moc"
