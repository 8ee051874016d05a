#pragma once

#include <QtCore/QString>

class QLabel;

// Labels that show rich text from the content library or from users. Left to itself a
// label hands any link to the desktop and its text document reads any file an image
// names.

// Opens the label's links only through the link policy (openAllowedLink), never by the
// label's own opening of external links.
void openLabelLinksSafely(QLabel *label);
// The text with every image, background or style sheet reference to something other than
// the program's resources or inline data blanked; plain text is returned as it is.
QString safeLabelText(const QString &text);
