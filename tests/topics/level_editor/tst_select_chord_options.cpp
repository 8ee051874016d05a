/*
 * Checks the selectors for chord terms and chord symbols by showing values in them and scraping
 * the values back. The show calls set the check boxes or radio buttons, and the scrape calls write
 * their state into variables that the caller owns. Those variables are preset so that a scrape
 * which wrote nothing would fail the comparison. Boxes are looked up by object name through
 * child(), and the last test builds a selector at a simulated DPI to check a label's width.
 */
#include "topics/level_editor/select_chord_symbols.h"
#include "topics/level_editor/select_chord_term.h"
#include "topics/level_harmony/level_harmony.h"
#include "widget/forms/dpi_scale.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

namespace {

// Searches all descendants of the parent. A missing name ends the whole test program through
// qFatal, so callers may use the result without a null check.
template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

} // namespace

class TstSelectChordOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void termsStartWithFunctionalNames();
    void termsShowAndScrape_data();
    void termsShowAndScrape();
    void onlyTheRomanBoxReports();
    void symbolsStartEmpty();
    void symbolsShowAndScrape_data();
    void symbolsShowAndScrape();
    void labelWidthFollowsTheScale_data();
    void labelWidthFollowsTheScale();
};

void TstSelectChordOptions::termsStartWithFunctionalNames()
{
    TSelectChordTerm terms;
    QCOMPARE(terms.title(), QStringLiteral("Chord Terminology"));
    // Each variable starts as the opposite of what is expected, so all four have to be written.
    bool alpha = false, number = true, roman = true, alternate = true;
    terms.scrapeTerms(alpha, number, roman, alternate);
    QVERIFY(alpha);
    QVERIFY(!number);
    QVERIFY(!roman);
    QVERIFY(!alternate);
}

void TstSelectChordOptions::termsShowAndScrape_data()
{
    QTest::addColumn<QList<bool>>("flags");

    QTest::newRow("none at all") << QList<bool>({false, false, false, false});
    QTest::newRow("roman only") << QList<bool>({false, false, true, false});
    QTest::newRow("numbers and alternate names") << QList<bool>({false, true, false, true});
    QTest::newRow("everything") << QList<bool>({true, true, true, true});
}

void TstSelectChordOptions::termsShowAndScrape()
{
    QFETCH(QList<bool>, flags);

    TSelectChordTerm terms;
    // Attached before the show, so it would also catch a report from the box's own change; the
    // count of 1 means that showing the values reports once in total.
    QSignalSpy roman(&terms, &TSelectChordTerm::romanChanged);
    terms.showTerms(flags[0], flags[1], flags[2], flags[3]);
    // Reported once on every show, changed or not.
    QCOMPARE(roman.count(), 1);
    QCOMPARE(roman.first().first().toBool(), flags[2]);
    // The list needs its four elements beforehand, because scrapeTerms() fills them through
    // references. The first one always starts out wrong.
    QList<bool> scraped(4, !flags[0]);
    terms.scrapeTerms(scraped[0], scraped[1], scraped[2], scraped[3]);
    QCOMPARE(scraped, flags);
}

void TstSelectChordOptions::onlyTheRomanBoxReports()
{
    TSelectChordTerm terms;
    terms.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terms));
    QSignalSpy roman(&terms, &TSelectChordTerm::romanChanged);
    // On the box itself: the check boxes are wider than their texts.
    const auto click = [&terms](const char *name) {
        QCheckBox *box = child<QCheckBox>(terms, name);
        // Confirms that the click really hit the box. Without this the count of 0 below would also
        // hold for clicks that missed.
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(box->isChecked() != was);
    };
    click("termAlpha");
    click("termNumber");
    click("alternateInversionNames");
    QCOMPARE(roman.count(), 0);
    // The box starts unchecked, so two clicks turn it on and off again and report true, then
    // false.
    click("termRoman");
    click("termRoman");
    QCOMPARE(roman.count(), 2);
    QCOMPARE(roman.at(0).first().toBool(), true);
    QCOMPARE(roman.at(1).first().toBool(), false);
}

