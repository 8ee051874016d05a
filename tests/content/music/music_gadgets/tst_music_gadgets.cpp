/*
 * Writes small music value types to JSON and reads them back, and checks which metronome setting a
 * time signature selects. The JSON tests go through the roundTrip template, which sends a value
 * through the conversion functions and through real text. The metronome test depends on the time
 * signature data, so it loads that from a database copy before it asks for a type.
 */
#include "../packaged_tonalities.h"

#include "content/music/grouping_pair.h"
#include "content/music/key.h"
#include "core/task_result.h"
#include "content/music/metronome_options.h"
#include "content/music/pitch_list.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/music/transposition_interval.h"
#include "core/json/json_registry.h"
#include "core/json/json_value.h"
#include "test_database.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

using namespace TNoteNameNS;

namespace {

// Returns the value after a trip through JSON text. T has to be known to the meta-type system,
// since it travels in a QVariant. If written is given, it receives the JSON before it becomes
// text, for tests that look at the stored form.
template<class T>
T roundTrip(const T &value, QJsonValue *written = nullptr)
{
    const QJsonValue json = variantToJson(QVariant::fromValue(value));
    if (written)
        *written = json;
    // Through text, as the values are stored.
    const QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    // The value was wrapped in an array because a QJsonDocument holds only an object or an array
    // at its top level; here it is taken out again as the first element.
    return jsonToValue<T>(QJsonDocument::fromJson(text).array().at(0));
}

} // namespace

class tst_MusicGadgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrips();
    void enumerationsByKeyName();
    void metronomeTypeForTimeSignature_data();
    void metronomeTypeForTimeSignature();
};

void tst_MusicGadgets::roundTrips()
{
    const TKeySignature signature(5, false);
    QCOMPARE(roundTrip(signature), signature);

    const TKey key(TTonalityNS::tonMinorPentatonic, 3, true);
    QCOMPARE(roundTrip(key), key);

    const TTranspositionInterval interval(TIntervalNameNS::intDblAug4, TDirectionNS::dirDown);
    QCOMPARE(roundTrip(interval), interval);

    TMetronomeOptions metronome;
    metronome.type_simple = TMetronomeOptions::Type::EachBar;
    metronome.type_compound = TMetronomeOptions::Type::EachPulse;
    metronome.type_other = TMetronomeOptions::Type::EachBar;
    metronome.start = 76;
    metronome.beat = 77;
    QCOMPARE(roundTrip(metronome), metronome);
    QCOMPARE(roundTrip(std::optional<TMetronomeOptions>(metronome)), std::optional<TMetronomeOptions>(metronome));

    TGroupingPair grouping;
    grouping.beam = QStringLiteral("3,3,2");
    grouping.beat = QStringLiteral("3,3,2");
    QCOMPARE(roundTrip(grouping), grouping);

    const TPitch pitch(nnEflfl, 3, true);
    QCOMPARE(roundTrip(pitch), pitch);
    const TPitchList pitches({TPitch(nnBsh, 4), TPitch()});
    QCOMPARE(roundTrip(pitches), pitches);

    const TScaDeg degree(7, -1);
    QCOMPARE(roundTrip(degree), degree);
}

// Enumerations are stored by the names of their enumerators and not as numbers. Renaming an
// enumerator therefore changes the stored form, while renumbering one does not.
void tst_MusicGadgets::enumerationsByKeyName()
{
    QJsonValue written;
    roundTrip(TTranspositionInterval(TIntervalNameNS::intQuinAug11, TDirectionNS::dirUp), &written);
    QCOMPARE(written.toObject().value(QStringLiteral("interval")).toString(), QStringLiteral("intQuinAug11"));
    QCOMPARE(written.toObject().value(QStringLiteral("direction")).toString(), QStringLiteral("dirUp"));
    roundTrip(TKey(TTonalityNS::tonMelodicMinor, 1, false), &written);
    QCOMPARE(written.toObject().value(QStringLiteral("keyTonality")).toString(), QStringLiteral("tonMelodicMinor"));
    // Compared as a JSON value, since toBool() would give false for a missing entry too and the
    // check would pass without the field.
    QCOMPARE(written.toObject().value(QStringLiteral("keySignature")).toObject().value(QStringLiteral("sharps")),
             QJsonValue(false));
}

void tst_MusicGadgets::metronomeTypeForTimeSignature_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<TMetronomeOptions::Type>("type");

    // Each kind of metre gets its own choice.
    QTest::newRow("4/4 simple") << int(TTimeSigNS::ts44) << TMetronomeOptions::Type::EachBeat;
    QTest::newRow("3/4 simple") << int(TTimeSigNS::ts34) << TMetronomeOptions::Type::EachBeat;
    QTest::newRow("6/8 compound") << int(TTimeSigNS::ts68) << TMetronomeOptions::Type::EachPulse;
    QTest::newRow("12/8 compound") << int(TTimeSigNS::ts128) << TMetronomeOptions::Type::EachPulse;
    QTest::newRow("5/4 irregular") << int(TTimeSigNS::ts54) << TMetronomeOptions::Type::EachBar;
    QTest::newRow("7/8 irregular") << int(TTimeSigNS::ts78) << TMetronomeOptions::Type::EachBar;
}

void tst_MusicGadgets::metronomeTypeForTimeSignature()
{
    QFETCH(int, code);
    QFETCH(TMetronomeOptions::Type, type);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    TTestDatabase::temporaryRoot();
    {
        // The handle must be gone before removeDatabase, hence the inner block. Removing the
        // connection frees its name, which the next data row uses again.
        QString error;
        QSqlDatabase database = openPackagedCopy(temp, QStringLiteral("metres"), error);
        QVERIFY2(database.isOpen(), qPrintable(error));
        TTaskResult result;
        QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("metres"));

    TMetronomeOptions options;
    // Three different choices, so that a mix-up between the kinds of metre shows. 7/8 is neither
    // simple nor compound and must fall to type_other, which is EachBar.
    options.type_simple = TMetronomeOptions::Type::EachBeat;
    options.type_compound = TMetronomeOptions::Type::EachPulse;
    options.type_other = TMetronomeOptions::Type::EachBar;
    QCOMPARE(options.typeFor(code), type);
}

QTEST_GUILESS_MAIN(tst_MusicGadgets)
#include "tst_music_gadgets.moc"
