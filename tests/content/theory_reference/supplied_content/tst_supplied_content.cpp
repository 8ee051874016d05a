/*
 * Checks the content of the packaged database itself: whether the chords, scales, modes, cadence
 * scores, composers and time zones it supplies are musically and factually consistent.
 * initTestCase() loads the shared libraries once, and the slots then walk through them without
 * changing them. The chord and scale slots turn note strings into MIDI numbers and those into sets
 * of pitch classes, so that "belongs to" becomes a subset test. A failure message usually names
 * the entry at fault, since one slot covers a whole table and stops at the first mismatch.
 */
#include "content/reference/cadence_midi.h"
#include "content/reference/composer.h"
#include "content/reference/time_zone.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "content/theory_reference/chord_symbol_options.h"
#include "content/theory_reference/scale_home_key.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>

namespace {

QList<int> midiNotes(const QString &noteString)
{
    TMidiPlayList list;
    list.setNoteString(noteString, true);
    QList<int> notes;
    for (const auto &pitch : list.pitches())
        notes.append(pitch.midiNote());
    return notes;
}

// Reduces notes to semitones above the tonic, 0 to 11, whatever their octave. The second % 12
// handles notes below the tonic: 57 against 60 gives -3, then 9. Doubled notes merge in the set.
QSet<int> pitchClasses(const QList<int> &notes, int tonic = 0)
{
    QSet<int> classes;
    for (const int note : notes)
        classes.insert(((note - tonic) % 12 + 12) % 12);
    return classes;
}

// The notes a MusicXML kind key stands for, as semitones above the root: the kind's own
// notes with the degrees added or altered. Thirteenth chords leave out the eleventh
// except the minor one, as they are usually voiced.
QSet<int> kindPitchClasses(const QString &kindKey)
{
    static const QHash<QString, QSet<int>> kinds{
        {"major", {0, 4, 7}},
        {"minor", {0, 3, 7}},
        {"augmented", {0, 4, 8}},
        {"diminished", {0, 3, 6}},
        {"dominant", {0, 4, 7, 10}},
        {"major-seventh", {0, 4, 7, 11}},
        {"minor-seventh", {0, 3, 7, 10}},
        {"diminished-seventh", {0, 3, 6, 9}},
        {"augmented-seventh", {0, 4, 8, 10}},
        {"half-diminished", {0, 3, 6, 10}},
        {"major-minor", {0, 3, 7, 11}},
        {"major-sixth", {0, 4, 7, 9}},
        {"minor-sixth", {0, 3, 7, 9}},
        {"dominant-ninth", {0, 4, 7, 10, 2}},
        {"major-ninth", {0, 4, 7, 11, 2}},
        {"minor-ninth", {0, 3, 7, 10, 2}},
        {"dominant-11th", {0, 4, 7, 10, 2, 5}},
        {"major-11th", {0, 4, 7, 11, 2, 5}},
        {"minor-11th", {0, 3, 7, 10, 2, 5}},
        {"dominant-13th", {0, 4, 7, 10, 2, 9}},
        {"major-13th", {0, 4, 7, 11, 2, 9}},
        {"minor-13th", {0, 3, 7, 10, 2, 5, 9}},
        {"suspended-second", {0, 2, 7}},
        {"suspended-fourth", {0, 5, 7}},
        {"power", {0, 7}},
    };
    // Degree 7 stands for the minor seventh, 10 semitones, and not the 11 of the major scale.
    // Degrees 9, 11 and 13 are folded into the octave.
    static const QHash<int, int> degreeSemitones{{2, 2}, {4, 5}, {5, 7}, {6, 9}, {7, 10}, {9, 2}, {11, 5}, {13, 9}};
    const QStringList pieces = kindKey.split(QLatin1Char(','));
    QSet<int> classes = kinds.value(pieces.first());
    if (classes.isEmpty())
        return {};
    static const QRegularExpression degreeForm(QStringLiteral("^(add|alter)([#b]?)(\\d+)$"));
    for (const QString &piece : pieces.mid(1)) {
        const QRegularExpressionMatch match = degreeForm.match(piece);
        if (!match.hasMatch() || !degreeSemitones.contains(match.captured(3).toInt()))
            return {};
        const int alter = match.captured(2) == QLatin1String("#") ? 1 : match.captured(2) == QLatin1String("b") ? -1 : 0;
        const int natural = degreeSemitones.value(match.captured(3).toInt());
        // "alter" replaces the plain degree, while "add" keeps it: "addb9" only inserts 2 - 1 = 1.
        if (match.captured(1) == QLatin1String("alter"))
            classes.remove(natural);
        classes.insert((natural + alter + 12) % 12);
    }
    return classes;
}

QString setText(const QSet<int> &set)
{
    // A QSet has no fixed order, so the values are sorted to make the message readable.
    QList<int> list(set.cbegin(), set.cend());
    std::sort(list.begin(), list.end());
    QStringList texts;
    for (const int value : list)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(' '));
}

} // namespace

class TstSuppliedContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chordNotesMatchTheirKinds();
    void voicingsUseChordNotesOnly();
    void chordsPassTheirChecks();
    void standardContextsUseNotesOfTheKey();
    void jazzNumbersAreUniqueAndNamed();
    void scalesAscendOneOctave();
    void scalesPassTheirEditorsChecks();
    void modesAreTheirSourcesRotated();
    void relatedScalesHoldTheChord();
    void cadenceFilesAreScores();
    void composersLivedInTheirPeriods();
    void timeZonesAreSound();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void TstSuppliedContent::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    TTaskResult result;
    // Chords and scales are read first because relations and home keys refer to them. The database
    // stays open in mDatabase for the checks that query it.
    QVERIFY2(TChordData::instance()->readDB(result, mDatabase) && TScaleData::instance()->readDB(result, mDatabase)
                 && TChordScaleRelationData::instance()->readDB(result, mDatabase)
                 && TScaleHomeKeyData::instance()->readDB(result, mDatabase)
                 && TCadenceMidiData::instance().readDB(result, mDatabase),
             qPrintable(result.fullMessage()));
}

void TstSuppliedContent::chordNotesMatchTheirKinds()
{
    for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
        const QString name = chord->name.text();
        QVERIFY2(!chord->musicXmlChordKind.isEmpty(), qPrintable(name));
        // A chord can carry several kind keys, separated by semicolons. Each one has to describe
        // exactly the chord's notes, with none missing and none extra.
        for (const QString &kindKey : chord->musicXmlChordKind.split(QLatin1Char(';'))) {
            const QSet<int> expected = kindPitchClasses(kindKey);
            QVERIFY2(!expected.isEmpty(), qPrintable(name + QLatin1String(": ") + kindKey));
            const QSet<int> classes = pitchClasses(midiNotes(chord->notes));
            QVERIFY2(classes == expected, qPrintable(QStringLiteral("%1 (%2): notes %3, kind %4")
                                                         .arg(name, kindKey)
                                                         .arg(setText(classes), setText(expected))));
        }
        // The list cannot be empty here, as its pitch classes have just matched a set that is not
        // empty; first() below relies on that.
        const QList<int> notes = midiNotes(chord->notes);
        QVERIFY2(std::is_sorted(notes.cbegin(), notes.cend()), qPrintable(name));
        QCOMPARE(notes.first(), 60); // written on middle C
    }
}

void TstSuppliedContent::voicingsUseChordNotesOnly()
{
    for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
        const QSet<int> chordClasses = pitchClasses(midiNotes(chord->notes));
        for (const auto &voicing : chord->voicings) {
            const QString what = chord->name.text() + QLatin1String(", ") + voicing->name;
            const QList<int> bass = midiNotes(voicing->bassNotes);
            const QList<int> treble = midiNotes(voicing->trebleNotes);
            QVERIFY2(!treble.isEmpty(), qPrintable(what));
            // A subset test: a voicing may leave out notes of the chord but may not bring in
            // others.
            QVERIFY2(chordClasses.contains(pitchClasses(bass + treble)), qPrintable(what));
            // The bass may be empty and need not be sorted, hence max_element. The treble is known
            // to have notes, and the next check makes its first note the lowest, so the hands
            // never overlap.
            QVERIFY2(bass.isEmpty() || *std::max_element(bass.cbegin(), bass.cend()) < treble.first(), qPrintable(what));
            QVERIFY2(std::is_sorted(treble.cbegin(), treble.cend()), qPrintable(what));
        }
    }
}

