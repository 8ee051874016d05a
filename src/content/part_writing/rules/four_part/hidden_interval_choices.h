#pragma once

#include <QtCore/QString>

namespace TPartWriting {

// The choice lists that the hidden fifths and hidden octaves rules share, as option texts
// under the given key: when a hidden interval that includes both outer parts, or two inner
// parts, is allowed.
QString bothOuterPartsChoices(const QString &key);
QString twoInnerPartsChoices(const QString &key);

} // namespace TPartWriting
