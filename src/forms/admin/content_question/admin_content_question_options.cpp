// stub: filled by the owner
#include "forms/admin/content_question/admin_content_question.h"

#include "ui_admin_content_question.h"

QString TAdminContentQuestion::normaliseOptionsText(const QString &text) const
{
    return text;
}

QString TAdminContentQuestion::playOptionsFromEntry(const QString &entryOptions) const
{
    return entryOptions;
}

QString TAdminContentQuestion::assessOptionsFromEntry(const QString &entryOptions, const QString &assessOptions) const
{
    Q_UNUSED(assessOptions)
    return entryOptions;
}

QString TAdminContentQuestion::tappingAssessOptions(const QString &sourceOptions, const QString &assessOptions,
                                                    int allowedVoices) const
{
    Q_UNUSED(assessOptions)
    Q_UNUSED(allowedVoices)
    return sourceOptions;
}

void TAdminContentQuestion::showScoringOptions() {}
void TAdminContentQuestion::showGeneralOptions() {}
void TAdminContentQuestion::showEntryOptions() {}
void TAdminContentQuestion::scrapeScoringOptions() {}
void TAdminContentQuestion::scrapeEntryOptions() {}
void TAdminContentQuestion::scrapeGeneralOptions() {}