void TstSelectChordOptions::symbolsStartEmpty()
{
    TSelectChordSymbols symbols;
    QCOMPARE(symbols.title(), QStringLiteral("Chord Symbols"));
    for (QRadioButton *radio : symbols.findChildren<QRadioButton *>())
        QVERIFY2(!radio->isChecked(), qPrintable(radio->objectName()));
    TLevelHarmony harmony;
    // Set to a value other than the expected 0. With no radio button checked, a scrape still
    // writes both fields: style 0 and letters instead of figured bass.
    harmony.labelOptions.terminology = 2;
    // Makes sure the flag is on before the scrape, so that finding it off afterwards is the
    // scrape's doing.
    QVERIFY(harmony.labelOptions.figuredBass);
    symbols.scrapeOptions(harmony);
    QCOMPARE(harmony.labelOptions.terminology, 0);
    QVERIFY(!harmony.labelOptions.figuredBass);
}

void TstSelectChordOptions::symbolsShowAndScrape_data()
{
    QTest::addColumn<int>("roman");
    QTest::addColumn<bool>("figuredBass");
    QTest::addColumn<QString>("romanRadio");
    QTest::addColumn<int>("scrapedRoman");

    // QTest stores a plain character literal as a QString in a column of that type, so the radio
    // names need no conversion.
    QTest::newRow("mixed, figured bass") << 0 << true << "cs_roman_mixed" << 0;
    QTest::newRow("capitals, letters") << 1 << false << "cs_roman_caps" << 1;
    QTest::newRow("small caps in minor, letters") << 2 << false << "cs_roman_koldar" << 2;
    QTest::newRow("unknown style: none checked, scraped as mixed") << 7 << true << QString() << 0;
}

void TstSelectChordOptions::symbolsShowAndScrape()
{
    QFETCH(int, roman);
    QFETCH(bool, figuredBass);
    QFETCH(QString, romanRadio);
    QFETCH(int, scrapedRoman);

    TSelectChordSymbols symbols;
    TLevelHarmony before;
    before.labelOptions.terminology = 1; // something checked first, so a show must clear it
    // The opposite inversion choice is shown first, so the second show has to switch that pair as
    // well.
    before.labelOptions.figuredBass = !figuredBass;
    symbols.showOptions(before);

    TLevelHarmony harmony;
    harmony.labelOptions.terminology = roman;
    harmony.labelOptions.figuredBass = figuredBass;
    symbols.showOptions(harmony);
    // At most one of the three may be checked. For style 7 none may be, so the capitals button
    // checked by the first show has to be released.
    for (const char *name : {"cs_roman_mixed", "cs_roman_caps", "cs_roman_koldar"})
        QCOMPARE(child<QRadioButton>(symbols, name)->isChecked(), romanRadio == QLatin1String(name));
    QCOMPARE(child<QRadioButton>(symbols, "cs_inversion_fb")->isChecked(), figuredBass);
    QCOMPARE(child<QRadioButton>(symbols, "cs_inversion_letters")->isChecked(), !figuredBass);

    TLevelHarmony scraped;
    // 5 is not among the expected results 0, 1 and 2, so a style left unwritten shows up.
    scraped.labelOptions.terminology = 5;
    scraped.labelOptions.figuredBass = !figuredBass;
    symbols.scrapeOptions(scraped);
    QCOMPARE(scraped.labelOptions.terminology, scrapedRoman);
    QCOMPARE(scraped.labelOptions.figuredBass, figuredBass);
}

void TstSelectChordOptions::labelWidthFollowsTheScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("width");

    // The width is 200 at 96 dpi and grows in proportion: 120 / 96 = 1.25 gives 250, and 144 / 96
    // = 1.5 gives 300.
    QTest::newRow("scale 1") << 96 << 200;
    QTest::newRow("scale 1.25") << 120 << 250;
    QTest::newRow("scale 1.5") << 144 << 300;
}

void TstSelectChordOptions::labelWidthFollowsTheScale()
{
    QFETCH(int, dpi);
    QFETCH(int, width);

    // The simulated value has to be in place before the selector is constructed, as the label
    // takes its maximum width then. It is set back to 0 at once, before any check that could
    // return early and carry it into the next row.
    setSimulatedDpi(dpi);
    TSelectChordSymbols symbols;
    setSimulatedDpi(0);
    // Much wider than the label may become, so spare room alone would let the label grow past its
    // maximum.
    symbols.resize(900, 400);
    symbols.show();
    QVERIFY(QTest::qWaitForWindowExposed(&symbols));
    auto *label = child<QLabel>(symbols, "lblRoman");
    QCOMPARE(label->maximumWidth(), width);
    QVERIFY(label->width() <= width);
    QVERIFY(label->wordWrap());
    QVERIFY(label->text().contains(QStringLiteral("''maj, min, dim, etc'")));
}

QTEST_MAIN(TstSelectChordOptions)
#include "tst_select_chord_options.moc"
