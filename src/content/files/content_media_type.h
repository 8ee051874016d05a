#pragma once

#include "core/int_text_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

// What a content file holds. The values are stored in C_CONTENT_FILE.CONTENT_TYPE.
enum TContentMediaType : int {
    cmtUnknown = 0,
    cmtAudio = 1,
    cmtImage = 2,
    cmtNotation = 3,
    cmtMidi = 4,
    cmtVideo = 5 // a link to a web video: the file's URL, no bytes
};

// The display names of the media types, translated again after a language change.
class TContentMediaTypeNames
{
    Q_DECLARE_TR_FUNCTIONS(TContentFileData)

public:
    // Empty for a value that is no media type.
    static QString name(int mediaType);
    static void retranslate();
};