void TstSuppliedContent::chordsPassTheirChecks()
{
    TChordSymbolOptions allSymbols;
    for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
        QCOMPARE(chord->check(mDatabase), QString());
        QVERIFY2(chord->hasSymbols(), qPrintable(chord->name.text()));
        QVERIFY2(chord->symbols.first()->symbol.startsWith(QLatin1Char('C')), qPrintable(chord->name.text()));
        // The symbols of all chords are gathered into one set of options, so that checkAll() below
        // judges them together and not chord by chord.
        for (const auto &symbol : chord->symbols)
            allSymbols.setEnabled(symbol->symbolNum, true);
        for (const int defaultContext : {chord->defaultContextMajor, chord->defaultContextMinor}) {
            // Zero or less means that the chord has no default context in that tonality.
            if (defaultContext > 0)
                QVERIFY2(TChord::indexOfContextEntry(chord->contexts, defaultContext) >= 0, qPrintable(chord->name.text()));
        }
    }
    QCOMPARE(allSymbols.checkAll(), QString());
    QCOMPARE(TChordData::instance()->chords.findChord(17)->name.source(), QStringLiteral("Major"));

    // What the chord editor asks before it lets a teacher leave a chord, and what it keeps
    // of a supplied one: a name no other chord has in any letter case, names, symbols and
    // voicing names its edits can hold, every symbol in one of its twelve slots, and none
    // numbered as the symbol it never clears.
    const TChordList &chords = TChordData::instance()->chords;
    const int nameLength = TChord::nameMaxLength(mDatabase);
    const int symbolLength = TChordSymbol::symbolMaxLength(mDatabase);
    const int voicingLength = TChordVoicing::nameMaxLength(mDatabase);
    // Without this, a limit that could not be read would show up below as names that are too long.
    QVERIFY(nameLength > 0 && symbolLength > 0 && voicingLength > 0);
    for (qsizetype index = 0; index < chords.size(); ++index) {
        const TChord &chord = *chords.at(index);
        const QString name = chord.name.text();
        QVERIFY2(!chord.editable, qPrintable(name));
        QVERIFY2(chords.indexOfSameName(index) < 0, qPrintable(name));
        // The limit applies to the source text, which is what gets stored, and not to a
        // translation of it.
        for (const QString &text : {chord.name.source(), chord.classicalName, chord.jazzName})
            QVERIFY2(text.size() <= nameLength, qPrintable(name));
        QVERIFY2(chord.symbols.size() <= 12, qPrintable(name));
        for (const auto &symbol : chord.symbols) {
            QVERIFY2(symbol->symbolNum != 146, qPrintable(name));
            // A symbol with spaces around it would fail too, even if it fits the length.
            QVERIFY2(symbol->symbol.size() <= symbolLength && symbol->symbol == symbol->symbol.trimmed(),
                     qPrintable(name + QLatin1String(": ") + symbol->symbol));
        }
        for (const auto &voicing : chord.voicings) {
            QVERIFY2(!voicing->editable && voicing->name.size() <= voicingLength,
                     qPrintable(name + QLatin1String(", ") + voicing->name));
        }
    }
}

