/*
 * Loads the instrument catalogue from seven queries into one shared object and answers lookups by
 * number, by name and by MIDI sound. readDB() fills the lists in dependency order: questions
 * before answers, instruments before the key ranges, knowledge and recordings that hang on them.
 * Key ranges are reachable both through their instrument and through a hash by range number. The
 * lookups scan in the order the rows were read, so the first match wins, and the static name
 * functions go through instance(). Until readDB() has succeeded, the lookups see an empty or
 * partly filled catalogue.
 */
#include "content/reference/instrument_data.h"

#include "content/music/interval.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>

#include <algorithm>
#include <QtSql/QSqlRecord>

Q_LOGGING_CATEGORY(lcInstrumentData, "kd.content.instrument")

namespace {

// Instrument numbers that unpitchedValues() leaves out of its list. findByName() and
// instrumentForMidi() do not consult this table, so these instruments can still be found there.
constexpr int kNotListedUnpitched[] = {53, 61};

// The General MIDI programs 1..128.
constexpr const char *kMidiPrograms[128] = {
    "Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano",
    "Electric Piano 1", "Electric Piano 2", "Harpsichord", "Clavinet",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba", "Xylophone", "Tubular Bells", "Dulcimer",
    "Drawbar Organ", "Percussive Organ", "Rock Organ", "Church Organ", "Reed Organ", "Accordion", "Harmonica",
    "Tango Accordion",
    "Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)", "Electric Guitar (clean)",
    "Electric Guitar (muted)", "Overdriven Guitar", "Distortion Guitar", "Guitar Harmonics",
    "Acoustic Bass", "Electric Bass (finger)", "Electric Bass (pick)", "Fretless Bass", "Slap Bass 1",
    "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
    "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings", "Pizzicato Strings", "Orchestral Harp",
    "Timpani",
    "String Ensemble 1", "String Ensemble 2", "Synth Strings 1", "Synth Strings 2", "Choir Aahs", "Voice Oohs",
    "Synth Voice", "Orchestra Hit",
    "Trumpet", "Trombone", "Tuba", "Muted Trumpet", "French Horn", "Brass Section", "Synth Brass 1",
    "Synth Brass 2",
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax", "Oboe", "English Horn", "Bassoon", "Clarinet",
    "Piccolo", "Flute", "Recorder", "Pan Flute", "Blown Bottle", "Shakuhachi", "Whistle", "Ocarina",
    "Lead 1 (square)", "Lead 2 (sawtooth)", "Lead 3 (calliope)", "Lead 4 (chiff)", "Lead 5 (charang)",
    "Lead 6 (voice)", "Lead 7 (fifths)", "Lead 8 (bass + lead)",
    "Pad 1 (new age)", "Pad 2 (warm)", "Pad 3 (polysynth)", "Pad 4 (choir)", "Pad 5 (bowed)",
    "Pad 6 (metallic)", "Pad 7 (halo)", "Pad 8 (sweep)",
    "FX 1 (rain)", "FX 2 (soundtrack)", "FX 3 (crystal)", "FX 4 (atmosphere)", "FX 5 (brightness)",
    "FX 6 (goblins)", "FX 7 (echoes)", "FX 8 (sci-fi)",
    "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bagpipe", "Fiddle", "Shanai",
    "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko Drum", "Melodic Tom", "Synth Drum",
    "Reverse Cymbal",
    "Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet", "Telephone Ring", "Helicopter", "Applause",
    "Gunshot",
};

// Names compare without case, and a flat or sharp sign equals its letter form, so that
// "Clarinet in B♭" finds the range shown as "Clarinet in Bb".
QString comparable(const QString &name)
{
    // Both sides of a comparison must pass through here. The signs become a lower-case b and a #,
    // which matches text that is already case-folded: "Clarinet in B♭" and "clarinet in Bb " both
    // end as "clarinet in bb".
    QString text = name.trimmed().toCaseFolded();
    text.replace(QChar(0x266D), QLatin1Char('b'));
    text.replace(QChar(0x266F), QLatin1Char('#'));
    return text;
}

// The interval by which a part written for an instrument in the key lies above the sound:
// from the key's tonic up to C.
int transposeIntervalOf(const TKey &key)
{
    const TNoteName tonic = key.tonicNoteName();
    // C needs its own case: the general call below measures up to the C of the next octave and
    // would give an octave here instead of a unison.
    if (tonic == TNoteNameNS::nnC)
        return TIntervalNameNS::intUnison;
    // For a B flat instrument this is the step from B flat up to the next C, a major second: the
    // written part lies that much above the sound.
    return intervalBetween(tonic, TNoteNameNS::nnC, 4, 5, false);
}

} // namespace

