#pragma once

#include <QtCore/QString>

// What a notation file holds, as the suffix of its name tells it (in any case). The editors
// read and write a file by its kind.
enum class TNotationFileKind {
    Native,             // .kolml
    Xml,                // .xml: the readable native form, or plain MusicXML
    CompressedMusicXml, // .mxl
    Midi,               // .mid, .kar
    Other,              // any other name
};

TNotationFileKind notationFileKind(const QString &name);
