/*
 * Checks how a TChordSymbolMap, chord symbols under int keys, is registered as a meta type and how
 * it passes to JSON and back.
 */
#include "core/json/json_value.h"
#include "notation/model/chord_symbol_map.h"

#include <QtTest/QtTest>

class tst_ChordSymbolMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownByItsOwnName();
    void writtenByDecimalKeys();
    void invalidKeysSkippedWithWarning();
};

void tst_ChordSymbolMap::knownByItsOwnName()
{
    // The alias has to resolve by its own name to the same meta type.
    QCOMPARE(QMetaType::fromName("TChordSymbolMap"), QMetaType::fromType<TChordSymbolMap>());
}

void tst_ChordSymbolMap::writtenByDecimalKeys()
{
    const TChordSymbolMap symbols{ { 2, QStringLiteral("Cmaj7") }, { 10, QStringLiteral("G7") }, { -1, QString() } };
    const QJsonValue written = variantToJson(QVariant::fromValue(symbols));
    // JSON object keys are strings and sort as text, so "10" stands before "2".
    QCOMPARE(QJsonDocument(written.toObject()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"-1":"","10":"G7","2":"Cmaj7"})"));
    QCOMPARE(jsonToValue<TChordSymbolMap>(written), symbols);
}

// Read as 0 they would replace a real entry 0.
void tst_ChordSymbolMap::invalidKeysSkippedWithWarning()
{
    // ignoreMessage also fails the test if the warning never comes, so the skipped key has to be
    // reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QMapIntStringJson\\.fromJson:  Ignore invalid key \"abc\" with value")));
    const QJsonValue json = QJsonDocument::fromJson(R"({"0":"Dm7","abc":"E7"})").object();
    const TChordSymbolMap symbols = jsonToValue<TChordSymbolMap>(json);
    QCOMPARE(symbols, TChordSymbolMap({ { 0, QStringLiteral("Dm7") } }));
}

QTEST_GUILESS_MAIN(tst_ChordSymbolMap)
#include "tst_chord_symbol_map.moc"
