/*
 * Checks a drum style level and moves it to and from its database row, where each style has its
 * own numbered boolean column. bindValues and readValues must agree on these names.
 */
#include "topics/z_drusty/z_drusty_level.h"

#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

const QString StyleColumn = QStringLiteral("STYLE_%1");
const QString AccuracyColumn = QStringLiteral("ACCURACY");

} // namespace

TZDruStyLevel::TZDruStyLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZDruStyLevel::~TZDruStyLevel() = default;

QString TZDruStyLevel::check() const
{
    if (std::none_of(styles.begin(), styles.end(), [](bool on) { return on; }))
        return tr("You must select at least one style!");
    return {};
}

void TZDruStyLevel::bindValues(TSqlQuery &query) const
{
    // The array index is the column number: styles[3] goes to STYLE_3.
    for (int i = 0; i < TDrumFile::styleCount; ++i)
        query.bindBool(StyleColumn.arg(i), styles[i]);
    // One column beyond the last style also needs a value.
    query.bindBool(StyleColumn.arg(TDrumFile::styleCount), false);
    query.bindInt(AccuracyColumn, accuracy);
}

void TZDruStyLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < TDrumFile::styleCount; ++i)
        styles[i] = query.valueBool(StyleColumn.arg(i));
    accuracy = query.valueInt(AccuracyColumn);
}
