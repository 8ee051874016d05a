/*
 * Tests TSelectScaleDegree, a picker with seven letter buttons and three accidental buttons,
 * through clicks, setters and letter keys. The picker holds a plain note: degree runs from 1 for C
 * to 7 for B, with 0 for no letter, and accidental is -1, 0 or 1. scaDeg and setScaDeg translate
 * between that note and a degree of the given key, so one note reads differently in C major and G
 * major. Clicks and enabled letter keys send scaDegChanged, while the setters stay silent.
 */
#include "notation/controls/select_scale_degree.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

// A wrong name ends the whole run through qFatal, so callers use the result without a null check.
QToolButton *buttonNamed(TSelectScaleDegree &picker, const char *name)
{
    auto *button = picker.findChild<QToolButton *>(QLatin1String(name));
    if (!button)
        qFatal("no button %s", name);
    return button;
}

// The checked letter and accidental buttons, by object name ("" for none).
QPair<QString, QString> checkedNames(TSelectScaleDegree &picker)
{
    // Names are appended, not assigned: two checked letters would give "tonic_ctonic_d" and match
    // no expected value, so each comparison also proves that at most one button per group is
    // checked.
    QString letter;
    QString accidental;
    for (const char *name : {"tonic_c", "tonic_d", "tonic_e", "tonic_f", "tonic_g", "tonic_a", "tonic_b"})
        if (buttonNamed(picker, name)->isChecked())
            letter += QLatin1String(name);
    for (const char *name : {"btnFlat", "btnNatural", "btnSharp"})
        if (buttonNamed(picker, name)->isChecked())
            accidental += QLatin1String(name);
    return {letter, accidental};
}

// The second argument counts sharps: 0 gives C major, 1 gives G major, and 7 gives the C sharp
// major used further down.
const TKey cMajor(TTonalityNS::tonMajor, 0, true);
const TKey gMajor(TTonalityNS::tonMajor, 1, true);

} // namespace


class TstSelectScaleDegree : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void clickingALetterAndAgain();
    void accidentalFirst();
    void changingLetters();
    void setScaDeg_data();
    void setScaDeg();
    void writers();
    void letterKeys();
    void accidentalIcons();
};

void TstSelectScaleDegree::initialState()
{
    TSelectScaleDegree picker;
    QCOMPARE(picker.degree(), 0);
    // 0 is also the value for a natural, so the number cannot tell "none" from "natural". The
    // check for no checked button below does.
    QCOMPARE(picker.accidental(), 0);
    QCOMPARE(picker.title(), QStringLiteral("Tonic Note"));
    QVERIFY(!picker.useLetterKeys());
    QCOMPARE(checkedNames(picker), qMakePair(QString(), QString()));
    // Written by name through the meta-object, so the property's write function must bring the
    // text to the label.
    picker.setProperty("title", QStringLiteral("Bass"));
    QCOMPARE(picker.findChild<QLabel *>(QStringLiteral("tonicTitle"))->text(), QStringLiteral("Bass"));
    QVERIFY(buttonNamed(picker, "btnSharp")->property("no-add-image").toBool());
}

