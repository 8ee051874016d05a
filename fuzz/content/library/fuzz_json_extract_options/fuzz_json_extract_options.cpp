// Feeds each input to the reader of a library question link's options, as the question
// store reads a link row: JSON text holding the image properties of an image link or the
// video options of a video link, read through the gadget reader. The value read is then
// written back as the store saves the link.
//
// The first byte picks the link: an even byte an image link, an odd one a video link. The
// rest of the input is the column's bytes.

#include "content/library/question_extract.h"
#include "fuzz_start.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The areas register their types while the application object is constructed.
    kdfuzz::start<QCoreApplication>(argc, argv, kdfuzz::TQuiet::Nothing, kdfuzz::TLifetime::ToExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    TQuestionExtract link;
    link.extractUsage = data[0] % 2 == 0 ? TQuestionExtract::DrillImage : TQuestionExtract::DrillVideo;
    link.setOptionsBytes(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    link.optionsBytes();
    return 0;
}
