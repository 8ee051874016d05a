/*
 * Fills a fixed set of rhythm styles with the MIDI files and audio identifiers stored for them.
 * Names come from a table in the code and items from the database, joined by STYLE_TYPE as the
 * array index. Items are gathered separately and moved into the styles only when the read has
 * ended without an error.
 */
#include "content/rhythm/rhythm_style_data.h"

#include "core/compressed_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcRhythmStyleData, "kd.content.rhythm.style_data")

namespace {

// The position is the STYLE_TYPE stored in the database, so 2 is Waltz; reordering the names would
// relabel existing items. The macro only marks the texts for translation and leaves them in
// English.
const char *const styleNames[TRhythmStyleData::styleCount] = {
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Rock (ballad 12/8)"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Rock (even 8ths)"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Waltz"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Disco / Dance"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Reggae"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Rock (shuffle)"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Early Jazz"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Rap / Hiphop"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Swing"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Bossa Nova"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Cha-Cha"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Tango"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Jazz Waltz"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Samba"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Rhumba"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Carribbean"),
    QT_TRANSLATE_NOOP("TRhythmStyleData", "Mambo"),
};

} // namespace

TRhythmStyleData &TRhythmStyleData::instance()
{
    static TRhythmStyleData data;
    return data;
}

// Counts the items over all styles, so it is 0 when no items have been loaded, although the styles
// have names.
int TRhythmStyleData::itemCount() const
{
    int count = 0;
    for (const TRhythmStyleList &style : styles)
        count += int(style.items.size());
    return count;
}

bool TRhythmStyleData::loadRhythmStyleData(TTaskResult &result, const QSqlDatabase &database)
{
    // Done before the query, so the names are set and old items are gone even if the read fails.
    for (int number = 0; number < styleCount; ++number) {
        styles[number].items.clear();
        styles[number].name.setSource(QString::fromLatin1(styleNames[number]), true);
    }

    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM c_rhythmstyle")))
        return false;
    std::array<std::vector<std::unique_ptr<TRhythmStyleItem>>, styleCount> read;
    while (query.next()) {
        auto item = std::make_unique<TRhythmStyleItem>();
        item->STYLE_TYPE = query.valueInt(QStringLiteral("STYLE_TYPE"));
        item->MIDIFILE_NAME = query.valueString(QStringLiteral("MIDIFILE_NAME"));
        item->MIDIFILE_BLOB = uncompressIfCompressed(query.valueByteArray(QStringLiteral("MIDIFILE_BLOB")));
        // Stored as text like every identifier the program writes; anything else is none.
        item->AUDIO_CONTENT_ITEM = QUuid::fromString(query.valueString(QStringLiteral("AUDIO_CONTENT_ITEM")).trimmed());
        // The number indexes the array below, so only 0 to styleCount - 1 may pass. A row outside
        // that range is logged and skipped without failing the load.
        if (item->STYLE_TYPE < 0 || item->STYLE_TYPE >= styleCount) {
            qCWarning(lcRhythmStyleData) << "loadRhythmStyleData: skipped" << item->MIDIFILE_NAME
                                         << "of unknown style" << item->STYLE_TYPE;
            continue;
        }
        read[item->STYLE_TYPE].push_back(std::move(item));
    }
    // next() also returns false on an error, so the end of the loop alone does not prove a full
    // read.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    for (int number = 0; number < styleCount; ++number)
        styles[number].items = std::move(read[number]);
    return true;
}