// A chord's context is standard only where every note of the chord belongs to the key: the
// major scale, or the harmonic minor with the natural seventh (degree 7 lowered). Its
// default context of a tonality is a standard one, and a tonality with standard contexts
// has a default.
void TstSuppliedContent::standardContextsUseNotesOfTheKey()
{
    // The lists are indexed by degree, so their order counts. The sets only answer whether a note
    // belongs to the key, and the minor one holds both sevenths, 10 and 11.
    const QList<int> majorDegrees{0, 2, 4, 5, 7, 9, 11};
    const QList<int> minorDegrees{0, 2, 3, 5, 7, 8, 11};
    const QSet<int> majorKey{0, 2, 4, 5, 7, 9, 11};
    const QSet<int> minorKey{0, 2, 3, 5, 7, 8, 10, 11};
    for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
        const QList<int> notes = midiNotes(chord->notes);
        QSet<int> standardTonalities;
        for (const TChordContextEntry &entry : std::as_const(chord->contexts)) {
            const TChordContext &context = *entry.context;
            const bool major = context.tonality == 1;
            // Degrees count from 1. The seventh degree of minor is 11 in the list, so with an
            // accidental of -1 the root becomes 10.
            const int root = (major ? majorDegrees : minorDegrees).at(context.degree.scaleDegree - 1)
                + context.degree.accidental;
            const QString what = QStringLiteral("%1 on context %2").arg(chord->name.text()).arg(context.contextNum);
            if (!entry.nonStandard) {
                // Chords are written on C, so passing -root as the tonic moves them up to the
                // root. A major chord on the lowered seventh of minor turns 60 64 67 into 10 2 5,
                // all of them in minorKey.
                QVERIFY2((major ? majorKey : minorKey).contains(pitchClasses(notes, -root)), qPrintable(what));
                standardTonalities.insert(context.tonality);
            }
        }
        const QList<int> defaults{chord->defaultContextMajor, chord->defaultContextMinor};
        for (int tonality = 1; tonality <= 2; ++tonality) {
            const int number = defaults.at(tonality - 1);
            const QString what = QStringLiteral("%1, tonality %2").arg(chord->name.text()).arg(tonality);
            // Works in both directions: a default without a standard context fails, and so do
            // standard contexts without a default.
            QVERIFY2((number > 0) == standardTonalities.contains(tonality), qPrintable(what));
            if (number > 0) {
                const int index = TChord::indexOfContextEntry(chord->contexts, number);
                QVERIFY2(index >= 0 && !chord->contexts.at(index).nonStandard, qPrintable(what));
            }
        }
    }
}

void TstSuppliedContent::jazzNumbersAreUniqueAndNamed()
{
    QSet<QPair<int, int>> seen;
    for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
        // Only the pair has to be unique; either number may occur in many chords. Extension 0
        // means there is none, so it needs no name.
        const QPair<int, int> numbers(chord->jazzTonality, chord->jazzExtension);
        QVERIFY2(!seen.contains(numbers), qPrintable(chord->name.text()));
        seen.insert(numbers);
        if (chord->jazzExtension != 0)
            QVERIFY(!TChordData::instance()->jazzExtensionName(chord->jazzExtension).isEmpty());
    }
}

void TstSuppliedContent::scalesAscendOneOctave()
{
    for (const auto &scale : std::as_const(*TScaleData::instance())) {
        // check() comes first because it refuses a scale without notes or one that does not rise;
        // last() and first() below need at least one note. The closing octave is part of the
        // string, so melodic minor runs from 57 to 69, a span of 12.
        QCOMPARE(scale->check(mDatabase), QString());
        const QList<int> notes = midiNotes(scale->notes);
        QVERIFY2(notes.last() - notes.first() == 12, qPrintable(scale->name.text()));
        QVERIFY(scale->baseDegreeNum >= 1 && scale->baseDegreeNum <= 7);
        QVERIFY(scale->tonality == 1 || scale->tonality == 2);
    }
    QCOMPARE(midiNotes(TScaleData::instance()->findScale(TScale::MelodicMinorNum)->notes),
             (QList<int>{57, 59, 60, 62, 64, 66, 68, 69}));
}

