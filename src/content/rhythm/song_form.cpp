/*
 * Loads the song forms from the content database into two process-wide lists, one for jazz and one
 * for the rest. Each row is one MIDI example, and readDB groups the rows under their form by
 * number, so callers reach an example through its form. The sort order of the query decides the
 * order of both the forms and their examples.
 */
#include "content/rhythm/song_form.h"

#include "core/compressed_data.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

TSongFormData &TSongFormData::instance()
{
    static TSongFormData data;
    return data;
}

bool TSongFormData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptied before the query runs, so a failed read leaves no forms and a count of 0.
    forms.clear();
    jazzForms.clear();
    rowsRead = 0;
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from C_SONG_FORM_MIDI order by IS_JAZZ, MIDI_NAME")))
        return false;
    const QSqlRecord columns = query.record();
    const int jazz = columns.indexOf(QLatin1String("IS_JAZZ"));
    const int name = columns.indexOf(QLatin1String("MIDI_NAME"));
    const int formNum = columns.indexOf(QLatin1String("FORM_NUM"));
    const int timeSig = columns.indexOf(QLatin1String("TIME_SIG"));
    const int blob = columns.indexOf(QLatin1String("MIDI_BLOB"));
    const int audio = columns.indexOf(QLatin1String("AUDIO_CONTENT_ITEM"));
    while (query.next()) {
        ++rowsRead;
        const bool isJazz = query.valueBoolAt(jazz);
        const qint32 number = query.valueIntAt(formNum);
        TSongFormList &list = isJazz ? jazzForms : forms;
        // The search stays within one list, so a jazz form and another form may share a number and
        // remain separate. Number 3 seen twice among the jazz rows gives one form with two
        // examples.
        const auto found = std::find_if(list.begin(), list.end(), [number](const TSongForm *f) { return f->FORM_NUM == number; });
        TSongForm *form = found == list.end() ? nullptr : *found;
        if (!form) {
            form = new TSongForm;
            form->FORM_NUM = number;
            list.append(form);
        }
        form->IS_JAZZ = isJazz;
        TSongFormMidi midi;
        midi.FORM_NUM = number;
        midi.TIME_SIG = query.valueIntAt(timeSig);
        midi.MIDI_NAME = query.valueStringAt(name);
        midi.MIDI_BLOB = uncompressIfCompressed(query.valueByteArrayAt(blob));
        // Stored as text like every identifier the program writes; anything else is none.
        midi.AUDIO_CONTENT_ITEM = QUuid::fromString(query.valueStringAt(audio).trimmed());
        form->midis.append(midi);
    }
    return true;
}
