/*
 * Defines the list texts once for the program; the included header's extern declarations give
 * these constants external linkage.
 */
#include "core/text/option_line_constants.h"

#include "content/part_writing/model/list_texts.h"

namespace TPartWriting {

const QString LIST_OPEN = QStringLiteral("[");
const QString LIST_CLOSE = QStringLiteral("]");
const QString LIST_SEPARATOR = QStringLiteral(", ");
const QString LIST_ITEM_FORMAT = QStringLiteral("%1");

} // namespace TPartWriting
