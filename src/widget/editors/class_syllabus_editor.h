#pragma once

#include "content/topics/class.h"
#include "widget/editors/name_default_editor.h"

#include <QtCore/QSet>

class TIntTextList;

// The syllabi a class uses and its default syllabus, for the classes page.
class TClassSyllabusEditor : public TNameDefaultEditor
{
    Q_OBJECT

public:
    explicit TClassSyllabusEditor(QWidget *parent = nullptr);

    // The syllabus of the current row, else the table's default value.
    int currentSyllabus() const;
    // Replaces the rows and keeps what is ticked.
    void loadSyllabi(const TIntTextList &syllabusNames);
    void showClass(const TClassPtr &shown);
    void mergeClass(const TClassPtr &merged);
    void scrapeClass(TClassPtr &scraped) const;

private:
    // What the last shown class uses, so that a reload of the names can show it again.
    int defaultSyllabus = 0;
    QSet<int> syllabi;
};
