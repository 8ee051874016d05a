#pragma once

#include "core/int_text_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class QSqlDatabase;
class TTaskResult;

// A General MIDI percussion sound of G_MIDIDRUM, with the recorded sample (Ogg Vorbis) the
// tapping drills play for it when the program carries one.
class TMidiDrum
{
public:
    // The resource path of a drum's sample.
    static QString samplePath(int number);

    int number = 0;
    TTranslatedField<65> name;
    QByteArray sound;
};

// The percussion sounds in the order the database gives them; one list for the process,
// read after every sign-in on the GUI thread.
class TMidiDrumList : public QList<QSharedPointer<TMidiDrum>>
{
public:
    static TMidiDrumList &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    // (number, name) sorted by name with the thread's collator; only the drums with a
    // sample when asked.
    TIntTextList values(bool withSoundOnly) const;
};
