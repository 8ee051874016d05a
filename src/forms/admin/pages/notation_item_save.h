#pragma once

#include "content/files/content_file.h"

class QByteArray;
class QWidget;
class TAppSession;
class TTaskResult;

// Stores notation bytes as a library item: an unnamed file becomes "notation editor.kolml",
// its content type notation, its URL its file name and its size the bytes' kilobytes,
// rounded up. Unless keepExtractMetadata, the default extract takes its length, key, tempo
// and time signature from the score (a copy keeps those of the item it copies); an unnamed
// default extract takes the file name. The bytes go to
// the session's content-file store first, under a UUID of their own, and only then is the
// record written, in one transaction, with that UUID; a new item is shown in the item
// details editor before that write. A failure leaves the record in the database and the
// file's fields in memory as they were; bytes stored before a failed write belong to no
// record, so the library never shows them. No bytes are refused before anything is stored.
// False with the reason in result.
bool saveNotationItem(TTaskResult &result, TAppSession *session, QWidget *parent, const QByteArray &bytes,
                      const TContentFilePtr &file, bool keepExtractMetadata);
