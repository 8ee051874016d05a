/*
 * Reads the drum files of C_DRUMMING into one list per style and hands out a random file of a
 * style, along with translated style and part names and the MIDI note of each part. readDB must
 * run before the lookups find anything; until then counts are 0 and randomFile returns null. Style
 * and part numbers index fixed tables, so they are range-checked before use.
 */
#include "content/drumming/drum_styles.h"

#include "core/compressed_data.h"
#include "core/random/random.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlRecord>

Q_LOGGING_CATEGORY(lcDrumStyles, "kd.content.drumming")

namespace {

// The index is the STYLE value of the table, so a new style goes at the end and styleCount grows
// with it.
const char *const styleNames[TDrumFile::styleCount] = {
    QT_TRANSLATE_NOOP("TDrumFile", "Rock"),       QT_TRANSLATE_NOOP("TDrumFile", "Shuffle"),
    QT_TRANSLATE_NOOP("TDrumFile", "Jazz"),       QT_TRANSLATE_NOOP("TDrumFile", "Dance"),
    QT_TRANSLATE_NOOP("TDrumFile", "Waltz"),      QT_TRANSLATE_NOOP("TDrumFile", "Bossa Nova"),
    QT_TRANSLATE_NOOP("TDrumFile", "Cha Cha"),    QT_TRANSLATE_NOOP("TDrumFile", "Mambo"),
    QT_TRANSLATE_NOOP("TDrumFile", "Samba"),      QT_TRANSLATE_NOOP("TDrumFile", "Calypso"),
    QT_TRANSLATE_NOOP("TDrumFile", "16th Note"),  QT_TRANSLATE_NOOP("TDrumFile", "12/8"),
    QT_TRANSLATE_NOOP("TDrumFile", "Hip Hop"),    QT_TRANSLATE_NOOP("TDrumFile", "Merengue"),
};

struct DrumPart
{
    const char *name;
    int note;
};

// Indexed by PART; entry 0 stands for no part, with an empty name and note 0. The notes are
// General MIDI percussion keys, such as 38 for the snare.
const DrumPart parts[TDrumFile::partCount] = {
    {"", 0},
    {QT_TRANSLATE_NOOP("TDrumFile", "Hihat pedal"), 44},
    {QT_TRANSLATE_NOOP("TDrumFile", "Hihat closed"), 42},
    {QT_TRANSLATE_NOOP("TDrumFile", "Snare"), 38},
    {QT_TRANSLATE_NOOP("TDrumFile", "Kick"), 36},
    {QT_TRANSLATE_NOOP("TDrumFile", "Ride"), 59},
    {QT_TRANSLATE_NOOP("TDrumFile", "Crash"), 49},
    {QT_TRANSLATE_NOOP("TDrumFile", "Cowbell"), 56},
    {QT_TRANSLATE_NOOP("TDrumFile", "Tom"), 50},
    {QT_TRANSLATE_NOOP("TDrumFile", "Cross-stick"), 37},
};

bool isStyle(int style)
{
    return style >= 0 && style < TDrumFile::styleCount;
}

bool isPart(int part)
{
    return part >= 0 && part < TDrumFile::partCount;
}

} // namespace

QString TDrumFile::partName() const
{
    return partNameOf(PART);
}

QString TDrumFile::styleName() const
{
    return styleNameOf(STYLE);
}

QString TDrumFile::partNameOf(int part)
{
    // Part 0 is turned away before tr(), since translating an empty string can return the header
    // of the translation file.
    if (!isPart(part) || part == 0)
        return QString();
    return tr(parts[part].name);
}

QString TDrumFile::styleNameOf(int style)
{
    return isStyle(style) ? tr(styleNames[style]) : QString();
}

int TDrumFile::partDrumNote(int part)
{
    return isPart(part) ? parts[part].note : 0;
}

TDrumStyleData &TDrumStyleData::instance()
{
    static TDrumStyleData data;
    return data;
}

bool TDrumStyleData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptying every list first keeps a second read from adding duplicates, and leaves no files
    // when the query fails.
    for (auto &style : styles)
        style.clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_DRUMMING")))
        return false;
    const QSqlRecord columns = query.record();
    const int style = columns.indexOf(QLatin1String("STYLE"));
    const int part = columns.indexOf(QLatin1String("PART"));
    const int name = columns.indexOf(QLatin1String("MIDIFILE"));
    const int blob = columns.indexOf(QLatin1String("MIDIFILE_BLOB"));
    while (query.next()) {
        auto file = QSharedPointer<TDrumFile>::create();
        file->STYLE = query.valueIntAt(style);
        file->PART = query.valueIntAt(part);
        file->MIDIFILE = query.valueStringAt(name);
        // STYLE indexes the array below, so a row outside the range is logged and skipped while
        // the rest still load. PART is not checked here because partNameOf and partDrumNote do it
        // themselves.
        if (!isStyle(file->STYLE)) {
            qCWarning(lcDrumStyles) << "TDrumStyleData: skipped" << file->MIDIFILE << "of unknown style" << file->STYLE;
            continue;
        }
        file->MIDIFILE_BLOB = uncompressIfCompressed(query.valueByteArrayAt(blob));
        styles[file->STYLE].append(file);
    }
    return true;
}

QSharedPointer<TDrumFile> TDrumStyleData::randomFile(int style) const
{
    // An unknown style counts as 0 files, so this one test covers both a bad index and an empty
    // list. The shared pointer keeps the returned file alive even if readDB clears the lists
    // later.
    const int count = styleFileCount(style);
    if (count == 0)
        return {};
    return styles[style].at(qsizetype(TRandom::randomInt64(count)));
}

int TDrumStyleData::styleFileCount(int style) const
{
    return isStyle(style) ? int(styles[style].size()) : 0;
}

int TDrumStyleData::totalFileCount() const
{
    int count = 0;
    for (const auto &style : styles)
        count += int(style.size());
    return count;
}
