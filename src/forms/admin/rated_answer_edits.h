#pragma once

#include "content/reference/rated_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QList>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <memory>

// The eight answer edits of a multiple-choice record (a concept, a term) with the rating combo
// of each, whose item n - 1 is rating n. Showing fills them from the record; taking writes back
// each answer (trimmed) and rating that differs from the record's, comparing answers as shown.
class TRatedAnswerEdits
{
public:
    using TShownText = std::function<QString(const QString &text)>;

    TRatedAnswerEdits(const QList<QLineEdit *> &answers, const QList<TComboBox *> &ratings)
        : mAnswers(answers)
        , mRatings(ratings)
    {
    }

    // The edits edtAnswer1 to edtAnswer8 and the combos comboRating1 to comboRating8 of a form.
    template<class Form>
    static std::unique_ptr<TRatedAnswerEdits> ofForm(const Form &ui)
    {
        return std::make_unique<TRatedAnswerEdits>(
            QList<QLineEdit *>{ui.edtAnswer1, ui.edtAnswer2, ui.edtAnswer3, ui.edtAnswer4, ui.edtAnswer5,
                               ui.edtAnswer6, ui.edtAnswer7, ui.edtAnswer8},
            QList<TComboBox *>{ui.comboRating1, ui.comboRating2, ui.comboRating3, ui.comboRating4, ui.comboRating5,
                               ui.comboRating6, ui.comboRating7, ui.comboRating8});
    }

    const QList<TComboBox *> &ratingCombos() const { return mRatings; }

    // A length of 0 or less leaves the edits unlimited.
    void setMaxLength(int length) const
    {
        if (length <= 0)
            return;
        for (QLineEdit *edit : mAnswers)
            edit->setMaxLength(length);
    }

    template<class Answers>
    void show(const Answers &answers, const TRatedAnswers::Ratings &ratings, const TShownText &shown) const
    {
        for (qsizetype i = 0; i < mAnswers.size(); ++i) {
            mAnswers.at(i)->setText(shown(answers.at(size_t(i)).text()));
            mRatings.at(i)->setCurrentIndex(ratings.at(size_t(i)) - 1);
        }
    }

    // True when an answer or rating was written back.
    template<class Answers>
    bool take(Answers &answers, TRatedAnswers::Ratings &ratings, const TShownText &shown) const
    {
        bool changed = false;
        for (qsizetype i = 0; i < mAnswers.size(); ++i) {
            const QString answer = mAnswers.at(i)->text().trimmed();
            if (answer != shown(answers.at(size_t(i)).text())) {
                answers.at(size_t(i)).setText(answer);
                changed = true;
            }
            const int rating = mRatings.at(i)->currentIndex() + 1;
            if (rating != ratings.at(size_t(i))) {
                ratings.at(size_t(i)) = rating;
                changed = true;
            }
        }
        return changed;
    }

    // The text as it is, for editors that show the stored texts unchanged.
    static QString asStored(const QString &text) { return text; }

private:
    QList<QLineEdit *> mAnswers;
    QList<TComboBox *> mRatings;
};
