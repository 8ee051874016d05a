#pragma once

#include "topics/drill/play_controls.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <optional>

// A small play bar in the text of a lesson page. What it plays is looked up on every
// click, just before the bar plays: a MIDI file of a reference table found by its kind
// (blobtype) and name (blobname), or a library extract by its number. A lookup that
// fails only logs its warning, and the bar plays what the last good one gave it.
class HtmlPlayBlob : public TPlayControls
{
    Q_OBJECT
    Q_PROPERTY(QString blobname MEMBER mBlobName)
    Q_PROPERTY(QString blobtype MEMBER mBlobType)

public:
    // Takes its copy of the main database connection here; every lookup runs on it.
    explicit HtmlPlayBlob(QWidget *parent = nullptr);
    ~HtmlPlayBlob() override;

    QString blobName() const { return mBlobName; }
    QString blobType() const { return mBlobType; }
    void setBlobName(const QString &name) { mBlobName = name; }
    void setBlobType(const QString &type) { mBlobType = type; }

    // The "library" kind: the extract whose number the name holds, when its file is timed.
    void playLibraryExtract();

public Q_SLOTS:
    // Sets what the bar plays from the kind and the name; runs inside aboutToPlay.
    void aboutToPlaySlot();

    // The stored file of a table kind for the current name, uncompressed; nullopt after a
    // warning. The cadence examples are stored as MusicXML scores, the other kinds as MIDI.
    std::optional<QByteArray> readTableBlob();

private:
    // The jazz progression with its backing adapted for playing; nullopt after a warning.
    std::optional<QByteArray> adaptJazzProgression(const QByteArray &bytes);

    QString mBlobName;
    QString mBlobType;
    QSqlDatabase mDatabase;
};
