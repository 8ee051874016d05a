// Round trips of whatever the MusicXML import accepts, as the library stores an imported
// score and a user exports it: the export is read again by the import, and the native
// document by the native reader. Either refusing what the program wrote, or the second
// export differing from the first, is a finding.

#include "../music_xml_reference_data.h"

#include "content/music/key.h"
#include "notation/model/notation_score.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void refused(const char *road, const QString &error)
{
    std::fprintf(stderr, "The program refused what it wrote (%s): %s\n", road, qPrintable(error));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    musicXmlFuzzerStart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TKey ownKey(TTonalityNS::tonNone, 0, true);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TNotationScore score;
    if (!score.MusicXmlLoadData(bytes, ownKey).isEmpty())
        return 0;

    const QByteArray exported = score.MusicXmlData();
    TNotationScore again;
    const QString againError = again.MusicXmlLoadData(exported, ownKey);
    if (!againError.isEmpty())
        refused("export and import", againError);
    if (again.MusicXmlData() != exported)
        refused("export and import", QStringLiteral("the second export differs from the first"));

    TNotationScore reopened;
    const QString nativeError = reopened.LoadData(score.SaveData(true));
    if (!nativeError.isEmpty())
        refused("native save and open", nativeError);
    return 0;
}
