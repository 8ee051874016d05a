// Feeds each input to the score's compressed MusicXML import (.mxl), as the notation editor
// opens a compressed file: a zip archive on a device the zip layer opens itself, read
// without transposition.

#include "../music_xml_reference_data.h"

#include "content/music/key.h"
#include "notation/model/notation_score.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    musicXmlFuzzerStart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer device;
    device.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    TNotationScore score;
    // Left unopened, as the editor's file is: the zip layer opens it.
    score.MusicXmlMxlLoad(&device, TKey(TTonalityNS::tonNone, 0, true));
    return 0;
}
