#include "../notation_layout_state.h"
#include "core/json/json_registry.h"
#include "core/json/json_value.h"
#include "notation/io/notation_score_json.h"
#include "notation/model/notation_score.h"
#include "test_paths.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

namespace {

using ScorePointer = QSharedPointer<TNotationScore>;
using ScoreList = QList<ScorePointer>;

// A record of the kind drills keep: one score and a list of them.
struct TScoreRecord
{
    Q_GADGET
    Q_PROPERTY(QSharedPointer<TNotationScore> notation MEMBER notation)
    Q_PROPERTY(QList<QSharedPointer<TNotationScore>> beamingCorrect MEMBER beamingCorrect)
    Q_PROPERTY(int tag MEMBER tag)

public:
    ScorePointer notation;
    ScoreList beamingCorrect;
    int tag = 0;
};

// A score of two bars and one part whose settings hold numbers of a million and more.
ScorePointer bigNumberScore()
{
    auto score = ScorePointer::create();
    const QByteArray xml = "<notation version=\"2\" extract-start-offset96=\"1234567\""
                           " spacing-system-margin-top=\"1000000\" spacing-measure-minimum-above=\"-16777217\">"
                           "<description>Numbers</description><bars><bar/><bar/></bars><parts><part/></parts>"
                           "</notation>";
    if (!score->LoadData(xml).isEmpty())
        return {};
    return score;
}

// Two parts of six bars, the lower in the bass clef, with a rest, a chord and a note tied
// over a bar line: ties, stems, beams and accidentals all come from the layout.
QByteArray tiedMelodyDocument()
{
    TNotationScore score;
    for (int j = 0; j < 2; ++j)
        score.PartAdd(-1)->partName = QStringLiteral("P%1").arg(j + 1);
    score.Part(1)->ClefSet(TClefTypeNS::ctBass);
    for (int i = 0; i < 6; ++i)
        score.BarAdd(-1);
    score.PartsMeasuresEqualize();
    for (int i = 0; i < 6; ++i) {
        score.Part(0)->MeasureAt(i)->VoicePlayStringLoad(i == 2 ? QStringLiteral("L4 E R L8 F# G L4 A")
                                                                : QStringLiteral("L8 C D E F G A B > C"),
                                                         0, 0, 1);
        score.Part(1)->MeasureAt(i)->VoicePlayStringLoad(QStringLiteral("O4 L4 C G C G"), 0, 0, 1);
    }
    TNotationVoice *tiedFrom = score.Part(0)->MeasureAt(2)->Voice(0);
    TNotationNote *last = tiedFrom->Event(tiedFrom->Count() - 1)->NoteAt(0);
    const TNotationNote *next = score.Part(0)->MeasureAt(3)->Voice(0)->Event(0)->NoteAt(0);
    last->noteName = next->noteName;
    last->octave = next->octave;
    last->tieState = 1;
    score.Relayout();
    return score.SaveData(false);
}

// What a read-back score holds of its layout: placed symbols and the model state the
// layout settles.
QStringList laidOutState(const TNotationScore &score)
{
    return layoutStateFull(score) + layoutModelState(score);
}

// The record through JSON text and back, as records are stored.
TScoreRecord throughJsonText(const TScoreRecord &record)
{
    const QJsonValue json = gadgetToJson(&record, TScoreRecord::staticMetaObject, QStringList());
    const QByteArray text = QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    TScoreRecord copy;
    gadgetFromJson(QJsonValue(QJsonDocument::fromJson(text).object()), &copy, TScoreRecord::staticMetaObject);
    return copy;
}

// A type whose converter to JSON someone else registered first.
struct TClaimedRecord
{
    Q_GADGET
    Q_PROPERTY(int value MEMBER value)

public:
    int value = 0;
};

} // namespace

class tst_NotationScoreJson : public QObject
{
    Q_OBJECT

private slots:
    void emptyScoresAreNull();
    void scoreRoundTripInRecord();
    void listKeepsNullEntries();
    void unreadableObjectIsNull();
    void registeredAtStart();
    void refusedRegistrationReported();
    void readBackIsLaidOut_data();
    void readBackIsLaidOut();
};

void tst_NotationScoreJson::emptyScoresAreNull()
{
    QVERIFY(variantToJson(QVariant::fromValue(ScorePointer())).isNull());
    const auto empty = ScorePointer::create();
    QVERIFY(variantToJson(QVariant::fromValue(empty)).isNull());

    // A score without bars that carries a palette text is written in full.
    empty->jazzSymbolSingle = QStringLiteral("maj7");
    const QJsonValue json = variantToJson(QVariant::fromValue(empty));
    QVERIFY(json.isObject());
    QCOMPARE(json.toObject().value("$").toString(), QStringLiteral("notation"));
    QVERIFY(json.toObject().value("zzz").isArray());
    const auto read = jsonToValue<ScorePointer>(json);
    QVERIFY(read);
    QCOMPARE(read->jazzSymbolSingle, QStringLiteral("maj7"));

    QVERIFY(!jsonToValue<ScorePointer>(QJsonValue()));
    QVERIFY(!jsonToValue<ScorePointer>(QJsonObject()));
    QVERIFY(!jsonToValue<ScorePointer>(QJsonValue(12)));
}

