#include "notation/model/notation_score.h"

#include "notation/music_xml/music_xml_writer.h"

#include <QtCore/QBuffer>
#include <QtCore/QSaveFile>

namespace {

// Displayed accidentals, dots, beams and ties come from the layout; a score that was
// never laid out gets one first.
void layoutEnsure(TNotationScore &score)
{
    if (score.SystemCount() == 0 && score.BarCount() > 0 && score.PartCount() > 0)
        score.Relayout();
}

} // namespace

QByteArray TNotationScore::MusicXmlData()
{
    layoutEnsure(*this);
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly))
        return QByteArray();
    TMusicXmlWriter writer(&buffer);
    writer.ScoreWrite(this);
    return buffer.data();
}

bool TNotationScore::MusicXmlSave(const QString &path)
{
    layoutEnsure(*this);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    TMusicXmlWriter writer(&file);
    writer.ScoreWrite(this);
    return file.commit();
}
