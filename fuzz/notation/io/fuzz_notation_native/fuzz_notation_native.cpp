// Feeds the bytes of a native notation file to the score's own loader, the one the notation
// editors call for a file they open (plain XML, "KDML" and its compressed XML, or what the
// loader hands on to the MusicXML readers).

#include "fuzz_start.h"
#include "notation/model/notation_score.h"

#include <QtCore/QByteArray>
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
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TNotationScore score;
    score.LoadData(bytes);
    return 0;
}