TInstrumentData &TInstrumentData::instance()
{
    // Built on the first call; C++ runs this initialisation once even if several threads arrive
    // together. The object starts empty, and no lock guards its lists afterwards, so readDB() must
    // not overlap with readers on other threads.
    static TInstrumentData data;
    return data;
}

// Returns false at the first query that fails and leaves what was read up to then. If the
// instrument query fails, for example, questions and groups are filled, instruments and key ranges
// are empty, and retranslate() has not run. Skipped rows do not make the load fail.
bool TInstrumentData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    instruments.clear();
    groups.clear();
    keyRanges.clear();
    questions.clear();
    // Counts the rows fetched by all the queries, including those skipped with a warning, so
    // count() is a measure of the rows read and not of the instruments.
    rowsRead = 0;
    TSqlQuery query(database);
    // Numbers that really had a row. The question list is padded over gaps, so its size alone
    // can't tell a question that was read from an empty placeholder.
    QSet<int> questionsRead;

    if (!query.exec(result, QStringLiteral("SELECT QUESTION_NUM, QUESTION_TEXT FROM C_INSTRUMENT_QUESTION "
                                           "ORDER BY QUESTION_NUM")))
        return false;
    while (query.next()) {
        ++rowsRead;
        const int questionNum = query.valueIntAt(0);
        // The number becomes index questionNum - 1, so anything below 1 would point before the
        // list.
        if (questionNum < 1) {
            qCWarning(lcInstrumentData) << "Skipping instrument question" << questionNum;
            continue;
        }
        // Grows the list until the index exists. With questions 1 and 3 only, the list gets three
        // entries, and the one at index 1 stays empty so that question 3 keeps index 2.
        while (questions.size() < questionNum)
            questions.append(TInstrumentQuestion());
        TInstrumentQuestion question;
        question.text.setSourceUtf8(query.valueByteArrayAt(1), true);
        questions[questionNum - 1] = question;
        questionsRead.insert(questionNum);
    }

    if (!query.exec(result, QStringLiteral("SELECT QUESTION_NUM, ANSWER_TEXT FROM C_INSTRUMENT_ANSWER "
                                           "ORDER BY QUESTION_NUM, ANSWER_NUM")))
        return false;
    while (query.next()) {
        ++rowsRead;
        const int questionNum = query.valueIntAt(0);
        // This test also protects the index used below: a number in the set is at least 1 and has
        // its slot in the list.
        if (!questionsRead.contains(questionNum)) {
            qCWarning(lcInstrumentData) << "Skipping an answer of instrument question" << questionNum;
            continue;
        }
        TTranslatedField<24> answer;
        answer.setSourceUtf8(query.valueByteArrayAt(1), true);
        // ANSWER_NUM is used only for sorting, so an answer's place in the list comes from the row
        // order of the query.
        questions[questionNum - 1].answers.append(answer);
    }

    if (!query.exec(result, QStringLiteral("SELECT GROUP_NUM, GROUP_NAME FROM C_INSTRUMENT_GROUP ORDER BY GROUP_NUM")))
        return false;
    while (query.next()) {
        ++rowsRead;
        auto group = QSharedPointer<TInstrumentGroup>::create();
        group->number = query.valueIntAt(0);
        group->name.setSourceUtf8(query.valueByteArrayAt(1), true);
        groups.append(group);
    }

    if (!query.exec(result, QStringLiteral("SELECT * FROM C_INSTRUMENT ORDER BY INSTRUMENT_NUM")))
        return false;
    {
        // The query selects all columns, so their positions depend on the table. They are looked
        // up by name once, before the loop, and the rows are then read by position. A column that
        // doesn't exist gives -1.
        const QSqlRecord columns = query.record();
        auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
        const int number = index("INSTRUMENT_NUM");
        const int name = index("INSTRUMENT_NAME");
        const int group = index("INSTRUMENT_GROUP");
        const int group2 = index("INSTRUMENT_GROUP2");
        const int midi = index("MIDI_NUMBER");
        const int prefix = index("WAVE_FILE_PREFIX");
        const int waveFiles = index("NUMBER_WAVE_FILES");
        const int imageName = index("IMAGE_NAME");
        const int imageUuid = index("IMAGE_UUID");
        const int unpitched = index("UNPITCHED");
        const int drum = index("MIDI_DRUM_NUMBER");
        const int midiDefault = index("IS_MIDI_DEFAULT");
        const int grandStaff = index("USES_GRAND_STAFF");
        while (query.next()) {
            ++rowsRead;
            auto instrument = QSharedPointer<TInstrument>::create();
            instrument->number = query.valueIntAt(number);
            instrument->name.setSourceUtf8(query.valueByteArrayAt(name), true);
            instrument->groups.append(query.valueIntAt(group));
            // The second group is optional: the column may be absent, which gives index -1, or be
            // NULL in a row. The groups list therefore holds one or two numbers, the main group
            // first.
            if (group2 >= 0 && !query.isNull(group2))
                instrument->groups.append(query.valueIntAt(group2));
            instrument->midiNumber = query.valueIntAt(midi);
            instrument->waveFilePrefix = query.valueStringAt(prefix);
            instrument->numberWaveFiles = query.valueIntAt(waveFiles);
            instrument->imageName = query.valueStringAt(imageName);
            instrument->imageUuid = QUuid::fromString(query.valueStringAt(imageUuid));
            instrument->unpitched = query.valueBoolAt(unpitched);
            instrument->midiDrumNumber = query.valueIntAt(drum);
            instrument->isMidiDefault = query.valueBoolAt(midiDefault);
            instrument->usesGrandStaff = query.valueBoolAt(grandStaff);
            // Only sets memory aside; the list stays empty until the recordings are read below. A
            // negative count is raised to 0 before it is used as a size.
            instrument->soundItems.reserve(std::max(instrument->numberWaveFiles, 0));
            instruments.append(instrument);
        }
    }

    // The order of this query becomes the order of each instrument's keyRanges, fewest accidentals
    // first. findByName() takes the first range that matches, so the order can decide its result.
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_INSTRUMENT_KEY_RANGE "
                                           "ORDER BY INSTRUMENT_NUM, KEY_ACCIDENTALS, KEY_SHARPS")))
        return false;
    {
        const QSqlRecord columns = query.record();
        auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
        const int number = index("INSTRUMENT_KEY_RANGE_NUM");
        const int instrumentNum = index("INSTRUMENT_NUM");
        const int accidentals = index("KEY_ACCIDENTALS");
        const int sharps = index("KEY_SHARPS");
        const int treble = index("CLEF_TREBLE");
        const int alto = index("CLEF_ALTO");
        const int tenor = index("CLEF_TENOR");
        const int bass = index("CLEF_BASS");
        const int common = index("COMMON");
        const int proStart = index("RANGE_PRO_START");
        const int proFinish = index("RANGE_PRO_FINISH");
        const int regStart = index("RANGE_REG_START");
        const int regFinish = index("RANGE_REG_FINISH");
        const int octave = index("OCTAVE");
        const int lesson = index("LESSON_SOUNDS_NOTE");
        const int addKey = index("ADD_KEY_TO_NAME");
        while (query.next()) {
            ++rowsRead;
            const auto instrument = instruments.findByNum(query.valueIntAt(instrumentNum));
            // A range is only reachable in lists through its instrument, so one without an
            // instrument is dropped before it can enter the hash.
            if (!instrument) {
                qCWarning(lcInstrumentData) << "Skipping key range" << query.valueIntAt(number)
                                            << "of instrument" << query.valueIntAt(instrumentNum);
                continue;
            }
            auto range = QSharedPointer<TInstrumentKeyRange>::create();
            range->number = query.valueIntAt(number);
            range->instrumentNum = instrument->number;
            range->common = query.valueBoolAt(common);
            // The instrument's key is stored as the signature of a major key: 2 accidentals with
            // sharps false is B flat major, whose tonic B flat is the key shown in the name.
            range->key = TKey(TTonalityNS::tonMajor, query.valueIntAt(accidentals), query.valueBoolAt(sharps));
            range->clefTreble = query.valueBoolAt(treble);
            range->clefAlto = query.valueBoolAt(alto);
            range->clefTenor = query.valueBoolAt(tenor);
            range->clefBass = query.valueBoolAt(bass);
            range->rangeProStart = query.valueStringAt(proStart);
            range->rangeProFinish = query.valueStringAt(proFinish);
            range->rangeRegStart = query.valueStringAt(regStart);
            range->rangeRegFinish = query.valueStringAt(regFinish);
            range->octave = query.valueIntAt(octave);
            range->lessonSoundsNote = query.valueStringAt(lesson);
            range->addKeyToName = query.valueBoolAt(addKey);
            // Derived from the key just set and not read from the table, so it must come after the
            // key assignment.
            range->transposeInterval = transposeIntervalOf(range->key);
            range->instrument = instrument;
            // The hash and the instrument share the same object, so a change through one is seen
            // through the other. Should a range number occur twice, the hash keeps the later row
            // while the instrument's list holds both.
            keyRanges.insert(range->number, range);
            instrument->keyRanges.append(range);
        }
    }

    if (!query.exec(result, QStringLiteral("SELECT INSTRUMENT_NUM, QUESTION_NUM, ANSWER_NUM FROM C_INSTRUMENT_KNOWLEDGE "
                                           "ORDER BY INSTRUMENT_NUM, QUESTION_NUM")))
        return false;
    while (query.next()) {
        ++rowsRead;
        const int instrumentNum = query.valueIntAt(0);
        const int questionNum = query.valueIntAt(1);
        const auto instrument = instruments.findByNum(instrumentNum);
        // The upper limit is checked here because knowledgeAnswers has a fixed number of places.
        // The lower one follows from questionsRead, which holds no number below 1, so questionNum
        // - 1 is a valid index.
        if (!instrument || questionNum > TInstrument::KnowledgeQuestionCount || !questionsRead.contains(questionNum)) {
            qCWarning(lcInstrumentData) << "Skipping the knowledge of instrument" << instrumentNum << "for question"
                                        << questionNum;
            continue;
        }
        // Stores the answer's number, not its text. A second row for the same instrument and
        // question would overwrite the first.
        instrument->knowledgeAnswers.at(size_t(questionNum - 1)) = query.valueIntAt(2);
    }

    // A recording number outside 1..NUMBER_WAVE_FILES, or of an instrument not read, is
    // skipped; a number without a row keeps a null UUID.
    if (!query.exec(result, QStringLiteral("SELECT INSTRUMENT_NUM, RECORDING_NUM, FILE_UUID FROM C_INSTRUMENT_RECORDING "
                                           "ORDER BY INSTRUMENT_NUM, RECORDING_NUM")))
        return false;
    while (query.next()) {
        ++rowsRead;
        const int instrumentNum = query.valueIntAt(0);
        const int recordingNum = query.valueIntAt(1);
        const auto instrument = instruments.findByNum(instrumentNum);
        if (!instrument || recordingNum < 1 || recordingNum > instrument->numberWaveFiles) {
            qCWarning(lcInstrumentData) << "Skipping recording" << recordingNum << "of instrument" << instrumentNum;
            continue;
        }
        // Pads only up to the recording at hand. With NUMBER_WAVE_FILES 5 and rows for 1 and 3,
        // soundItems ends with three entries, the middle one null; compare an index with its size
        // and not with numberWaveFiles.
        while (instrument->soundItems.size() < recordingNum)
            instrument->soundItems.append(QUuid());
        instrument->soundItems[recordingNum - 1] = QUuid::fromString(query.valueStringAt(2));
    }

    // Runs after all the rows are in, since it walks the finished lists.
    retranslate();
    return true;
}

