#include "../notation_layout_state.h"
#include "core/json/json_registry.h"
#include "core/json/json_value.h"
#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_score_json.h"
#include "notation/model/notation_score.h"
#include "sound/midi/midi_play_parts.h"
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

// A score of a type of its own: a read lays it out at once, as a host's read does.
class TEagerlyPlacedScore : public TNotationScore
{
};

// The last note of the measure takes the pitch of the next measure's first note and is
// tied to it.
void placementTieOver(TNotationScore &score, int part, int measure)
{
    TNotationVoice *from = score.Part(part)->MeasureAt(measure)->Voice(0);
    TNotationNote *last = from->Event(from->Count() - 1)->NoteAt(0);
    const TNotationNote *next = score.Part(part)->MeasureAt(measure + 1)->Voice(0)->Event(0)->NoteAt(0);
    last->noteName = next->noteName;
    last->octave = next->octave;
    last->tieState = 1;
}

// Parts of bars, each measure's voice from a play string; the caller settles the rest.
void placementBars(TNotationScore &score, int partCount, const QStringList &measures)
{
    for (int j = 0; j < partCount; ++j)
        score.PartAdd(-1)->partName = QStringLiteral("P%1").arg(j + 1);
    for (int i = 0; i < measures.size(); ++i)
        score.BarAdd(-1);
    score.PartsMeasuresEqualize();
    for (int j = 0; j < partCount; ++j) {
        for (int i = 0; i < measures.size(); ++i)
            score.Part(j)->MeasureAt(i)->VoicePlayStringLoad(measures.at(i), 0, 0, 1);
    }
}

// Bars in 3/4, a bar that copies it, 6/8, 2/4 and a copy of that, with ties over
// every bar line of the upper part.
QByteArray placementMetersDocument(bool linesOfOneBar)
{
    TNotationScore score;
    placementBars(score, 2,
                  {QStringLiteral("L4 C D E"), QStringLiteral("L4 E F G"), QStringLiteral("L8 G A B L4. > C"),
                   QStringLiteral("L4 C < B"), QStringLiteral("L8 A G F E")});
    const QList<int> meters{TTimeSigNS::ts34, TTimeSigNS::ts34, TTimeSigNS::ts68, TTimeSigNS::ts24, TTimeSigNS::ts24};
    for (int i = 0; i < meters.size(); ++i) {
        TNotationBar *bar = score.BarAt(i);
        bar->timeSigCopyPrev = i == 1 || i == 4;
        bar->meterCode = meters.at(i);
    }
    for (int i = 0; i + 1 < meters.size(); ++i)
        placementTieOver(score, 0, i);
    if (linesOfOneBar)
        score.justified = TNotationJustifyNS::JustifyMulti;
    score.Relayout();
    return score.SaveData(false);
}

// A change of clef and of key signature on the way, repeat marks on the bars only, a
// score that draws no bar rests, and an empty measure.
QByteArray placementSignsDocument()
{
    TNotationScore score;
    placementBars(score, 3,
                  {QStringLiteral("L4 C D E F"), QStringLiteral("O3 L2 C G"), QStringLiteral("L4 F# G A B"),
                   QStringLiteral("L1 C")});
    TNotationMeasure *bass = score.Part(1)->MeasureAt(1);
    bass->clefCopyPrev = false;
    bass->clefType = TClefTypeNS::ctBass;
    for (int j = 0; j < 2; ++j) {
        TNotationMeasure *key = score.Part(j)->MeasureAt(2);
        key->keySigCopyPrev = false;
        key->keySigCount = 3;
        key->keySigFlats = 0;
    }
    score.Part(0)->MeasureAt(3)->VoicesClear();
    score.BarAt(1)->repeatLeft = true;
    score.BarAt(2)->repeatRight = true;
    score.barRestsDraw = false;
    // The part below a braced one shows no name of its own.
    score.Part(0)->hasBrace = true;
    placementTieOver(score, 1, 2);
    score.Relayout();
    return score.SaveData(false);
}

// A key signature entered in a bass-clef part, as a key signature drill's answer holds it.
QByteArray placementEnteredKeyDocument()
{
    TNotationScore score;
    placementBars(score, 1, {QStringLiteral("L1 C")});
    score.Part(0)->ClefSet(TClefTypeNS::ctBass);
    TNotationKeySig &entered = score.Part(0)->MeasureAt(0)->keySig;
    entered.clef = TClefTypeNS::ctBass;
    entered.count = 2;
    entered.kind = 0;
    entered.Rebuild();
    entered.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
    score.Relayout();
    return score.SaveData(false);
}

