#pragma once

#include <QtCore/QString>

// Supplied content (from the program's database and its updates) is numbered below
// 1000000; records a school makes are numbered from 1000000 up.

bool isBuiltInNum(int number);

// SQL fragments with a leading blank, to follow "where" or "and". The column name must
// be a name from the code, never outside input.
QString builtInNumCondition(const QString &column);
QString customNumCondition(const QString &column);
