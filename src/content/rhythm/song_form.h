#pragma once

#include "database/records/owned_pointer_list.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

class QSqlDatabase;
class TTaskResult;

// One MIDI example of a song form, a row of C_SONG_FORM_MIDI.
struct TSongFormMidi
{
    qint32 FORM_NUM = 0;
    qint32 TIME_SIG = 0;
    QString MIDI_NAME;
    // Held uncompressed, however it is stored.
    QByteArray MIDI_BLOB;
    QUuid AUDIO_CONTENT_ITEM;
};

// A song form with its examples in name order.
class TSongForm
{
public:
    QList<TSongFormMidi> midis;
    qint32 FORM_NUM = 0;
    bool IS_JAZZ = false;
};

using TSongFormList = TOwnedPointerList<TSongForm>;

// The song forms of other music and of jazz, each in the order of its first example by
// name; one set for the process, read after every sign-in on the GUI thread.
class TSongFormData
{
public:
    static TSongFormData &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);

    TSongFormList forms{true};
    TSongFormList jazzForms{true};
    // Examples read by the last readDB.
    qint32 rowsRead = 0;
};
