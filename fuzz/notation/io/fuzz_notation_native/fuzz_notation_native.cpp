// Feeds the bytes of a native notation file to the score's own loader, the one the notation
// editors call for a file they open (plain XML, "KDML" and its compressed XML, or what the
// loader hands on to the MusicXML readers).

#include "notation/model/notation_score.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>

namespace {

// The loader logs every refusal; thousands of inputs a second would only flood the output.
void messagesDropped(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(messagesDropped);
    // A score lays itself out with the application's fonts, as in the program. The
    // application lives as long as the process: destroyed at exit, it would outlive Qt's own
    // statics.
    static QApplication *application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TNotationScore score;
    score.LoadData(bytes);
    return 0;
}
