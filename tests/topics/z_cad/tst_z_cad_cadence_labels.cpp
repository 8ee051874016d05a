#include "z_cad_fixture.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/blob.h"
#include "content/part_writing/rules/rule_base.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_note.h"
#include "packaged_test_database.h"
#include "widget/skin/skinning.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

#include <memory>

using namespace TPartWriting;

namespace {

// Harmony chord numbers of the supplied triads (the same numbers in major and minor).
constexpr int Tonic = 1;
constexpr int TonicSixFour = 3;
constexpr int Supertonic = 4;
constexpr int SupertonicSix = 5;
constexpr int Subdominant = 10;
constexpr int SubdominantSix = 11;
constexpr int Dominant = 13;
constexpr int Submediant = 16;
constexpr int PhrygianIndex = 7;

// What a cadence is, whatever the naming: perfect (authentic), plagal, imperfect (half) or
// interrupted (deceptive).
enum CadenceKind { Perfect, Plagal, Imperfect, Interrupted, NoKind };

// The kind each naming's index stands for; NoKind outside the names. The UK names and the
// US names with one authentic cadence list the four kinds in the same order.
CadenceKind kindOfFourNames(int index)
{
    return index >= 0 && index <= 3 ? CadenceKind(index) : NoKind;
}
CadenceKind kindOfUsaPerfectAuthentic(int index)
{
    static const QList<CadenceKind> kinds{Perfect, Perfect, Plagal, Imperfect, Interrupted};
    return kinds.value(index, NoKind);
}
CadenceKind kindOfChordNumbers(int index)
{
    static const QList<CadenceKind> kinds{Perfect, Plagal, Interrupted, Imperfect, Imperfect, Imperfect, Imperfect,
                                          Imperfect};
    return kinds.value(index, NoKind);
}

// The two chords a chord-number index names.
QPair<int, int> chordsOfIndex(int index)
{
    static const QList<QPair<int, int>> chords{{Dominant, Tonic},      {Subdominant, Tonic}, {Dominant, Submediant},
                                               {Tonic, Dominant},      {Supertonic, Dominant}, {Subdominant, Dominant},
                                               {Submediant, Dominant}, {SubdominantSix, Dominant}};
    return chords.value(index, {0, 0});
}

// One cadence of a file under its four namings.
struct CadenceLabel
{
    int uk = -1;
    int usaPerfectAuthentic = -1;
    int usaAuthentic = -1;
    int chordNumbers = -1;
};

// The chord symbol text of a harmony chord in the mode ("iio6").
QString chordText(int number, bool major)
{
    const THar_DBChord *chord = THarData::instance().chords.findChord(number);
    if (!chord)
        return number == 0 ? QStringLiteral("?") : QString::number(number);
    QString text = major ? chord->csSym1Maj : chord->csSym1Min;
    return text.remove(u'|');
}

// The root-position chord of a harmony chord.
int rootOf(int number)
{
    const THar_DBChord *chord = THarData::instance().chords.findChord(number);
    return chord ? chord->rootChordNum : 0;
}

// The diatonic triads of the mode in every inversion: the chords the analysis may find.
QList<int> candidateChords(bool major)
{
    QList<int> numbers;
    for (const THar_DBChord *chord : THarData::instance().chords) {
        const bool inMode = major ? chord->major && chord->majDiatonic : chord->minor && chord->minDiatonic;
        if (inMode && !chord->seventh)
            numbers.append(chord->chordNum);
    }
    return numbers;
}

// Lays the score out as a drill window would.
void layOut(TNotationScore &score)
{
    score.scaleFactor = 1.0;
    score.zoom = 100;
    score.viewportWidth = 1400;
    score.viewportHeight = 800;
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

// The four-part analysis of a cadence example: the example loaded from its MusicXML as the
// cadence drill loads it, with a chord symbol under every chord; each symbol in turn names
// every diatonic triad, and the chord-spelling, bass and omission checks of the four-part
// rules say which triad each chord is.
class TCadenceAnalysis
{
public:
    QString load(const TCadenceMidiFile &file)
    {
        major = file.major;
        score = std::make_unique<TNotationScore>();
        const TKey key = TKey::fromSignedAccidentals(0, major ? TTonalityNS::tonMajor : TTonalityNS::tonHarmonicMinor);
        const QString error = score->MusicXmlLoadData(file.xml, key);
        if (!error.isEmpty())
            return error;
        layOut(*score);
        QList<QPair<int, int>> places;
        {
            // Without symbols the map holds no chords: its slots say where the chords stand.
            const ScoreMap unmarked(score.get());
            for (const ChordSlot &slot : unmarked.makeChordSlots(unmarked.divisionLevel.items)) {
                if (slot.division->kind == NotationDivisionEvents && !slot.sortedNotes.isEmpty())
                    places.append({slot.barIndex, slot.barOffset});
            }
        }
        score->RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
        for (const auto &[bar, offset] : places) {
            auto *symbol = new TNotationBarChord;
            symbol->barIndex = bar;
            symbol->offset = offset;
            symbol->row = 0;
            symbol->figureKeyMinor = !major;
            score->BarAt(bar)->WidgetInsert(symbol);
            symbols.append(symbol);
            bars.append(bar);
        }
        found = QList<QList<int>>(symbols.size());
        for (const int candidate : candidateChords(major))
            analyse(candidate);
        return QString();
    }

    // The one triad found at each chord (0: none or more than one).
    int chordAt(int index) const
    {
        const QList<int> &numbers = found.at(index);
        return numbers.size() == 1 ? numbers.first() : 0;
    }

    // The scale degree of the highest note of the chord, read with every symbol the found one.
    int sopranoDegree(int index)
    {
        for (int i = 0; i < symbols.size(); ++i)
            symbols.at(i)->chordNum = chordAt(i);
        layOut(*score);
        const ScoreMap map(score.get());
        const Note *highest = nullptr;
        for (const Note &note : map.chords.at(index).notes) {
            if (note.note && (!highest || note.note->NoteNum() > highest->note->NoteNum()))
                highest = &note;
        }
        return highest ? highest->scoreDegree.scaleDegree : 0;
    }

    // Each chord with the triads found there, as "I ii6 I64 | V I": one bar after another.
    QString foundText() const
    {
        QString text;
        for (int i = 0; i < symbols.size(); ++i) {
            if (i > 0)
                text += bars.at(i) == bars.at(i - 1) ? QStringLiteral(" ") : QStringLiteral(" | ");
            QStringList names;
            for (const int number : found.at(i))
                names.append(chordText(number, major));
            text += names.isEmpty() ? QStringLiteral("?") : names.join(u'/');
        }
        return text;
    }

    // The chords' indexes of each bar, in bar order.
    QList<QList<int>> chordsByBar() const
    {
        QList<QList<int>> byBar;
        for (int i = 0; i < symbols.size(); ++i) {
            if (i == 0 || bars.at(i) != bars.at(i - 1))
                byBar.append(QList<int>());
            byBar.last().append(i);
        }
        return byBar;
    }

    bool major = true;
    std::unique_ptr<TNotationScore> score;
    QList<TNotationBarChord *> symbols;
    QList<int> bars;
    QList<QList<int>> found;

private:
    void analyse(int candidate)
    {
        for (TNotationBarChord *symbol : symbols)
            symbol->chordNum = candidate;
        layOut(*score);
        const ScoreMap map(score.get());
        if (map.chords.size() != symbols.size())
            return;
        Blob container;
        const QJsonArray checks{QStringLiteral("4P01.01"), QStringLiteral("4P01.02"), QStringLiteral("4P05.01")};
        container.load(QJsonObject{{QStringLiteral("rule_settings"), QJsonObject{{QStringLiteral("solo"), checks}}}});
        FourPartAnalysis analysis;
        analysis.runRules(&map, &container);
        QList<bool> passed(symbols.size(), true);
        int rulesRun = 0;
        for (const ScoreTest *ruleNode : analysis.children) {
            if (!ruleNode->rule || !checks.contains(ruleNode->rule->id))
                continue;
            if (ruleNode->children.size() != symbols.size())
                return;
            ++rulesRun;
            for (int i = 0; i < symbols.size(); ++i) {
                const int status = ruleNode->children.at(i)->status;
                // The spelling check must pass; the others may not apply.
                if (status == ScoreTest::statusFail
                    || (ruleNode->rule->id == QLatin1String("4P01.01") && status != ScoreTest::statusPass))
                    passed[i] = false;
            }
        }
        if (rulesRun != checks.size())
            return;
        for (int i = 0; i < symbols.size(); ++i) {
            if (passed.at(i))
                found[i].append(candidate);
        }
    }
};

// Why the cadence of the chords (first, second) disagrees with its label; empty when it
// agrees. A perfect authentic cadence ends with the tonic in the soprano, an imperfect
// authentic one with another degree.
QString cadenceDisagreement(const CadenceLabel &label, int first, int second, bool major, int sopranoDegree)
{
    const CadenceKind kind = kindOfChordNumbers(label.chordNumbers);
    if (kind == NoKind)
        return QStringLiteral("no chord-number cadence %1").arg(label.chordNumbers);
    if (kindOfFourNames(label.uk) != kind || kindOfFourNames(label.usaAuthentic) != kind
        || kindOfUsaPerfectAuthentic(label.usaPerfectAuthentic) != kind)
        return QStringLiteral("the namings %1, %2, %3 and %4 name different cadences")
            .arg(label.uk)
            .arg(label.usaPerfectAuthentic)
            .arg(label.usaAuthentic)
            .arg(label.chordNumbers);
    if (major && label.chordNumbers == PhrygianIndex)
        return QStringLiteral("a Phrygian cadence in a major key");
    const auto [wantFirst, wantSecond] = chordsOfIndex(label.chordNumbers);
    // The cadence's last chord stands in root position; so do both chords of the cadences
    // that end on the tonic or the submediant. Before the dominant of a half cadence any
    // inversion of the named chord will do, unless a name gives the inversion: iv6 - V in
    // minor is the Phrygian cadence, named as such.
    const bool phrygian = !major && first == SubdominantSix;
    const bool firstMatches = kind == Imperfect && wantFirst != SubdominantSix
                                  ? rootOf(first) == wantFirst && !phrygian
                                  : first == wantFirst;
    if (!firstMatches || second != wantSecond)
        return QStringLiteral("%1 - %2 found for %3 - %4")
            .arg(chordText(first, major), chordText(second, major), chordText(wantFirst, major),
                 chordText(wantSecond, major));
    if (kind == Perfect && (label.usaPerfectAuthentic == 0) != (sopranoDegree == 1))
        return QStringLiteral("a %1 authentic cadence with degree %2 in the soprano")
            .arg(label.usaPerfectAuthentic == 0 ? QStringLiteral("perfect") : QStringLiteral("imperfect"))
            .arg(sopranoDegree);
    return QString();
}

} // namespace

// Every supplied cadence example, analysed as a four-part answer is, holds at its cadences
// the chords its labels name.
class TstZCadCadenceLabels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void labelsAgreeWithTheAnalysis_data();
    void labelsAgreeWithTheAnalysis();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("z_cad_cadence_labels")};
};

