#include "notation/voice/notation_voice.h"

#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"

QString TNotationVoice::Read(INotationReader &reader, TNotationScore *score)
{
    QString name;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1String("event"))
            return QStringLiteral("Unexpected voice element name %1").arg(name);
        auto *event = new TNotationEvent;
        Append(event);
        const QString error = event->Read(reader, score);
        if (!error.isEmpty())
            return error;
    }
    GapsCompute();
    return QString();
}

void TNotationVoice::Write(INotationWriter &writer, bool withBeams, bool tupletPositionAlways) const
{
    writer.ElementStart(QStringLiteral("voice"));
    for (int i = 0; i < Count(); ++i) {
        writer.eventIndex = i;
        Event(i)->Write(writer, withBeams, tupletPositionAlways, true);
    }
    writer.ElementEnd();
}