// What the scale editor asks before it lets a teacher leave a scale, and what taking a
// supplied one leaves as it was: a name no other scale has in any letter case that its edit
// can hold, and a description in plain text, which the editor stores back as such.
void TstSuppliedContent::scalesPassTheirEditorsChecks()
{
    const TScaleData &scales = *TScaleData::instance();
    const int nameLength = TScale::nameMaxLength(mDatabase);
    QVERIFY(nameLength > 0);
    // With no scales at all the loop would check nothing and the test would pass.
    QVERIFY(!scales.isEmpty());
    for (qsizetype index = 0; index < scales.size(); ++index) {
        const TScale &scale = *scales.at(index);
        const QString name = scale.name.text();
        QVERIFY2(!scale.editable, qPrintable(name));
        QVERIFY2(scales.indexOfSameName(index) < 0, qPrintable(name));
        QVERIFY2(scale.name.source().size() <= nameLength, qPrintable(name));
        const QString description = scale.description.source();
        // Nothing that a text edit gives back otherwise: markup, line breaks, tabs, or
        // no-break spaces, which come back as plain ones.
        QVERIFY2(!Qt::mightBeRichText(description) && description == description.trimmed(), qPrintable(name));
        for (const QChar changed : {QChar(u'\n'), QChar(u'\r'), QChar(u'\t'), QChar(0x00A0)})
            QVERIFY2(!description.contains(changed), qPrintable(name));
    }
}

void TstSuppliedContent::modesAreTheirSourcesRotated()
{
    // The distances for which a home key has a transposing interval of its own.
    const QSet<int> transposeValues{1, 3, 5, 7, 8, 9, 10};
    for (const auto &homeKey : std::as_const(*TScaleHomeKeyData::instance())) {
        // A home key whose scale was not loaded stays in the list without one, so both pointers
        // are checked before use.
        QVERIFY(homeKey->scale && homeKey->sourceScale);
        const QString what = homeKey->scale->name.text();
        // The unison only for a scale that is the first mode of itself.
        QVERIFY2(transposeValues.contains(homeKey->transpose) || (homeKey->transpose == 0 && homeKey->degree == 1),
                 qPrintable(what));
        QList<int> source = midiNotes(homeKey->sourceScale->notes);
        QList<int> mode = midiNotes(homeKey->scale->notes);
        // The last note repeats the first an octave higher and has to go before the scales can be
        // treated as a cycle.
        source.removeLast();
        mode.removeLast();
        QCOMPARE(mode.size(), source.size());
        for (qsizetype i = 0; i < mode.size(); ++i) {
            // Degree 2 of 60 62 64 65 67 69 71 starts at index 1: i = 0 expects 62 % 12 = 2, and i
            // = 6 wraps to index 0 and expects 0. Only pitch classes are compared, so the octave
            // in which a mode is written does not matter.
            const int expected = source.at((i + homeKey->degree - 1) % source.size()) % 12;
            QVERIFY2(mode.at(i) % 12 == expected, qPrintable(what));
        }
        // The distance from the mode's tonic up to that of its source. With 60 and 62 it is (60 -
        // 62 + 120) % 12 = 10; the 120 keeps the left side positive.
        QVERIFY2((source.first() - mode.first() + 120) % 12 == homeKey->transpose, qPrintable(what));
    }
}

void TstSuppliedContent::relatedScalesHoldTheChord()
{
    QCOMPARE(TChordScaleRelationData::instance()->count(), TChordData::instance()->count());
    for (const auto &relation : std::as_const(*TChordScaleRelationData::instance())) {
        const QSet<int> chordClasses = pitchClasses(midiNotes(relation->chord->notes));
        for (const auto &scale : relation->scales) {
            const QList<int> notes = midiNotes(scale->notes);
            // Chords are written on C but scales on various notes, so a scale is measured from its
            // own first note. Melodic minor from 57 gives 0, 3 and 7 for its notes 57, 60 and 64,
            // and so holds the minor chord.
            QVERIFY2(pitchClasses(notes, notes.first()).contains(chordClasses),
                     qPrintable(relation->chord->name.text() + QLatin1String(" / ") + scale->name.text()));
        }
    }
}