void TstZCadCadenceLabels::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    TSkinning::buildColorTable(0);
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    const QString error = loadCadences(database);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    QVERIFY(TCadenceMidiData::instance().count() > 0);
}

void TstZCadCadenceLabels::cleanupTestCase()
{
    THarData::instance().clear();
}

void TstZCadCadenceLabels::labelsAgreeWithTheAnalysis_data()
{
    QTest::addColumn<int>("file");
    const QList<QSharedPointer<TCadenceMidiFile>> &files = TCadenceMidiData::instance().files;
    for (int i = 0; i < files.size(); ++i)
        QTest::newRow(qPrintable(files.at(i)->fileName)) << i;
}

// Each cadence fills a bar of two chords, the first cadence the first such bar and the second
// the next. The analysis must find one triad at each cadence chord, and the two must be the
// cadence the file's labels name in all four namings. In a melody example every cadence that
// reaches the dominant comes to it through the first-inversion supertonic and the cadential
// six-four.
void TstZCadCadenceLabels::labelsAgreeWithTheAnalysis()
{
    QFETCH(int, file);
    const TCadenceMidiFile &example = *TCadenceMidiData::instance().files.at(file);
    TCadenceAnalysis analysis;
    const QString error = analysis.load(example);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString found = analysis.foundText();

    QList<CadenceLabel> labels{{example.ukId1, example.usaPerfAuthId1, example.usaAuthId1, example.chordNumId1}};
    if (example.chordNumId2 >= 0 || example.ukId2 >= 0)
        labels.append({example.ukId2, example.usaPerfAuthId2, example.usaAuthId2, example.chordNumId2});
    QList<QList<int>> cadenceBars;
    for (const QList<int> &bar : analysis.chordsByBar()) {
        if (bar.size() == 2)
            cadenceBars.append(bar);
    }
    QVERIFY2(cadenceBars.size() == labels.size(), qPrintable(QStringLiteral("%1 cadence bars for %2 cadences: %3")
                                                                 .arg(cadenceBars.size())
                                                                 .arg(labels.size())
                                                                 .arg(found)));

    for (int c = 0; c < labels.size(); ++c) {
        const int first = analysis.chordAt(cadenceBars.at(c).at(0));
        const int second = analysis.chordAt(cadenceBars.at(c).at(1));
        const int soprano = analysis.sopranoDegree(cadenceBars.at(c).at(1));
        const QString disagreement = cadenceDisagreement(labels.at(c), first, second, example.major, soprano);
        QVERIFY2(disagreement.isEmpty(),
                 qPrintable(QStringLiteral("cadence %1: %2 (%3)").arg(c + 1).arg(disagreement, found)));
        if (!example.melody || (second != Dominant && first != Dominant))
            continue;
        const int dominant = second == Dominant ? cadenceBars.at(c).at(1) : cadenceBars.at(c).at(0);
        const bool approached = dominant >= 2 && analysis.chordAt(dominant - 1) == TonicSixFour
                                && analysis.chordAt(dominant - 2) == SupertonicSix;
        QVERIFY2(approached, qPrintable(QStringLiteral("cadence %1: the dominant not reached through ii6 and I64 (%2)")
                                            .arg(c + 1)
                                            .arg(found)));
    }
}

QTEST_MAIN(TstZCadCadenceLabels)
#include "tst_z_cad_cadence_labels.moc"
