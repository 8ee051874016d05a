#pragma once

#include "content/theory_reference/chord_context.h"
#include "content/theory_reference/chord_symbol.h"
#include "content/theory_reference/chord_voicing.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QUuid>

#include <memory>

class QSqlDatabase;
class TChordSymbolOptions;
class TMidiPlayList;

// A chord type of the chord library: its name (translated for supplied chords) with the
// school's classical and jazz alternatives, its notes on C, voicings, symbols and the
// contexts in which it is used. Naming styles: 0 plain, 1 classical, 2 jazz.
class TChord : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TChord)

public:
    TChord() = default;
    // A copy has its own values and lists and shares their symbols, voicings and contexts.
    TChord(const TChord &other);
    TChord &operator=(const TChord &other);
    ~TChord() override;

    // Record.
    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    bool modified() const override;
    int recordNum() const { return chordNum; }
    QString tableName() const override;
    // The row, then (unless it was deleted or unchanged) its user names, voicings, symbols
    // and, when they changed, its context links.
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    bool writeContexts(TTaskResult &result, TSqlQuery &query);
    bool writeUser(TTaskResult &result, TSqlQuery &query);
    bool writeVoicings(TTaskResult &result, TSqlQuery &query);

    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    static int nameMaxLength(const QSqlDatabase &database);

    // Names.
    QString displayName(int style) const;
    QString nameInStyle(int style) const;
    void setName(int style, const QString &text);

    // Notes, voicings and symbols.
    QList<QSharedPointer<TChordVoicing>> enabledVoicings() const;
    bool hasSymbols() const { return !symbols.isEmpty(); }
    bool hasVoicings() const { return !voicings.isEmpty(); }
    // The chord as notes to play: a random enabled voicing (bass below treble) when voiced,
    // else its notes; played melodically (in order or reversed) or harmonically.
    TMidiPlayList playList(bool voiced, bool melodic, bool keepOrder) const;
    QString randomSymbolText(const TChordSymbolOptions &options) const;
    // The supplied symbols are written on C ("Caug", "Cm7"): the symbol without that root,
    // what follows another root ("aug", "m7"); a text without it is returned as it is.
    static QString symbolQuality(const QString &symbol);

    // Contexts.
    TChordContextEntries contextsOfTonality(int tonality) const;
    static int indexOfContextEntry(const TChordContextEntries &entries, int contextNum);
    bool sameContexts(const TChordContextEntries &other) const;
    void setContexts(int tonality, const TChordContextEntries &entries, int defaultContextNum);
    void sortContexts();

    // The contexts chosen for a chord in a level.
    void addSelectedContext(const QSharedPointer<TChordContext> &context);
    void clearSelectedContexts() { selectedContexts.clear(); }
    void ensureSelectedContexts();
    QSharedPointer<TChordContext> randomSelectedContext() const;
    QList<int> selectedContextTonalities() const;
    void setSelectedContexts(const QList<QSharedPointer<TChordContext>> &contexts) { selectedContexts = contexts; }

    // The first fault that keeps the chord from being saved; empty when there is none.
    QString check(const QSqlDatabase &database) const;

    QList<QSharedPointer<TChordContext>> selectedContexts;
    TTranslatedField<3> name;
    QString classicalName;
    QString jazzName;
    int chordNum = 0;
    int jazzTonality = 0;
    int jazzExtension = 0;
    int jazzUiGroup = 0;
    // Read and written back as stored; nothing here changes it.
    int jazzTonalityAlterGroup = 0;
    QString notes;
    TTranslatedField<2> description;
    bool editable = true;
    bool chordRecognition = true;
    int defaultContextMajor = 0;
    int defaultContextMinor = 0;
    QString musicXmlChordKind;
    // Bound with the record, which may give a custom chord its UUID.
    mutable QUuid uuid;
    TChordContextEntries contexts;
    TChordContextEntries savedContexts;
    QList<QSharedPointer<TChordSymbol>> symbols;
    QList<QSharedPointer<TChordVoicing>> voicings;

private:
    // Both lists hold the same contexts with the same marks, in any order.
    static bool sameEntries(const TChordContextEntries &entries, const TChordContextEntries &other);

    // Lets undo actions of a transaction notice that the chord no longer exists.
    std::shared_ptr<char> mLifeToken = std::make_shared<char>();
};

inline int recordNumOf(const TChordVoicing &voicing)
{
    return voicing.voicingNum;
}

inline int recordNumOf(const TChordContext &context)
{
    return context.contextNum;
}

inline int recordNumOf(const TChordSymbol &symbol)
{
    return symbol.symbolNum;
}

// The index of the shared voicing, context or symbol whose number is num; -1 when there is none.
template<class List>
qsizetype indexOfRecordNum(const List &list, int num)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i) && recordNumOf(*list.at(i)) == num)
            return i;
    }
    return -1;
}