void tst_NotationScoreJson::scoreRoundTripInRecord()
{
    TScoreRecord record;
    record.notation = bigNumberScore();
    QVERIFY(record.notation);
    record.tag = 7;

    const QJsonObject json = gadgetToJson(&record, TScoreRecord::staticMetaObject, QStringList()).toObject();
    const QJsonObject notation = json.value("notation").toObject();
    QCOMPARE(notation.value("$").toString(), QStringLiteral("notation"));
    // Integer attributes are JSON numbers, whole.
    QCOMPARE(notation.value("extract-start-offset96").toDouble(), 1234567.0);
    QCOMPARE(notation.value("version").toString(), QStringLiteral("2"));

    const TScoreRecord copy = throughJsonText(record);
    QCOMPARE(copy.tag, 7);
    QVERIFY(copy.notation);
    QCOMPARE(copy.notation->extractStartOffset, 1234567);
    QCOMPARE(copy.notation->systemMarginTop, 1000000);
    QCOMPARE(copy.notation->minimumAboveDefault, -16777217);
    QCOMPARE(copy.notation->description, QStringLiteral("Numbers"));
    QCOMPARE(copy.notation->BarCount(), 2);
    QCOMPARE(copy.notation->PartCount(), 1);
    // The JSON form carries the whole document: the XML of both scores is the same.
    QCOMPARE(copy.notation->SaveData(false), record.notation->SaveData(false));
}

void tst_NotationScoreJson::listKeepsNullEntries()
{
    TScoreRecord record;
    record.beamingCorrect = {bigNumberScore(), ScorePointer(), bigNumberScore()};
    record.beamingCorrect.last()->description = QStringLiteral("third");

    const QJsonValue array = variantToJson(QVariant::fromValue(record.beamingCorrect));
    QVERIFY(array.isArray());
    QCOMPARE(array.toArray().size(), 3);
    QVERIFY(array.toArray().at(1).isNull());

    const TScoreRecord copy = throughJsonText(record);
    QCOMPARE(copy.beamingCorrect.size(), 3);
    QVERIFY(copy.beamingCorrect.at(0));
    QVERIFY(!copy.beamingCorrect.at(1));
    QVERIFY(copy.beamingCorrect.at(2));
    QCOMPARE(copy.beamingCorrect.at(2)->description, QStringLiteral("third"));
    QCOMPARE(copy.beamingCorrect.at(2)->extractStartOffset, 1234567);
}

void tst_NotationScoreJson::unreadableObjectIsNull()
{
    QJsonObject other;
    other.insert("$", "score");
    other.insert("zzz", QJsonArray());
    QTest::ignoreMessage(QtWarningMsg, "Top element is not notation, but 'score'");
    QVERIFY(!jsonToValue<ScorePointer>(other));

    // The first error of the document ends the read; the score is dropped.
    QJsonObject badZoom;
    badZoom.insert("$", "notation");
    badZoom.insert("zoom", "wide");
    QTest::ignoreMessage(QtWarningMsg, "Unexpected notation zoom wide");
    QVERIFY(!jsonToValue<ScorePointer>(badZoom));
}

void tst_NotationScoreJson::registeredAtStart()
{
    const QList<QMetaType> types = registeredJsonTypes();
    QVERIFY(types.contains(QMetaType::fromType<ScorePointer>()));
    QVERIFY(types.contains(QMetaType::fromType<ScoreList>()));
    QVERIFY(types.contains(QMetaType::fromType<TChordSymbolMap>()));
    QVERIFY(QMetaType::hasRegisteredConverterFunction(QMetaType::fromType<QJsonValueConstRef>(),
                                                      QMetaType::fromType<ScorePointer>()));
}

void tst_NotationScoreJson::refusedRegistrationReported()
{
    // Another converter for the pair makes the registry refuse the type's own.
    const bool claimed = QMetaType::registerConverter<TClaimedRecord, QJsonValue>(
        [](const TClaimedRecord &) { return QJsonValue(QStringLiteral("claimed")); });
    QVERIFY(claimed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Type conversion already registered from type .*TClaimedRecord"));
    QTest::ignoreMessage(QtCriticalMsg, "The JSON converters of TClaimedRecord were refused");
    QVERIFY(!jsonRegistrationCheck(registerJsonConverters<TClaimedRecord>(), "TClaimedRecord"));
    QVERIFY(jsonRegistrationCheck(true, "TScoreRecord"));
}

void tst_NotationScoreJson::readBackIsLaidOut_data()
{
    QTest::addColumn<QByteArray>("document");
    const QDir corpus(kdTestPath(KD_SCORE_DOCUMENT_CORPUS));
    const QStringList files = corpus.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
    QTest::newRow("tied melody") << tiedMelodyDocument();
}

// A score read back from JSON is laid out as by a layout of its own: whatever the read
// leaves to be done later, every reader of positions and of the model state the layout
// settles sees what the full layout gives, and what the same document read as XML gives.
void tst_NotationScoreJson::readBackIsLaidOut()
{
    QFETCH(QByteArray, document);
    auto source = ScorePointer::create();
    QCOMPARE(source->LoadData(document), QString());
    const QJsonValue json = scoreToJson(source);

    const ScorePointer read = scoreFromJson(json);
    QVERIFY(read);
    const QStringList afterRead = laidOutState(*read);
    QVERIFY(read->BarCount() == 0 || read->SystemCount() > 0);

    const ScorePointer fromXml = ScorePointer::create();
    QCOMPARE(fromXml->LoadData(document), QString());
    QCOMPARE(afterRead, laidOutState(*fromXml));

    read->Relayout();
    QCOMPARE(afterRead, laidOutState(*read));
}

QTEST_MAIN(tst_NotationScoreJson)
#include "tst_notation_score_json.moc"
