#include "widget/lesson/objects/html_play_blob.h"

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "core/compressed_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "sound/midi/smf.h"

#include <QtCore/QDebug>
#include <QtCore/QSet>
#include <QtCore/QUuid>

namespace {

const QString MainConnectionName = QStringLiteral("koldar5");

// The main connection, opened if it is not; invalid while there is none.
QSqlDatabase mainDatabase()
{
    return QSqlDatabase::contains(MainConnectionName) ? QSqlDatabase::database(MainConnectionName, true)
                                                      : QSqlDatabase();
}

// Where a table kind keeps its files. The cadence examples are MusicXML scores, which the
// bar plays as it plays a MIDI file.
struct TBlobTable
{
    const char *kind;
    const char *statement;
    const char *suffix; // appended to the name before it is compared
};

const TBlobTable BlobTables[] = {
    {"cadence", "SELECT XML_BLOB FROM C_CADENCE_MIDI_FILES WHERE UPPER(FILENAME) = UPPER(:NAME)", ""},
    {"drumming", "SELECT MIDIFILE_BLOB FROM C_DRUMMING WHERE UPPER(MIDIFILE) = UPPER(:NAME)", ""},
    {"form", "SELECT MIDI_BLOB FROM C_SONG_FORM_MIDI WHERE UPPER(MIDI_NAME) = UPPER(:NAME)", ".mid"},
    {"jazchopro", "SELECT MIDIFILE_BLOB FROM C_JAZCHOPRO_MIDI WHERE UPPER(MIDIFILE_NAME) = UPPER(:NAME)", ""},
    {"modulation",
     "SELECT MIDIFILE_BLOB FROM C_MODULATION_MIDI WHERE MODULATION_ID = :MODULATION_ID AND FILE_ID = :FILE_ID", ""},
    {"rhythmstyle", "SELECT MIDIFILE_BLOB FROM C_RHYTHMSTYLE WHERE UPPER(MIDIFILE_NAME) = UPPER(:NAME)", ""},
};

const TBlobTable *blobTable(const QString &kind)
{
    for (const TBlobTable &table : BlobTables) {
        if (kind == QLatin1String(table.kind))
            return &table;
    }
    return nullptr;
}

} // namespace

HtmlPlayBlob::HtmlPlayBlob(QWidget *parent)
    : TPlayControls(parent)
    , mDatabase(mainDatabase())
{
    setToolTip(tr("Click to play"));
    connect(this, &TPlayControls::aboutToPlay, this, &HtmlPlayBlob::aboutToPlaySlot);
}

HtmlPlayBlob::~HtmlPlayBlob() = default;

void HtmlPlayBlob::aboutToPlaySlot()
{
    qDebug() << "playBlob" << mBlobType << mBlobName;
    if (mBlobType == QLatin1String("library")) {
        playLibraryExtract();
        return;
    }
    std::optional<QByteArray> bytes = readTableBlob();
    if (bytes && mBlobType == QLatin1String("jazchopro"))
        bytes = adaptJazzProgression(*bytes);
    if (bytes)
        setMidiData(*bytes);
}

std::optional<QByteArray> HtmlPlayBlob::readTableBlob()
{
    const TBlobTable *table = blobTable(mBlobType);
    if (!table) {
        qWarning() << "playBlob: Unknown mBlobType" << mBlobType;
        return std::nullopt;
    }
    TTaskResult result;
    TSqlQuery query(mDatabase);
    bool found = false;
    if (query.prepare(result, QString::fromLatin1(table->statement))) {
        if (mBlobType == QLatin1String("modulation")) {
            // Characters 5 to 7 hold the modulation and character 4 the file; the first
            // three are a prefix. A part that holds no number matches no row.
            bool modulationOk = false;
            bool fileOk = false;
            const int modulation = mBlobName.mid(4, 3).toInt(&modulationOk);
            const int file = mBlobName.mid(3, 1).toInt(&fileOk);
            query.bindInt(QStringLiteral(":MODULATION_ID"), modulationOk ? modulation : -1);
            query.bindInt(QStringLiteral(":FILE_ID"), fileOk ? file : -1);
        } else {
            query.bindString(QStringLiteral(":NAME"), mBlobName + QLatin1String(table->suffix));
        }
        if (query.exec(result)) {
            found = query.next();
            if (!found)
                query.fetchEnded(result);
        }
    }
    if (!result.isOk()) {
        qWarning().noquote() << "playBlob: Execute query failed\n" + result.fullMessage();
        return std::nullopt;
    }
    if (!found) {
        qWarning() << "playBlob: Empty query, mBlobType" << mBlobType << "mBlobName" << mBlobName;
        return std::nullopt;
    }
    return uncompressIfCompressed(query.valueByteArrayAt(0));
}

std::optional<QByteArray> HtmlPlayBlob::adaptJazzProgression(const QByteArray &bytes)
{
    TSMF smf(false);
    const QString error = smf.loadFromBlob(bytes, -1);
    if (!error.isEmpty()) {
        qWarning() << "playBlob: Invalid blob, mBlobType" << mBlobType << "mBlobName" << mBlobName << error;
        return std::nullopt;
    }
    // The walking bass with the drums of its style, the bass a little quieter.
    smf.adjustJazChoPro(false, true, true, true);
    // The adapted file replaces the stored one whole: written over the old bytes in place,
    // a shorter file would keep the old file's tail.
    return smf.toBytes();
}

void HtmlPlayBlob::playLibraryExtract()
{
    bool ok = false;
    const int number = mBlobName.toInt(&ok, 10);
    if (!ok) {
        qWarning() << "playBlob: Invalid library extract number" << mBlobName;
        return;
    }
    const QSharedPointer<TContentFileData> content = TContentFileData::instance();
    TTaskResult result;
    QSet<QUuid> neededBlobs;
    int neededKb = 0;
    if (!content->loadMissingExtracts(result, mDatabase, QSet<int>{number}, neededBlobs, neededKb))
        qWarning() << "playBlob: prepareContent failed for extract" << mBlobName;

    const TContentExtractPtr extract = content->findExtract(number);
    const TContentFilePtr file = extract ? extract->contentFile() : TContentFilePtr();
    if (file && file->isTimed())
        setExtract(extract);
    else
        qWarning() << "playBlob: Library extract number not on file, or not playable" << mBlobName;
}