void TstSuppliedContent::cadenceFilesAreScores()
{
    const auto &files = TCadenceMidiData::instance().files;
    QVERIFY(!files.isEmpty());
    for (const auto &file : files) {
        QXmlStreamReader reader(file->xml);
        int notes = 0;
        // atEnd() is also true after a parsing error, so the loop ends on broken XML and
        // hasError() has to be asked afterwards.
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("note"))
                ++notes;
        }
        QVERIFY2(!reader.hasError(), qPrintable(file->fileName + reader.errorString()));
        // Chords of a bass note and three above it: two for a lone cadence, six for a
        // phrase ending with its cadence, twelve for two phrases.
        const int chords = !file->melody ? 2 : file->ukId2 < 0 ? 6 : 12;
        QVERIFY2(notes == 4 * chords, qPrintable(file->fileName));
        QVERIFY(file->chordNumId1 >= 0 && file->chordNumId1 <= 7);
        QVERIFY(file->major || file->chordNumId1 <= 7);
        // Progression 7 occurs in minor only, so a major file may not carry it.
        QVERIFY(!(file->major && file->chordNumId1 == 7));
    }
}

void TstSuppliedContent::composersLivedInTheirPeriods()
{
    TComposerData composers;
    TTaskResult result;
    QVERIFY2(composers.readDB(result, mDatabase), qPrintable(result.fullMessage()));
    for (const auto &composer : std::as_const(composers)) {
        const QString name = composer->displayName(false);
        // Dates can be missing, so each comparison below is made only when the dates it needs are
        // known.
        if (composer->birthDate.isValid() && composer->deathDate.isValid())
            QVERIFY2(composer->birthDate < composer->deathDate, qPrintable(name));
        if (composer->musicPeriod <= 0)
            continue;
        const QVariant start = TPackagedTestDatabase::value(
            mDatabase, QStringLiteral("SELECT START_YEAR FROM C_MUSIC_PERIOD WHERE MUSIC_PERIOD_NUM = %1")
                           .arg(composer->musicPeriod));
        const QVariant end = TPackagedTestDatabase::value(
            mDatabase,
            QStringLiteral("SELECT END_YEAR FROM C_MUSIC_PERIOD WHERE MUSIC_PERIOD_NUM = %1").arg(composer->musicPeriod));
        // Fails when the composer's period number has no row in the period table.
        QVERIFY2(start.isValid(), qPrintable(name));
        // Active within the period: the period starts before the death and ends after the birth.
        if (composer->deathDate.isValid())
            QVERIFY2(start.toInt() <= composer->deathDate.year(), qPrintable(name));
        // A period without an end year is still open and sets no limit. Otherwise it must last
        // until the composer is at least 20: someone born in 1900 needs an end of 1920 or later.
        if (composer->birthDate.isValid() && !end.isNull())
            QVERIFY2(end.toInt() >= composer->birthDate.year() + 20, qPrintable(name));
    }
}

void TstSuppliedContent::timeZonesAreSound()
{
    TTimeZoneList zones;
    TTaskResult result;
    QVERIFY2(zones.readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QSet<QString> names;
    QSet<int> numbers;
    for (const auto &zone : std::as_const(zones)) {
        // Offsets in minutes, from 12 hours behind UTC to 14 hours ahead of it.
        QVERIFY(zone->utcOffsetMins >= -720 && zone->utcOffsetMins <= 840);
        // The parentheses around the braces keep the macro from taking the commas as separators
        // between its arguments.
        QVERIFY(QSet<int>({0, 30, 60, 120}).contains(zone->daylightOffsetMins));
        // Both checks come before the inserts, or each zone would be found as its own duplicate.
        QVERIFY(!names.contains(zone->name.source()));
        QVERIFY(!numbers.contains(zone->timeZoneNum));
        names.insert(zone->name.source());
        numbers.insert(zone->timeZoneNum);
    }
}

QTEST_GUILESS_MAIN(TstSuppliedContent)
#include "tst_supplied_content.moc"
