// Feeds each input to the score's plain MusicXML import, as the notation editor opens a
// MusicXML file: the bytes of a partwise document, read without transposition.

#include "../music_xml_reference_data.h"

#include "content/music/key.h"
#include "notation/model/notation_score.h"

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
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TNotationScore score;
    // The editor's load: no target key, so the music stays in its own key.
    score.MusicXmlLoadData(bytes, TKey(TTonalityNS::tonNone, 0, true));
    return 0;
}
