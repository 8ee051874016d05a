/*
 * Loads the chord library into shared objects and answers lookups on them. readDB goes from
 * parents to children: extension names, contexts and chords first, then voicings, symbols and
 * context links, which are attached to the chord they belong to. The links need both the contexts
 * and the chords to be in memory already. Once everything is read, each chord gets its saved copy
 * of the contexts and the built-in texts are translated.
 */
#include "content/theory_reference/chord_data.h"

#include "content/theory_reference/chord_symbol_options.h"
#include "core/int_text_list.h"
#include "core/record_numbers.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

// The local static is created on the first call and holds a reference until the process ends, so
// releasing a caller's pointer never deletes the data.
QSharedPointer<TChordData> TChordData::instance()
{
    static const QSharedPointer<TChordData> data(new TChordData);
    return data;
}

// The old content is dropped before the first query, and a failing query returns at once, so after
// false the lists may be empty or partly filled. Chords that others still hold from an earlier
// read live on but are no longer the ones in the list.
bool TChordData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    chords.clear();
    contexts.clear();
    mJazzExtensionNames.clear();
    TSqlQuery query(database);

    if (!query.exec(result, QStringLiteral("select * from C_CHORD_JAZZ_EXTENSION order by EXTENSION_NUM")))
        return false;
    {
        // Column positions are looked up by name once per result, not once per row, which also
        // keeps "select *" independent of the column order.
        const QSqlRecord columns = query.record();
        const int number = columns.indexOf(QStringLiteral("EXTENSION_NUM"));
        const int text = columns.indexOf(QStringLiteral("DESCRIPTION"));
        while (query.next())
            mJazzExtensionNames.insert(query.valueIntAt(number), query.valueStringAt(text));
    }

    // This order becomes the order of the contexts list: by degree, then accidental.
    if (!query.exec(result, QStringLiteral("select * FROM c_chord_context cc ORDER BY cc.scadeg, cc.accidental")))
        return false;
    {
        const QSqlRecord columns = query.record();
        const int number = columns.indexOf(QStringLiteral("CHORD_CONTEXT_NUM"));
        const int degree = columns.indexOf(QStringLiteral("SCADEG"));
        const int accidental = columns.indexOf(QStringLiteral("ACCIDENTAL"));
        const int tonality = columns.indexOf(QStringLiteral("TONALITY"));
        while (query.next()) {
            auto context = QSharedPointer<TChordContext>::create();
            context->contextNum = query.valueIntAt(number);
            context->degree = TScaDeg(query.valueIntAt(degree), query.valueIntAt(accidental));
            context->tonality = query.valueIntAt(tonality);
            contexts.append(context);
        }
    }

    // Needed only during the read, to find the chord of a child row by its number.
    QHash<int, QSharedPointer<TChord>> byNumber;
    // The left join keeps chords that have no user row; the columns of c_chord_user are then null.
    // Both tables have CHORD_NUM, and indexOf takes the first match, which is the one from
    // c_chord.
    if (!query.exec(result, QStringLiteral("select * from c_chord c left join c_chord_user cu on c.chord_num = "
                                           "cu.chord_num order by c.chord_num")))
        return false;
    {
        const QSqlRecord columns = query.record();
        auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
        const int number = index("CHORD_NUM");
        const int name = index("CHORD_NAME");
        const int classical = index("CHORD_NAME_CLASSICAL");
        const int jazz = index("CHORD_NAME_JAZZ");
        const int notes = index("NOTES_MP");
        const int jazzTonality = index("JAZZ_TONALITY");
        const int jazzExtension = index("JAZZ_EXTENSION");
        const int jazzUiGroup = index("JAZZ_UI_GROUP");
        const int alterGroup = index("JAZZ_TONALITY_ALTER_GROUP");
        const int description = index("CHORD_DESC");
        const int editable = index("EDITABLE");
        const int chorec = index("CHOREC");
        const int defaultMajor = index("DEFAULT_CONTEXT_MAJOR");
        const int defaultMinor = index("DEFAULT_CONTEXT_MINOR");
        const int musicXmlKind = index("MUSICXML_CHORD_KIND");
        const int uuid = index("UUID");
        while (query.next()) {
            auto chord = QSharedPointer<TChord>::create();
            chord->chordNum = query.valueIntAt(number);
            // Only the texts of built-in chords are translated; those of other chords are shown as
            // stored.
            const bool translate = isBuiltInNum(chord->chordNum);
            chord->name.setSourceUtf8(query.valueByteArrayAt(name), translate);
            chord->description.setSourceUtf8(query.valueByteArrayAt(description), translate);
            chord->classicalName = query.valueStringAt(classical);
            chord->jazzName = query.valueStringAt(jazz);
            chord->notes = query.valueStringAt(notes);
            chord->editable = query.valueBoolAt(editable);
            chord->chordRecognition = query.valueBoolAt(chorec);
            chord->jazzTonality = query.valueIntAt(jazzTonality);
            chord->jazzExtension = query.valueIntAt(jazzExtension);
            chord->jazzUiGroup = query.valueIntAt(jazzUiGroup);
            // indexOf gives -1 when the table has no such column, and the value then stays 0.
            // MUSICXML_CHORD_KIND below is treated the same way and stays empty.
            chord->jazzTonalityAlterGroup = alterGroup >= 0 ? query.valueIntAt(alterGroup) : 0;
            chord->defaultContextMajor = query.valueIntAt(defaultMajor);
            chord->defaultContextMinor = query.valueIntAt(defaultMinor);
            if (musicXmlKind >= 0)
                chord->musicXmlChordKind = query.valueStringAt(musicXmlKind);
            chord->uuid = TReferenceColumns::readUuid(query, uuid);
            chords.append(chord);
            // The hash and the list share one object, so child rows added through the hash show up
            // in the list.
            byNumber.insert(chord->chordNum, chord);
        }
    }

    // Child rows come ordered by chord, so the chord of the previous row is tried first.
    QSharedPointer<TChord> owner;
    // For a chord with four voicings the hash is asked once and the next three rows reuse the
    // owner. An unknown number gives a null pointer, which the callers have to test.
    auto ownerOf = [&owner, &byNumber](int chordNum) {
        if (!owner || owner->chordNum != chordNum)
            owner = byNumber.value(chordNum);
        return owner;
    };

    if (!query.exec(result, QStringLiteral("select * from c_chord_voicing order by chord_num, voicing_num")))
        return false;
    {
        const QSqlRecord columns = query.record();
        auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
        const int chordNum = index("CHORD_NUM");
        const int number = index("VOICING_NUM");
        const int name = index("VOICING_NAME");
        const int treble = index("NOTES_MP_T");
        const int bass = index("NOTES_MP_B");
        const int editable = index("EDITABLE");
        const int enabled = index("ENABLED");
        const int uuid = index("UUID");
        while (query.next()) {
            const QSharedPointer<TChord> chord = ownerOf(query.valueIntAt(chordNum));
            // A voicing whose chord was not loaded is skipped without failing the read.
            if (!chord)
                continue;
            auto voicing = QSharedPointer<TChordVoicing>::create();
            voicing->voicingNum = query.valueIntAt(number);
            voicing->name = query.valueStringAt(name);
            voicing->trebleNotes = query.valueStringAt(treble);
            voicing->bassNotes = query.valueStringAt(bass);
            voicing->editable = query.valueBoolAt(editable);
            voicing->enabled = query.valueBoolAt(enabled);
            voicing->uuid = TReferenceColumns::readUuid(query, uuid);
            chord->voicings.append(voicing);
        }
    }

    // The next result starts again from the lowest chord number, so the remembered chord is of no
    // use to it.
    owner.reset();
    if (!query.exec(result, QStringLiteral("select * from c_chord_symbol order by chord_num, symbol_num")))
        return false;
    {
        const QSqlRecord columns = query.record();
        const int chordNum = columns.indexOf(QStringLiteral("CHORD_NUM"));
        const int number = columns.indexOf(QStringLiteral("SYMBOL_NUM"));
        const int text = columns.indexOf(QStringLiteral("SYMBOL"));
        const int uuid = columns.indexOf(QStringLiteral("UUID"));
        while (query.next()) {
            const QSharedPointer<TChord> chord = ownerOf(query.valueIntAt(chordNum));
            if (!chord)
                continue;
            auto symbol = QSharedPointer<TChordSymbol>::create();
            // Taken from the owner, which ownerOf has already matched to the row's number.
            symbol->chordNum = chord->chordNum;
            symbol->symbolNum = query.valueIntAt(number);
            symbol->symbol = query.valueStringAt(text);
            symbol->uuid = TReferenceColumns::readUuid(query, uuid);
            chord->symbols.append(symbol);
        }
    }

    owner.reset();
    // The columns are named here and read by position below, so a change to their order must be
    // made in both places. The join leaves out links whose context does not exist.
    if (!query.exec(result,
                    QStringLiteral("select ccl.CHORD_NUM, CCL.CHORD_CONTEXT_NUM, CCL.NON_STANDARD, cc.SCADEG, cc.TONALITY "
                                   "from C_CHORD_CONTEXT_L ccl, C_CHORD_CONTEXT cc where ccl.CHORD_CONTEXT_NUM = "
                                   "cc.CHORD_CONTEXT_NUM order by ccl.CHORD_NUM, ccl.NON_STANDARD, cc.SCADEG, "
                                   "cc.TONALITY")))
        return false;
    while (query.next()) {
        const QSharedPointer<TChord> chord = ownerOf(query.valueIntAt(0));
        // The entry points to the object in the contexts list, so chords with the same context
        // share it.
        const QSharedPointer<TChordContext> context = findContext(query.valueIntAt(1));
        if (chord && context)
            chord->contexts.append(TChordContextEntry{context, query.valueBoolAt(2)});
    }

    // Has to follow the link loop, or the saved lists would be empty. The two lists are separate
    // values, so a later setContexts changes only the current one, though their entries point to
    // the same contexts.
    for (const auto &chord : std::as_const(chords))
        chord->savedContexts = chord->contexts;
    retranslate();
    return true;
}

