#pragma once

#include "topics/drill/play_controls.h"

#include <QtSql/QSqlDatabase>

// A small play bar in the text of a lesson page. What it plays is looked up on every
// click: a MIDI file of a reference table found by its name and kind, or a library
// extract by its number.
class HtmlPlayBlob : public TPlayControls
{
    Q_OBJECT
    Q_PROPERTY(QString blobname MEMBER mBlobName)
    Q_PROPERTY(QString blobtype MEMBER mBlobType)

public:
    explicit HtmlPlayBlob(QWidget *parent = nullptr);
    ~HtmlPlayBlob() override;

    QString blobName() const { return mBlobName; }
    QString blobType() const { return mBlobType; }
    void setBlobName(const QString &name) { mBlobName = name; }
    void setBlobType(const QString &type) { mBlobType = type; }

    void playLibraryExtract();

public Q_SLOTS:
    void aboutToPlaySlot();

private:
    QString mBlobName;
    QString mBlobType;
    QSqlDatabase mDatabase;
};
