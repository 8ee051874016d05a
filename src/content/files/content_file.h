#pragma once

#include "content/files/content_extract.h"
#include "content/files/content_media_type.h"
#include "core/int_text_list.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <memory>

class QSqlDatabase;
class TTaskResult;

// One media item of the content library: a recording, an image, a score, a MIDI file or a
// link to a web video. The record is a row of C_CONTENT_FILE; the bytes live in the global
// content-file store under the file's UUID. The file owns its extracts.
class TContentFile : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TContentFile)

public:
    TContentFile() = default;
    // The copy owns copies of the extracts; they keep their numbers and their link to the
    // original file until the caller re-links them.
    TContentFile(const TContentFile &other);
    TContentFile &operator=(const TContentFile &) = delete;

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    bool modified() const override;
    int recordNum() const { return fileNum; }
    QString tableName() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    // A new file with one default extract, both marked inserted; null when a number cannot
    // be had (the reason is in result).
    static QSharedPointer<TContentFile> createNew(TTaskResult &result, const QSqlDatabase &database);

    QString title() const { return titleText.text(); }
    void setTitle(const QString &text);
    TContentExtractPtr defaultExtract() const;
    bool checkDefaultExtract(TTaskResult &result) const;
    QString mediaTypeName() const { return mediaTypeName(mediaType); }
    bool isTimed() const;
    bool isVideo() const { return mediaType == cmtVideo; }
    int durationMs() const;
    QString uuidText() const { return uuid.toString(QUuid::WithoutBraces); }
    QString composerName(bool lastNameFirst) const;
    QByteArray loadBlob(TTaskResult &result) const;
    QString publicUrl(TTaskResult &result, int start, int end) const;
    QString extractCaption(const TContentExtractPtr &extract) const;
    static int copyrightMaxLength(const QSqlDatabase &database);
    static int fileNameMaxLength(const QSqlDatabase &database);

    // Media types.
    static QString mediaTypeName(int mediaType);
    // Audio, image, notation and video (MIDI is never offered), led by unknown when asked.
    static TIntTextList mediaTypeList(bool withUnknown);

    // Texts and file dialogs.
    QString lengthText() const;
    static QString lengthUnitText(bool singular);
    static QStringList fileDialogFilters();
    // The media type of a file-name extension (without the dot, any case); 0 when the
    // library does not take it.
    static int supportedExtensions(const QString &extension);

    TTranslatedField<9> titleText;
    int fileNum = 0;
    QString fileName;
    int mediaType = cmtUnknown;
    QString url;
    int composerNum = 0;
    TTranslatedField<12> copyright;
    QUuid uuid;
    bool editable = true;
    bool translate = false;
    int sizeKb = 0;
    bool hidden = false;
    bool deprecated = false;
    QList<TContentExtractPtr> extracts;
    // The registry's lock while the registry holds the file: changes of the extract list
    // take it for writing.
    QReadWriteLock *extractListLock = nullptr;

private:
    // Lets the undo actions of a rolled-back write tell whether the file still exists.
    std::shared_ptr<char> mLifeToken = std::make_shared<char>();
};

using TContentFilePtr = QSharedPointer<TContentFile>;

// "m:ss" of the milliseconds rounded up to whole seconds.
QString minutesSecondsText(int milliseconds);
