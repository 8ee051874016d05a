/*
 * Carries a class's syllabi and default syllabus between class records and the table of the base
 * editor. The members hold what was last shown, and loadSyllabi refreshes them from the table
 * before it changes the rows.
 */
#include "widget/editors/class_syllabus_editor.h"

#include "core/int_text_list.h"

#include <algorithm>

TClassSyllabusEditor::TClassSyllabusEditor(QWidget *parent)
    : TNameDefaultEditor(parent)
{
}

int TClassSyllabusEditor::currentSyllabus() const
{
    return currentRowValue(0);
}

void TClassSyllabusEditor::loadSyllabi(const TIntTextList &syllabusNames)
{
    // A temporary class collects the current ticks; this must happen before setNames replaces the
    // rows they are read from.
    TClassPtr kept = TClassPtr::create();
    kept->syllabi = syllabi;
    kept->syllabusNum = defaultSyllabus;
    scrapeClass(kept);
    setNames(syllabusNames, tr("Syllabus"));
    syllabi = kept->syllabi;
    defaultSyllabus = kept->syllabusNum;
    showValues(&syllabi, defaultSyllabus);
}

void TClassSyllabusEditor::showClass(const TClassPtr &shown)
{
    if (!shown)
        return;
    syllabi = shown->syllabi;
    defaultSyllabus = shown->syllabusNum;
    showValues(&syllabi, defaultSyllabus);
}

void TClassSyllabusEditor::mergeClass(const TClassPtr &merged)
{
    // The members stay as they were, so they do not describe the merged class.
    if (merged)
        mergeValues(&merged->syllabi, merged->syllabusNum);
}

void TClassSyllabusEditor::scrapeClass(TClassPtr &scraped) const
{
    if (!scraped)
        return;
    QSet<int> values = scraped->syllabi;
    int defaultValue = scraped->syllabusNum;
    scrapeValues(values, defaultValue);
    // With 3 and 5 ticked and a default of 2, the default becomes 3.
    if (!values.contains(defaultValue)) {
        // The smallest remaining syllabus; a class without any keeps the complete one as
        // its default without using it.
        defaultValue = values.isEmpty() ? TClass::DefaultSyllabusNum : *std::min_element(values.cbegin(), values.cend());
    }
    scraped->setSyllabi(values, defaultValue);
}
