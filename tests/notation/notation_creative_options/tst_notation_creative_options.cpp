/*
 * Checks which creative options make hasSetupOptions return true, and that the options class and
 * its mode enum are known to Qt's type system by name. Each data row writes at most one property
 * into a fresh object, so the result depends on that property, the remaining defaults and the
 * alignmentCounts argument. Properties are reached by name through the static meta object, so
 * renaming one fails its row.
 */
#include "notation/options/notation_creative_options.h"

#include <QtTest/QtTest>

using Mode = TNotationCreativeOptions::FeatureMode;

class tst_NotationCreativeOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setupOptions_data();
    void setupOptions();
    void typeNames();
};

void tst_NotationCreativeOptions::setupOptions_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("alignmentCounts");
    QTest::addColumn<bool>("expected");

    // The empty name skips the write, so this row tests an untouched object.
    QTest::newRow("defaults") << QString() << QVariant() << true << false;
    QTest::newRow("bars") << "barsChangesAllowed" << QVariant::fromValue(TNotationCreativeOptions::AllowAnyValue)
                          << false << true;
    QTest::newRow("key") << "keyChangesAllowed"
                         << QVariant::fromValue(TNotationCreativeOptions::MergeExtractWithSelected) << false << true;
    QTest::newRow("time signature") << "timeSigChangesAllowed"
                                    << QVariant::fromValue(TNotationCreativeOptions::OverrideExtractWithSelected)
                                    << false << true;
    QTest::newRow("tempo") << "tempoAllowed" << QVariant(true) << false << true;
    QTest::newRow("clefs are no setup") << "clefsChangesAllowed"
                                        << QVariant::fromValue(TNotationCreativeOptions::AllowAnyValue) << true << false;
    // Only the alignment is written, so this row also needs textAboveAllowed or textBelowAllowed
    // to be on by default.
    QTest::newRow("alignment counted") << "textAlignmentAllowed" << QVariant(true) << true << true;
    QTest::newRow("alignment not counted") << "textAlignmentAllowed" << QVariant(true) << false << false;
}

void tst_NotationCreativeOptions::setupOptions()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, alignmentCounts);
    QFETCH(bool, expected);

    TNotationCreativeOptions options;
    if (!property.isEmpty()) {
        // An unknown name gives -1, and the check below ends the row before that index is used.
        const int index = TNotationCreativeOptions::staticMetaObject.indexOfProperty(qPrintable(property));
        QVERIFY(index >= 0);
        // The write returns false when the variant cannot be converted to the property's type.
        QVERIFY(TNotationCreativeOptions::staticMetaObject.property(index).writeOnGadget(&options, value));
    }
    QCOMPARE(options.hasSetupOptions(alignmentCounts), expected);

    // Alignment only counts while note texts are allowed somewhere.
    if (property == QLatin1String("textAlignmentAllowed") && alignmentCounts) {
        options.textAboveAllowed = false;
        options.textBelowAllowed = false;
        QVERIFY(!options.hasSetupOptions(true));
    }
}

void tst_NotationCreativeOptions::typeNames()
{
    QCOMPARE(QMetaType::fromName("TNotationCreativeOptions"), QMetaType::fromType<TNotationCreativeOptions>());
    QCOMPARE(QMetaType::fromName("TNotationCreativeOptions::FeatureMode"), QMetaType::fromType<Mode>());
    QString text;
    // The temporary QDebug ends with this statement, so text is complete when it is checked.
    QDebug(&text) << TNotationCreativeOptions::MergeExtractWithSelected;
    QVERIFY(text.contains(QLatin1String("MergeExtractWithSelected")));
}

QTEST_MAIN(tst_NotationCreativeOptions)
#include "tst_notation_creative_options.moc"
