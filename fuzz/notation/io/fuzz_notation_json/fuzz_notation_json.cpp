// Feeds JSON text to the reader of a score's JSON form, as a record field holding a score
// reaches it: the text parsed by Qt, then the score's converter in the JSON value registry.

#include "notation/io/notation_score_json.h"
#include "notation/model/notation_score.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>

namespace {

// The reader logs every refusal; thousands of inputs a second would only flood the output.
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
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    scoreFromJson(document.object());
    return 0;
}