// What the layout settles in the score's data besides positions, readable before the
// systems are placed: the model state, what measures take from their bar, and for every
// event and note the ties, stems, beams and accidentals.
QStringList placementContentState(const TNotationScore &score)
{
    QStringList state = layoutModelState(score);
    for (int j = 0; j < score.PartCount(); ++j) {
        const TNotationPart *part = score.Part(j);
        state << QStringLiteral("part %1 name shown %2").arg(j).arg(part->partNameDraw);
        for (int i = 0; i < part->MeasureCount(); ++i) {
            const TNotationMeasure *measure = part->MeasureAt(i);
            // An entered key signature is judged against its clef; any other is drawn
            // from the measure's key and clef when placed.
            const bool entered = measure->keySig.editMode != TNotationKeySigEditModeNS::KeySigEditNormal;
            state << QStringLiteral("part %1 measure %2 repeat %3 %4 rest %5 entered key %6 ties on %7")
                         .arg(j)
                         .arg(i)
                         .arg(measure->repeatLeft)
                         .arg(measure->repeatRight)
                         .arg(measure->barRestDraw)
                         .arg(entered ? measure->keySig.clef : -1)
                         .arg(measure->tieOut);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                const TNotationVoice *voice = measure->VoiceAt(v);
                for (int e = 0; e < voice->Count(); ++e) {
                    const TNotationEvent *event = voice->Event(e);
                    state << QStringLiteral("  event %1.%2 tie out %3 in %4 to %5 stem %6 %7 tail %8 beam %9 %10")
                                 .arg(v)
                                 .arg(e)
                                 .arg(event->tieOut)
                                 .arg(event->tieIn)
                                 .arg(event->tiePartner != nullptr)
                                 .arg(event->stemDirection)
                                 .arg(event->stemLength)
                                 .arg(event->tailDraw)
                                 .arg(event->beams[0][0].style)
                                 .arg(event->beams[1][0].style);
                    for (int n = 0; n < event->NoteCount(); ++n) {
                        const TNotationNote *note = event->NoteAt(n);
                        state << QStringLiteral("    note %1 %2/%3 accidental %4 tied %5 to %6")
                                     .arg(n)
                                     .arg(note->noteName)
                                     .arg(note->octave)
                                     .arg(note->accidentalType)
                                     .arg(note->tieState != 0)
                                     .arg(note->tiePartner != nullptr);
                    }
                }
            }
        }
    }
    return state;
}

// The score written as JSON text and as XML, a line each, so that a mismatch shows where.
QList<QByteArray> placementJsonText(const TNotationScore &score)
{
    TNotationJsonWriter writer;
    score.Write(writer);
    return QJsonDocument(writer.RootObject()).toJson(QJsonDocument::Indented).split('\n');
}

QList<QByteArray> placementXmlText(const TNotationScore &score)
{
    return score.SaveData(false).split('\n');
}

// What playing every part sends: each part's notes, channel and clef, and the tempo and
// meter.
QStringList placementPlayback(const TNotationScore &score)
{
    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, false);
    QStringList played{QStringLiteral("tempo %1 meter %2").arg(parts.tempo).arg(parts.timeSig)};
    for (const TMidiPlayPart &part : std::as_const(parts))
        played << QStringLiteral("channel %1 clef %2: %3").arg(part.channel()).arg(part.clef()).arg(part.notes().toNoteString(true));
    return played;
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
    void childlessElementsReadAsInXml();
    void playStringBeyondBoundsRefused_data();
    void playStringBeyondBoundsRefused();
    void registeredAtStart();
    void refusedRegistrationReported();
    void readBackIsLaidOut_data();
    void readBackIsLaidOut();
    void readBackPlacedLater_data();
    void readBackPlacedLater();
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

void tst_NotationScoreJson::childlessElementsReadAsInXml()
{
    // Elements without a children member hold no children, as empty XML elements do:
    // the elements after them stay the document's own.
    const QByteArray xml = "<notation version=\"2\"><rows/><bars><bar/><bar/></bars>"
                           "<description>after</description></notation>";
    TNotationScore fromXml;
    QCOMPARE(fromXml.LoadData(xml), QString());
    const ScorePointer fromJson = jsonToValue<ScorePointer>(QJsonDocument::fromJson(R"({"$": "notation",
        "version": 2, "zzz": [{"$": "rows"}, {"$": "bars", "zzz": [{"$": "bar"}, {"$": "bar"}]},
        {"$": "description", "characters": "after"}]})").object());
    QVERIFY(fromJson);
    QCOMPARE(fromJson->BarCount(), 2);
    QCOMPARE(fromJson->BarCount(), fromXml.BarCount());
    QCOMPARE(fromJson->description, QStringLiteral("after"));
    QCOMPARE(fromJson->description, fromXml.description);
}