// Refreshes the texts in place and keeps objects, numbers and order, so a holder of a shared
// pointer sees the new names. Lists that values() and its relatives returned earlier are copies
// and have to be fetched again.
void TInstrumentData::retranslate()
{
    for (const auto &instrument : std::as_const(instruments))
        instrument->name.retranslate();
    for (const auto &group : std::as_const(groups))
        group->name.retranslate();
    // Questions and answers are held by value, so both loops need references; a copy would be
    // refreshed and thrown away. Instruments and groups are pointers, which is why a const walk is
    // enough for them.
    for (TInstrumentQuestion &question : questions) {
        question.text.retranslate();
        for (auto &answer : question.answers)
            answer.retranslate();
    }
}

// Never gives null, so the result can be used without a test. The default range is made anew for
// each unknown number and doesn't join the catalogue, so changes to it are lost with the pointer.
QSharedPointer<TInstrumentKeyRange> TInstrumentData::findKeyRange(int rangeNum) const
{
    const auto range = keyRanges.value(rangeNum);
    return range ? range : QSharedPointer<TInstrumentKeyRange>::create();
}

// Keeps the order of the numbers asked for and repeats an instrument that is named twice. Unknown
// numbers are dropped, so the result can be shorter and its positions need not line up with the
// input.
void TInstrumentData::instrumentsByNumbers(const QList<int> &numbers, TInstrumentList &result) const
{
    result.clear();
    for (const int number : numbers) {
        if (const auto instrument = instruments.findByNum(number))
            result.append(instrument);
    }
}

