#pragma once

#include "content/media/content_image_properties.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QSize>
#include <QtCore/QUuid>
#include <QtCore/QWeakPointer>

class QSqlDatabase;
class TContentFile;
class TMediaSource;
class TTaskResult;

// A named part of a content file (a time span, a range of bars, or the whole image) with
// how the music starts there and its meta-information items. One extract of each file,
// the default one, stands for the whole file. The file holds its extracts; an extract
// holds only a weak link back.
class TContentExtract : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TContentExtract)

public:
    // Meta-information item types the editors use.
    enum MetaType {
        mtGenre = 0,
        mtPeriod = 1,
        mtEnsemble = 2,
        mtAlternativeName = 3,
        mtCatalog = 4,
        mtParentWork = 5,
        mtDateComposed = 6,
        mtDatePremiered = 7,
        mtArranger = 8,
        mtPerformer = 9,
        mtAlbum = 10,
        mtTempoTerm = 13,
        mtFeaturedInstrument = 14,
        MetaTypeMax = 15
    };

    TContentExtract() = default;
    TContentExtract(const TContentExtract &other) = default;
    TContentExtract &operator=(const TContentExtract &other) = default;

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    int recordNum() const { return extractNum; }
    QString tableName() const override;
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);

    // The owning file; null once it is gone.
    QSharedPointer<TContentFile> contentFile() const { return file.toStrongRef(); }
    bool isEditable() const { return editable; }
    // The owning file's bytes from the global store; empty, with the reason in result, when
    // they cannot be had (also when the file is gone).
    QByteArray loadBlob(TTaskResult &result) const;
    // The public address of the extract's media; an audio extract's start and end go in.
    QString publicUrl(TTaskResult &result) const;
    // The stored link of the web video the extract belongs to ("youtube:abc"); empty when
    // the owning file is gone or is not a web video.
    QString videoLinkText() const;
    static int nameMaxLength(const QSqlDatabase &database);
    static int descMaxLength(const QSqlDatabase &database);
    static int tagsMaxLength(const QSqlDatabase &database);

    // Meta information: the items by type, kept as XML text.
    bool readMetaInfo(TTaskResult &result, const QString &text);
    void writeMetaInfo();
    QString metaInfo(int type) const;
    int metaInfoInt(int type, int defaultValue) const;
    void setMetaInfo(int type, const QString &text);
    void setMetaInfoInt(int type, int value);

    // Range texts and bar counts.
    static QString timeText(int milliseconds);
    static QString rangeText(int mediaType, int wholeLength, bool isDefault, int startPos, int endPos, int startBeat,
                             int endAfterBeat);
    QString rangeText(int mediaType) const;
    int barCount() const;

    // Descriptive texts.
    QString check() const;
    QSize imageSize() const;
    QString imageSizeText() const;
    QString keyText() const;
    QString lengthText() const;
    QString summaryText() const;
    // Takes the facts of the opened source of a newly imported file.
    void updateFromMediaSource(TMediaSource &source);

    QMap<int, TTranslatedField<10>> metaItems;
    QString metaInfoText;
    bool metaChanged = false;
    QWeakPointer<TContentFile> file;
    int extractNum = 0;
    int fileNum = 0;
    int startPos = 0;
    int endPos = 0;
    bool isDefault = false;
    int startBeat = 0;
    int endAfterBeat = 0;
    TTranslatedField<9> name;
    TTranslatedField<8> description;
    TTranslatedField<11> tags;
    int startTonality = 1;
    int startKeySig = 0;
    int startTonicNote = 2;
    int startTempo = 90;
    int startTimeSig = 8; // the time-signature code, not the stored number
    int numParts = 0;
    bool editable = true;
    bool translate = false;
    TContentImageProperties imageProperties;
    // Bound with the record, which gives a custom extract its UUID.
    mutable QUuid uuid;
    bool hidden = false;
    bool deprecated = false;

private:
    int wholeLength() const;
    QString keyPart(bool blankForModes) const;
};

using TContentExtractPtr = QSharedPointer<TContentExtract>;