void tst_NotationScoreJson::playStringBeyondBoundsRefused_data()
{
    QTest::addColumn<QString>("midiplay");
    QTest::addColumn<QString>("error");
    // Laid out, this note's ledger lines took gigabytes.
    QTest::newRow("note far beyond the MIDI notes") << "N444444444" << "Unexpected voice midiplay octave 37037037";
    // The group's end overflowed the voice's offsets.
    QTest::newRow("huge tuplet count") << "T8:3:53333333CCC" << "Unexpected voice midiplay tuplet 8:3:53333333";
}

// A voice whose play string goes beyond what the document's elements allow is refused
// with the score, before anything is laid out.
void tst_NotationScoreJson::playStringBeyondBoundsRefused()
{
    QFETCH(QString, midiplay);
    QFETCH(QString, error);

    const QJsonObject voice{{"$", "voice"}, {"midiplay", midiplay}};
    const QJsonObject measure{{"$", "measure"}, {"zzz", QJsonArray{voice}}};
    const QJsonObject part{{"$", "part"}, {"zzz", QJsonArray{measure}}};
    const QJsonObject parts{{"$", "parts"}, {"zzz", QJsonArray{part}}};
    const QJsonObject root{{"$", "notation"}, {"version", "2"}, {"zzz", QJsonArray{parts}}};
    QTest::ignoreMessage(QtWarningMsg, qPrintable(error));
    QVERIFY(!scoreFromJson(root));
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

void tst_NotationScoreJson::readBackPlacedLater_data()
{
    readBackIsLaidOut_data();
    QTest::newRow("meters and ties over bar lines") << placementMetersDocument(false);
    QTest::newRow("ties over line ends") << placementMetersDocument(true);
    QTest::newRow("clef, key, repeats, no bar rests") << placementSignsDocument();
    QTest::newRow("entered key signature") << placementEnteredKeyDocument();
}

// A score read from JSON has everything but its positions at once: written, played or
// read, it is the score a read that places its systems at once gives. The positions it
// gets when first asked for are those that read placed, and the layouts after it follow
// the same way, zoom to fit included.
void tst_NotationScoreJson::readBackPlacedLater()
{
    QFETCH(QByteArray, document);
    auto source = ScorePointer::create();
    QCOMPARE(source->LoadData(document), QString());
    const QJsonObject json = scoreToJson(source).toObject();

    TEagerlyPlacedScore eager;
    TNotationJsonReader reader(json);
    QCOMPARE(eager.Read(reader), QString());
    QVERIFY(!eager.GeometryPending());
    const ScorePointer read = scoreFromJson(json);
    QVERIFY(read);
    // Feedback marks change the score as they are placed: such a score is placed at once.
    const bool placedLater = read->FeedbackItemsCount() == 0;
    QCOMPARE(read->GeometryPending(), placedLater);

    QCOMPARE(placementContentState(*read), placementContentState(eager));
    QCOMPARE(placementJsonText(*read), placementJsonText(eager));
    QCOMPARE(placementXmlText(*read), placementXmlText(eager));
    QCOMPARE(placementPlayback(*read), placementPlayback(eager));
    // None of that needed the systems.
    QCOMPARE(read->GeometryPending(), placedLater);

    // Asked for later, the positions change nothing else, not even with zoom to fit on:
    // only a layout fits the zoom.
    read->zoomToFit = true;
    read->viewportHeight = 40;
    eager.zoomToFit = true;
    eager.viewportHeight = 40;
    QCOMPARE(laidOutState(*read), laidOutState(eager));
    QVERIFY(!read->GeometryPending());
    QCOMPARE(read->zoom, eager.zoom);
    QCOMPARE(read->PreferredWidth(), eager.PreferredWidth());
    QCOMPARE(read->PreferredHeight(), eager.PreferredHeight());
    QCOMPARE(placementJsonText(*read), placementJsonText(eager));

    read->Relayout();
    eager.Relayout();
    QCOMPARE(read->zoom, eager.zoom);
    QCOMPARE(laidOutState(*read), laidOutState(eager));
    QCOMPARE(placementJsonText(*read), placementJsonText(eager));
}

QTEST_MAIN(tst_NotationScoreJson)
#include "tst_notation_score_json.moc"
