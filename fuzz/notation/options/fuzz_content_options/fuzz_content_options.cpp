// Feeds each input to the reader of the notation content options, the token string that
// library question links and course entries store, as a drill or an editor reads the
// options of a link: for a score of a known part count or for none. What was read is
// written back and read again, as an editor saves the options it opened.
//
// The first byte gives the part count: a digit '0' to '9' that count, any other byte none
// (the reader's own bound). The rest of the input is the token string, as UTF-8.

#include "fuzz_start.h"
#include "notation/options/notation_content_options.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The areas register their types (the creative options' JSON converters among them)
    // while the application object is constructed.
    kdfuzz::start<QCoreApplication>(argc, argv, kdfuzz::TQuiet::Nothing, kdfuzz::TLifetime::ToExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int partCount = data[0] >= '0' && data[0] <= '9' ? data[0] - '0' : -1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    TNotationContentOptions options;
    options.fromString(text, partCount);
    options.editableVoices(TNotationContentOptions::AllowVoice1And2, true);
    options.octavesAssess();

    TNotationContentOptions again;
    again.fromString(options.toString(), partCount);
    return 0;
}