TIntTextList TInstrumentData::values() const
{
    TIntTextList list;
    list.add(0, tr("Not selected"));
    list.append(keyRangeValues());
    return list;
}

// The entries carry key range numbers, not instrument numbers, and stand in catalogue order
// without sorting by name. An instrument without key ranges doesn't appear.
TIntTextList TInstrumentData::keyRangeValues() const
{
    TIntTextList list;
    for (const auto &instrument : instruments) {
        for (const auto &range : instrument->keyRanges)
            list.add(range->number, instrument->keyRangeName(range));
    }
    return list;
}

// Here the entries carry instrument numbers, unlike in keyRangeValues(), so numbers from the two
// lists must not be mixed.
TIntTextList TInstrumentData::unpitchedValues() const
{
    TIntTextList list;
    for (const auto &instrument : instruments) {
        if (instrument->unpitched && std::find(std::begin(kNotListedUnpitched), std::end(kNotListedUnpitched), instrument->number)
                                          == std::end(kNotListedUnpitched))
            list.add(instrument->number, instrument->name.text());
    }
    return list;
}

// Works through the catalogue one instrument at a time: its own name first, then its key ranges,
// before the next instrument is tried. playChannel is read as well as written, so the caller must
// set it before the call.
bool TInstrumentData::findByName(const QString &name, int &instrumentNum, int &keyRangeNum, int &playChannel,
                                 int &playInstrument) const
{
    const QString wanted = comparable(name);
    if (wanted.isEmpty())
        return false;
    for (const auto &instrument : instruments) {
        // Stays negative while nothing has matched. An instrument whose default key range number
        // is negative is passed over too, and the search goes on.
        int rangeNum = -1;
        if (comparable(instrument->name.text()) == wanted) {
            rangeNum = instrument->defaultKeyRangeNum();
        } else {
            for (const auto &range : instrument->keyRanges) {
                if (range->addKeyToName
                    && (comparable(instrument->keyRangeNameKeyFirst(range)) == wanted
                        || comparable(instrument->keyRangeName(range)) == wanted)) {
                    rangeNum = range->number;
                    break;
                }
            }
        }
        if (rangeNum < 0)
            continue;
        instrumentNum = instrument->number;
        keyRangeNum = rangeNum;
        // The drum number takes precedence when an instrument has both numbers. With neither above
        // 0, the call still succeeds but leaves playChannel and playInstrument as they were.
        if (instrument->midiDrumNumber > 0) {
            playChannel = DrumChannel;
            playInstrument = instrument->midiDrumNumber;
        } else if (instrument->midiNumber > 0) {
            playInstrument = instrument->midiNumber;
            // A channel already chosen is kept: 0 becomes 1, while 3 stays 3.
            if (playChannel == 0)
                playChannel = 1;
        }
        return true;
    }
    return false;
}

