#include "notation/widget/notation_widget.h"

#include "widget/progress/long_running_task.h"

#include <QtCore/QFile>

namespace {

// Files up to these sizes load with a wait cursor only; larger ones show the progress
// window. Compressed data holds much more music per byte than plain XML.
constexpr qint64 kCompressedProgressLimit = 102400;
constexpr qint64 kPlainProgressLimit = 512000;

bool fileIsCompressed(QFile &file)
{
    return file.peek(4) == "KDML" || file.peek(2) == "PK";
}

} // namespace

QString TNotation::LoadFile(const QString &path, QString *topName)
{
    QFile file(path);
    bool large = false;
    if (file.open(QIODevice::ReadOnly))
        large = file.size() > (fileIsCompressed(file) ? kCompressedProgressLimit : kPlainProgressLimit);
    file.close();
    // A delay below 0 never shows the window; the cursor is busy either way.
    TLongRunningTask task(this, tr("Loading file"), true, large ? 0 : -1);
    return TNotationScore::LoadFile(path, topName);
}

QString TNotation::MusicXmlMxlLoad(QIODevice *device, const TKey &targetKey)
{
    TLongRunningTask task(this, tr("Loading file"), true, device->size() > kCompressedProgressLimit ? 0 : -1);
    return TNotationScore::MusicXmlMxlLoad(device, targetKey);
}

QString TNotation::MusicXmlLoad(QIODevice *device, const TKey &targetKey)
{
    TLongRunningTask task(this, tr("Loading file"), true, device->size() > kPlainProgressLimit ? 0 : -1);
    return TNotationScore::MusicXmlLoad(device, targetKey);
}