// Chords that are not built in are skipped because their texts were loaded as untranslated. It can
// be called again without another read of the database.
void TChordData::retranslate()
{
    for (const auto &chord : std::as_const(chords)) {
        if (!isBuiltInNum(chord->chordNum))
            continue;
        chord->name.retranslate();
        chord->description.retranslate();
    }
}

// The result follows the order of the numbers and repeats a number given twice. Unknown numbers
// are left out, so it can be shorter than the input: 3, 99, 5 without a context 99 gives two
// entries.
void TChordData::contextsByNumbers(const QList<int> &numbers, QList<QSharedPointer<TChordContext>> &list) const
{
    list.clear();
    for (const int number : numbers) {
        if (const auto context = findContext(number))
            list.append(context);
    }
}

// A plain walk through the list; a number that is not there gives a null pointer.
QSharedPointer<TChordContext> TChordData::findContext(int contextNum) const
{
    for (const auto &context : contexts) {
        if (context->contextNum == contextNum)
            return context;
    }
    return {};
}

// An unknown number gives an empty text.
QString TChordData::jazzExtensionName(int extensionNum) const
{
    return mJazzExtensionNames.value(extensionNum);
}

// Draws anew on each call. A chord without an enabled symbol has no entry, so a lookup by chord
// number has to allow for a missing key.
QMap<int, QString> TChordData::randomSymbolTexts(const TChordSymbolOptions &options) const
{
    QMap<int, QString> texts;
    for (const auto &chord : chords) {
        const QString text = chord->randomSymbolText(options);
        if (!text.isEmpty())
            texts.insert(chord->chordNum, text);
    }
    return texts;
}

TIntTextList TChordData::symbolChordValues() const
{
    TIntTextList values;
    for (const auto &chord : chords) {
        // A chord flagged as deleted can still be in the list, so it is filtered out here along
        // with chords that have no symbols.
        if (!chord->deletedFlag() && chord->hasSymbols())
            values.add(chord->chordNum, chord->name.text());
    }
    return values;
}
