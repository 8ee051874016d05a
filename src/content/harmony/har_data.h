#pragma once

#include "content/harmony/har_chord_table.h"
#include "content/harmony/har_db_chord.h"
#include "content/harmony/har_db_phrase.h"
#include "content/harmony/har_db_sequence.h"
#include "content/harmony/har_db_vocab.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

class QSqlDatabase;
class TKey;

// The program's read-only knowledge of four-part harmony, loaded from the C_CHOPRO_ tables
// after sign-in: chords with their voicings and groups, sequences and cadences with their
// voice-leading lines, vocabularies and phrase rhythms. One global instance.
class THarData
{
    Q_DECLARE_TR_FUNCTIONS(THarData)

public:
    THarData();
    ~THarData();
    THarData(const THarData &) = delete;
    THarData &operator=(const THarData &) = delete;

    bool cadencesAllUseI64(const QList<int> &sequenceNums) const;
    // Appends one text per inconsistency of the loaded data; completes the seventh-chord
    // fields of the seventh chords.
    void checkConsistency(QStringList &errors);
    THar_DBChord *chord(int chordNum) const { return chordIndex.value(chordNum, nullptr); }
    QString chordLabel(int chordNum, bool keepFigureBars, const TChordLabelOptions &options, bool minorKey) const;
    // Fills table with the chords of a tonality (0 major, 1 minor) in the harmony data's
    // order, each named by its symbol text with the figures kept; empty for a key that is no
    // key or another tonality.
    void chordTable(THarChordTable &table, const TKey &key, int tonality) const;
    void clear();
    static THarData &instance();
    static bool isPalettePosition30To32(int position) { return position >= 30 && position <= 32; }
    // Fills the data set from the database; one text per failure in errors.
    void loadHarmonyData(const QSqlDatabase &database, QStringList &errors);
    void retranslate();
    QList<int> rootChordNums(const QList<int> &chordNums) const;
    THar_DBVocab *vocab(int vocabNum) const;
    bool vocabsHaveCadences(const QList<int> &vocabNums, const QList<int> &internalSequenceNums,
                            const QList<int> &finalSequenceNums) const;

    QList<int> basicChordNums;
    QHash<int, THar_DBChord *> chordIndex;
    int loadedCount = 0;
    THar_DBChordList chords{true};
    THar_DBSequenceList sequences{true};
    THar_DBVocabList vocabs{true};
    THar_DBPhraseList phrases{true};

private:
    void checkChord(THar_DBChord *chord, QStringList &errors) const;
    void checkPhrase(const THar_DBPhrase *phrase, QStringList &errors) const;
    void checkSequence(const THar_DBSequence *sequence, QStringList &errors) const;
    void checkVocab(const THar_DBVocab *vocab, QStringList &errors) const;
    void checkVocabDescriptions(QStringList &errors) const;
    void loadChords(const QSqlDatabase &database, QStringList &errors);
    void loadChordConstructions(const QSqlDatabase &database, QStringList &errors);
    void loadChordConstructionsPure(const QSqlDatabase &database, QStringList &errors);
    void loadChordGroupPerc(const QSqlDatabase &database, QStringList &errors);
    void loadChordNoPair(const QSqlDatabase &database, QStringList &errors);
    void loadChordNoRepeat(const QSqlDatabase &database, QStringList &errors);
    void loadChordsApplied(const QSqlDatabase &database, QStringList &errors);
    void loadPhrases(const QSqlDatabase &database, QStringList &errors);
    void loadPhrasesStandalone(const QSqlDatabase &database, QStringList &errors);
    void loadSequenceChords(const QSqlDatabase &database, QStringList &errors);
    void loadSequences(const QSqlDatabase &database, QStringList &errors);
    void loadSequenceVoicings(const QSqlDatabase &database, QStringList &errors);
    void loadVocabChords(const QSqlDatabase &database, QStringList &errors);
    void loadVocabs(const QSqlDatabase &database, QStringList &errors);
};
