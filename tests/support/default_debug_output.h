#pragma once

#include <QtCore/QLoggingCategory>

// The test runner's logging rules switch debug output off. A test that reads what a piece of
// code writes to the default debug output switches that category back on; the others stay as
// the rules set them.

inline QLoggingCategory::CategoryFilter &previousLoggingFilter()
{
    static QLoggingCategory::CategoryFilter filter = nullptr;
    return filter;
}

// While the filter is installed it is called before installFilter has returned the previous
// one, which then leaves the categories as they were.
inline void defaultDebugOnFilter(QLoggingCategory *category)
{
    if (previousLoggingFilter())
        previousLoggingFilter()(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

inline void switchDefaultDebugOn()
{
    previousLoggingFilter() = QLoggingCategory::installFilter(defaultDebugOnFilter);
}
