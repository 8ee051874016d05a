#pragma once

#include <QtCore/QString>

// A text as an SQL string literal: in single quotes, every single quote inside doubled.
// Values are bound wherever a statement allows it; this is only for condition texts that
// other statements embed as they are (the course visibility terms of the reports), and
// never for row data.
QString sqlStringLiteral(const QString &text);
