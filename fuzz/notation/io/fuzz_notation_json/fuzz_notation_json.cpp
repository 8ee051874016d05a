// Feeds JSON text to the reader of a score's JSON form, as a record field holding a score
// reaches it: the text parsed by Qt, then the score's converter in the JSON value registry.

#include "fuzz_start.h"
#include "notation/io/notation_score_json.h"
#include "notation/model/notation_score.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The reader logs every refusal. A score lays itself out with the application's fonts,
    // as in the program.
    kdfuzz::start<QApplication>(argc, argv, kdfuzz::TQuiet::Everything);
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
