#include "widget/editors/user_class_editor.h"

#include "content/topics/class.h"
#include "core/int_text_list.h"

#include <algorithm>

TUserClassEditor::TUserClassEditor(QWidget *parent)
    : TNameDefaultEditor(parent)
{
}

void TUserClassEditor::setClassNames(const TIntTextList &classNames)
{
    setNames(classNames, tr("Class"));
}

void TUserClassEditor::showUser(const TUserPtr &shown)
{
    if (shown)
        showValues(&shown->classes, shown->classNum);
}

void TUserClassEditor::mergeUser(const TUserPtr &merged)
{
    if (merged)
        mergeValues(&merged->classes, merged->classNum);
}

void TUserClassEditor::scrapeUser(TUserPtr &scraped, std::optional<QSet<int>> extra) const
{
    if (!scraped)
        return;
    QSet<int> values = scraped->classes;
    int defaultValue = scraped->classNum;
    scrapeValues(values, defaultValue);
    if (extra)
        values.unite(*extra);
    if (!values.contains(defaultValue)) {
        // The smallest remaining class; a user always belongs to one, the Default Class at
        // the least.
        if (values.isEmpty()) {
            defaultValue = TClass::DefaultClassNum;
            values.insert(defaultValue);
        } else {
            defaultValue = *std::min_element(values.cbegin(), values.cend());
        }
    }
    scraped->setClasses(values, defaultValue);
}