void TstSelectScaleDegree::clickingALetterAndAgain()
{
    TSelectScaleDegree picker;
    QSignalSpy changed(&picker, &TSelectScaleDegree::scaDegChanged);
    QToolButton *d = buttonNamed(picker, "tonic_d");
    // A letter chosen while no accidental is checked brings the natural button with it; clearing
    // the letter takes it away again.
    QTest::mouseClick(d, Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(checkedNames(picker), qMakePair(QStringLiteral("tonic_d"), QStringLiteral("btnNatural")));
    QCOMPARE(picker.property("degree").toInt(), 2);
    QCOMPARE(picker.property("accidental").toInt(), 0);
    QCOMPARE(picker.scaDeg(cMajor), TScaDeg(2, 0));
    // The chosen letter again clears the choice.
    QTest::mouseClick(d, Qt::LeftButton);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(checkedNames(picker), qMakePair(QString(), QString()));
    QCOMPARE(picker.scaDeg(cMajor), TScaDeg(0, 0));
    // And a third time chooses it once more.
    QTest::mouseClick(d, Qt::LeftButton);
    QCOMPARE(checkedNames(picker), qMakePair(QStringLiteral("tonic_d"), QStringLiteral("btnNatural")));
}

void TstSelectScaleDegree::accidentalFirst()
{
    TSelectScaleDegree picker;
    QSignalSpy changed(&picker, &TSelectScaleDegree::scaDegChanged);
    QTest::mouseClick(buttonNamed(picker, "btnSharp"), Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(checkedNames(picker), qMakePair(QString(), QStringLiteral("btnSharp")));
    // Without a letter there is no choice yet.
    QCOMPARE(picker.scaDeg(gMajor), TScaDeg(0, 0));
    // The sharp chosen earlier is kept and joins the letter, where otherwise the natural would be
    // checked.
    QTest::mouseClick(buttonNamed(picker, "tonic_f"), Qt::LeftButton);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(checkedNames(picker), qMakePair(QStringLiteral("tonic_f"), QStringLiteral("btnSharp")));
    // F sharp is the seventh note of G major, and the key already holds that sharp, so the
    // alteration is 0. F natural lies a semitone lower and reads as -1.
    QCOMPARE(picker.scaDeg(gMajor), TScaDeg(7, 0));
    QTest::mouseClick(buttonNamed(picker, "btnNatural"), Qt::LeftButton);
    QCOMPARE(changed.size(), 3);
    QCOMPARE(picker.scaDeg(gMajor), TScaDeg(7, -1));
}

void TstSelectScaleDegree::changingLetters()
{
    TSelectScaleDegree picker;
    QTest::mouseClick(buttonNamed(picker, "tonic_e"), Qt::LeftButton);
    QTest::mouseClick(buttonNamed(picker, "btnFlat"), Qt::LeftButton);
    // Another letter keeps the chosen accidental.
    QTest::mouseClick(buttonNamed(picker, "tonic_b"), Qt::LeftButton);
    QCOMPARE(checkedNames(picker), qMakePair(QStringLiteral("tonic_b"), QStringLiteral("btnFlat")));
    QCOMPARE(picker.degree(), 7);
    QCOMPARE(picker.accidental(), -1);
    // In C major the seventh note is B without an accidental, so B flat is degree 7 lowered by
    // one.
    QCOMPARE(picker.scaDeg(cMajor), TScaDeg(7, -1));
}

void TstSelectScaleDegree::setScaDeg_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<TScaDeg>("degree");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("accidental");
    QTest::addColumn<TScaDeg>("readBack");
    // The buttons show the note, not the alteration within the key. In G major degree 7 unaltered
    // checks the sharp, and degree 7 lowered checks the natural.
    QTest::newRow("G major leading note") << gMajor << TScaDeg(7, 0) << "tonic_f" << "btnSharp" << TScaDeg(7, 0);
    QTest::newRow("G major flat seven") << gMajor << TScaDeg(7, -1) << "tonic_f" << "btnNatural" << TScaDeg(7, -1);
    QTest::newRow("C major tonic") << cMajor << TScaDeg(1, 0) << "tonic_c" << "btnNatural" << TScaDeg(1, 0);
    QTest::newRow("C major flat three") << cMajor << TScaDeg(3, -1) << "tonic_e" << "btnFlat" << TScaDeg(3, -1);
    // B double sharp in C# major shows as B with a sharp, which reads back as B#.
    QTest::newRow("double sharp") << TKey(TTonalityNS::tonMajor, 7, true) << TScaDeg(7, 1) << "tonic_b"
                                  << "btnSharp" << TScaDeg(7, 0);
    // Degree 0 has to clear both groups, including the A flat that the test chooses beforehand.
    QTest::newRow("no degree") << gMajor << TScaDeg(0, 0) << "" << "" << TScaDeg(0, 0);
}

void TstSelectScaleDegree::setScaDeg()
{
    QFETCH(TKey, key);
    QFETCH(TScaDeg, degree);
    QFETCH(QString, letter);
    QFETCH(QString, accidental);
    QFETCH(TScaDeg, readBack);
    TSelectScaleDegree picker;
    // From a choice made before.
    QTest::mouseClick(buttonNamed(picker, "tonic_a"), Qt::LeftButton);
    QTest::mouseClick(buttonNamed(picker, "btnFlat"), Qt::LeftButton);
    // Created after the two clicks, so it counts signals from setScaDeg alone.
    QSignalSpy changed(&picker, &TSelectScaleDegree::scaDegChanged);
    picker.setScaDeg(key, degree);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(checkedNames(picker), qMakePair(letter, accidental));
    QCOMPARE(picker.scaDeg(key), readBack);
}

void TstSelectScaleDegree::writers()
{
    TSelectScaleDegree picker;
    QSignalSpy changed(&picker, &TSelectScaleDegree::scaDegChanged);
    // Without a letter the setter checks nothing, unlike a click on an accidental, which stands on
    // its own until a letter follows.
    picker.setAccidental(1);
    QCOMPARE(checkedNames(picker).second, QString());
    // A new degree starts with the natural; the 1 passed earlier has left no trace.
    picker.setDegree(5);
    QCOMPARE(checkedNames(picker), qMakePair(QStringLiteral("tonic_g"), QStringLiteral("btnNatural")));
    picker.setAccidental(1);
    QCOMPARE(picker.accidental(), 1);
    // 5 is outside -1 to 1 and falls back to the natural, while the letter stays.
    picker.setAccidental(5);
    QCOMPARE(checkedNames(picker).second, QStringLiteral("btnNatural"));
    // 9 is outside 1 to 7 and clears the whole choice, accidental included.
    picker.setProperty("degree", 9);
    QCOMPARE(checkedNames(picker), qMakePair(QString(), QString()));
    picker.setDegree(3);
    picker.clear();
    QCOMPARE(checkedNames(picker), qMakePair(QString(), QString()));
    QCOMPARE(changed.size(), 0);
    // setDegree counts as the chosen letter: a click on it clears.
    picker.setDegree(4);
    QTest::mouseClick(buttonNamed(picker, "tonic_f"), Qt::LeftButton);
    QCOMPARE(picker.degree(), 0);
}

void TstSelectScaleDegree::letterKeys()
{
    TSelectScaleDegree picker;
    picker.show();
    picker.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    QSignalSpy changed(&picker, &TSelectScaleDegree::scaDegChanged);
    // Letter keys are off by default, so this press must change nothing and send nothing.
    QTest::keyClick(&picker, Qt::Key_C);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(picker.degree(), 0);
    picker.setUseLetterKeys(true);
    QTest::keyClick(&picker, Qt::Key_C);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(checkedNames(picker), qMakePair(QStringLiteral("tonic_c"), QStringLiteral("btnNatural")));
    // A key works like a click on its letter, so the same key again clears the choice.
    QTest::keyClick(&picker, Qt::Key_C);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(picker.degree(), 0);
    QTest::keyClick(&picker, Qt::Key_A);
    QCOMPARE(picker.degree(), 6);
}

void TstSelectScaleDegree::accidentalIcons()
{
    TSelectScaleDegree picker;
    // The icons are still null on a new picker and have to be there once it is shown.
    for (const char *name : {"btnFlat", "btnNatural", "btnSharp"})
        QVERIFY(buttonNamed(picker, name)->icon().isNull());
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    for (const char *name : {"btnFlat", "btnNatural", "btnSharp"}) {
        QToolButton *button = buttonNamed(picker, name);
        QVERIFY2(!button->icon().isNull(), name);
        // Some ink of the glyph in the icon.
        const QImage image = button->icon().pixmap(button->iconSize()).toImage();
        bool ink = false;
        // A blank pixmap would pass the null check above, so this looks for one pixel more than
        // half opaque, above 128 of 255. Only alpha is read, so the colour of the glyph does not
        // matter, and both loops stop at the first hit.
        for (int y = 0; y < image.height() && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qAlpha(image.pixel(x, y)) > 128;
        QVERIFY2(ink, name);
    }
}

QTEST_MAIN(TstSelectScaleDegree)
#include "tst_select_scale_degree.moc"