bool TInstrumentData::instrumentForMidi(int channel, int program, int &instrumentNum, int &keyRangeNum) const
{
    // Tested before the channel and without looking into the catalogue, so it holds on channel 10
    // too and even before readDB() has run.
    if (program == 1) {
        instrumentNum = PianoInstrumentNum;
        keyRangeNum = PianoKeyRangeNum;
        return true;
    }
    // 0 is no sound, which no instrument stands for.
    if (program <= 0)
        return false;
    for (const auto &instrument : instruments) {
        // Several instruments may share one program; only those marked as default may stand for
        // it.
        if (!instrument->isMidiDefault)
            continue;
        // The same number means different things by channel: 35 is compared with the drum notes on
        // channel 10 and with the programs on any other.
        const int sound = channel == DrumChannel ? instrument->midiDrumNumber : instrument->midiNumber;
        if (sound == program) {
            instrumentNum = instrument->number;
            keyRangeNum = instrument->defaultKeyRangeNum();
            return true;
        }
    }
    return false;
}

QString TInstrumentData::instrumentName(int instrumentNum)
{
    const auto instrument = instance().instruments.findByNum(instrumentNum);
    return instrument ? instrument->name.text() : QString();
}

// Gives the key alone, unlike the instrument's own keyRangeName(), which builds the entries of
// keyRangeValues(). An unknown number yields a null pointer from the hash, hence the test before
// the flag is read.
QString TInstrumentData::keyRangeName(int keyRangeNum)
{
    const auto range = instance().keyRanges.value(keyRangeNum);
    return range && range->addKeyToName ? range->key.tonicText() : QString();
}

QString TInstrumentData::midiInstrumentName(int program)
{
    // Programs count from 1 and the table from 0, so 1 reads entry 0 and 128 reads entry 127. The
    // names are fixed English text that needs no database and is not translated.
    if (program < 1 || program > 128)
        return QString();
    return QString::fromLatin1(kMidiPrograms[program - 1]);
}
