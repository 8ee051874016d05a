// Feeds each input to the reader of a library question choice's options, as the question
// store reads a choice row: the column's Base64 text of a binary JSON document. The value
// read is then written back as an edit of the choice writes it.
//
// An input that starts with "{" is JSON text, stored first as a choice stores its options
// (the program's own binary JSON writer, then Base64), so that the document's members are
// reached; any other input is the column's text as it is.

#include "content/library/question_choice.h"
#include "fuzz_start.h"
#include "json_text_input.h"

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
    QByteArray stored(reinterpret_cast<const char *>(data), qsizetype(size));
    if (stored.startsWith('{')) {
        if (!kdfuzz::storeAsBinaryJson(stored))
            return 0;
        stored = stored.toBase64();
    }

    TQuestionChoice choice;
    choice.readOptions(stored);
    choice.setSpacingBelow(choice.spacingBelow() + 1.0);
    return 0;
}
