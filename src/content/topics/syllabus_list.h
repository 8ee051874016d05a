#pragma once

#include "content/files/content_file_data.h"
#include "content/reference/cadence_terminology.h"
#include "content/theory_reference/chord_symbol_holders.h"
#include "content/topics/syllabus.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QSqlDatabase;
class TIntTextList;
class TTaskResult;
class TTopicManager;

// The session's syllabi in the order they were read, with their levels, countries and
// drill options. GUI thread only.
class TSyllabusList : public QList<TSyllabusPtr>, public TChordSymbolHolders
{
    Q_DECLARE_TR_FUNCTIONS(TSyllabusList)

public:
    // Which syllabi a choice list offers.
    struct Filter
    {
        TKoldarContentType contentType = kctAll;
        bool excludeAdminHidden = true;
        bool excludeDeprecated = true;
        // Listed whatever the other tests say.
        std::optional<QSet<int>> includeNums;
        // Leave out translatable syllabi whose name the current language lacks.
        bool checkTranslation = false;
        // A country the supplied syllabi must be meant for; empty for any.
        QString country;
    };

    using QList<TSyllabusPtr>::QList;

    bool readDB(TTaskResult &result, const QSqlDatabase &database, const QSharedPointer<TTopicManager> &topicManager,
                bool includeAll, TKoldarContentType contentType, int syllabusNum);
    bool reloadDB(TTaskResult &result, const QSqlDatabase &mainDatabase,
                  const QSharedPointer<TTopicManager> &topicManager, bool includeAll);
    bool readOptions(TTaskResult &result, const QSqlDatabase &database, bool includeAll, int syllabusNum);
    bool readAdminHidden(TTaskResult &result, const QSqlDatabase &database);
    // One custom syllabus with its options; null when it is not on file.
    static TSyllabusPtr readSyllabus(TTaskResult &result, const QSqlDatabase &database,
                                     const QSharedPointer<TTopicManager> &topicManager, int syllabusNum);
    // The copy's number (appended to the list), or 0.
    int copySyllabus(TTaskResult &result, const QSqlDatabase &database,
                     const QSharedPointer<TTopicManager> &topicManager, int sourceNum);
    // The condition on s.SYLLABUS_NUM that every reader adds, framed by blanks; empty
    // without a condition.
    static QString filterSql(const QString &prefix, bool includeAll, TKoldarContentType contentType, int syllabusNum);

    void retranslate();
    TSyllabusPtr findSyllabus(int syllabusNum) const;
    // The rhythm names (TDuration::American or British) that texts of the syllabus with that
    // number use: its drill options' choice, or the program's when the list does not hold it.
    int rhythmNaming(int syllabusNum) const;
    TLevelPtr findLevel(int levelNum) const;
    QString copyrightMessage(int syllabusNum) const;
    qsizetype indexOfName(int excludedNum, const QString &name) const;
    QString syllabusUsingTopic(int topicNum) const;
    void rhythmUSMap(QMap<int, bool> &map) const;
    void translatableNums(QList<int> &nums) const;

    // The settings a terminology change rewrites besides the cadences, which change when
    // their old and new terminologies differ.
    enum TerminologyPart { RhythmNames = 0x1, ChordSymbols = 0x2 };
    Q_DECLARE_FLAGS(TerminologyParts, TerminologyPart)

    // Rewrites the drill options and the chord-symbol and cadence levels of every syllabus
    // that follows the school's terminology (ALLOW_TERMINOLOGY_CHANGE) to the settings
    // given: rhythmTerminology 1 for American, 0 for British note names; Roman numerals or
    // figured bass; the cadence terminology from oldCadence to newCadence. Only the parts
    // named are rewritten: a school that changes its chord symbols keeps the rhythm names
    // its syllabi show, whatever rhythm setting its row was given when it was first read.
    // Runs inside the caller's transaction, which rolls back on failure; the listed
    // syllabi's rhythm names change only when every statement succeeded.
    bool changeSyllabiTerminology(TTaskResult &result, const QSqlDatabase &database, int rhythmTerminology,
                                  bool romanNumerals, TCadenceTerminologyNS::TCadenceTerminology oldCadence,
                                  TCadenceTerminologyNS::TCadenceTerminology newCadence,
                                  TerminologyParts parts = TerminologyParts(RhythmNames | ChordSymbols));

    // Choice lists.
    void forEachAllowed(const Filter &filter, const std::function<void(const TSyllabusPtr &)> &function) const;
    TIntTextList getValuesAllowed(const Filter &filter) const;
    TIntTextList getValuesAllowedCountry(const Filter &filter) const;

    // Chord symbols.
    std::function<void()> enableSymbols(const QList<int> &symbolNums) override;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TSyllabusList::TerminologyParts)
