/*
 * Reads the percussion sounds from the database, attaches to each the sample found under its
 * number, and offers them as a sorted choice list. readDB() has to run before values() has
 * anything to give.
 */
#include "content/reference/midi_drum.h"

#include "core/file/file_helpers.h"
#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"

QString TMidiDrum::samplePath(int number)
{
    // Drum 36, for example, gives ":/wave/midi_drum/36-12.ogg".
    return QStringLiteral(":/wave/midi_drum/%1-%2.ogg").arg(number).arg(QStringLiteral("12"));
}

TMidiDrumList &TMidiDrumList::instance()
{
    static TMidiDrumList list;
    return list;
}

bool TMidiDrumList::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select drum_number, drum_name from G_MIDIDRUM")))
        return false;
    while (query.next()) {
        auto drum = QSharedPointer<TMidiDrum>::create();
        drum->number = query.valueIntAt(0);
        drum->name.setSourceUtf8(query.valueByteArrayAt(1), true);
        // Loaded once here and kept in memory; empty bytes are what values(true) takes as having
        // no sample.
        drum->sound = readFileBytes(TMidiDrum::samplePath(drum->number));
        append(drum);
    }
    retranslate();
    return true;
}

void TMidiDrumList::retranslate()
{
    for (const auto &drum : std::as_const(*this))
        drum->name.retranslate();
}

TIntTextList TMidiDrumList::values(bool withSoundOnly) const
{
    TIntTextList list;
    for (const auto &drum : *this) {
        if (!withSoundOnly || !drum->sound.isEmpty())
            list.add(drum->number, drum->name.text());
    }
    // Sorted on each call, because the order depends on the current translation.
    sortByCollatedText(list, [](const TIntText &entry) { return entry.text; });
    return list;
}
