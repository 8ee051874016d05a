/*
 * Tests the loaded harmony data for contradictions between its tables and describes each one found
 * in a text, without stopping at the first. checkConsistency is the entry: it goes through chords,
 * sequences, vocabularies and phrases, then compares the vocabularies' descriptions with each
 * other. The chord checks also look into the sequences and vocabularies, so all tables must be
 * loaded before it runs. Besides checking, the chord pass fills in the seventh-chord fields, so it
 * can't be left out as a mere diagnostic.
 */
#include "content/harmony/har_data.h"

void THarData::checkChord(THar_DBChord *chord, QStringList &errors) const
{
    const QString number = QString::number(chord->chordNum);
    const bool used = chord->isUsedInProgressions();
    // Reached only when there are neither valid nor invalid constructions. The loader sets the
    // pure construction's voicingNum to 0 when it reads a row for it, so a value other than -1
    // means that a pure one exists.
    if (used && chord->constructions.isEmpty() && chord->invalidConstructions.isEmpty()) {
        if (chord->pureConstruction.voicingNum != -1)
            errors.append(QStringLiteral("Chord %1 is useInProgression, but only has a pure construction").arg(number));
        else
            errors.append(QStringLiteral("Chord %1 is useInProgression, but has no constructions").arg(number));
    }
    // none_of is true for an empty list, so a used chord without valid constructions gets this
    // text as well as any text from the test above.
    if (used
        && std::none_of(chord->constructions.cbegin(), chord->constructions.cend(),
                        [](const THar_DBConstruction *construction) { return construction->ranking == 1; }))
        errors.append(QStringLiteral("Chord %1 is useInProgression, but has no constructions of ranking 1").arg(number));

    // A bass degree of 0, which is also what a missing column reads as, skips the bass tests.
    if (chord->bass.scaleDegree > 0) {
        const QList<TScaDeg> bass{chord->bass};
        for (const THar_DBConstruction *construction : std::as_const(chord->constructions)) {
            if (!construction->containsAll(bass))
                errors.append(QStringLiteral("Chord %1, construction %2 does not have the bass note scale_degree %3, "
                                             "accidental %4 in it.Check that the bass note is valid before changing "
                                             "the construction")
                                  .arg(number)
                                  .arg(construction->voicingNum)
                                  .arg(chord->bass.scaleDegree)
                                  .arg(chord->bass.accidental));
        }
        if (!chord->pureConstruction.containsAll(bass))
            errors.append(QStringLiteral("Chord %1, pure construction does not have the bass note scale_degree %2, "
                                         "accidental %3 in it.Check that the bass note is valid before changing the "
                                         "construction")
                              .arg(number)
                              .arg(chord->bass.scaleDegree)
                              .arg(chord->bass.accidental));
    }

    if (chord->seventh && !chord->constructions.isEmpty()) {
        // The seventh of a chord lies one scale step below its root: root 5 gives degree 4, root 2
        // gives 1, and root 1 wraps round to 7.
        const int seventhDegree = chord->root.scaleDegree <= 1 ? 7 : chord->root.scaleDegree - 1;
        const THar_DBConstruction *first = chord->constructions.first();
        chord->seventhNote = TScaDeg(seventhDegree, 0);
        // The degree alone doesn't tell whether the seventh is raised or lowered, so the
        // accidental is copied from the first valid construction, the one with the lowest voicing
        // number. If that has no such degree, the accidental stays 0 and an error is added.
        const auto found = std::find_if(first->notes.cbegin(), first->notes.cend(), [&](const TScaDeg &note) {
            return note.scaleDegree == seventhDegree;
        });
        if (found != first->notes.cend())
            chord->seventhNote.accidental = found->accidental;
        else
            errors.append(QStringLiteral("Chord %1, first construction %2, does not have seventh scale degree %3.  Root "
                                         "is scale degree %4.")
                              .arg(number)
                              .arg(first->voicingNum)
                              .arg(seventhDegree)
                              .arg(chord->root.scaleDegree));
        // The neighbours wrap within 1 to 7 and carry no accidental. Root 5 has seventh 4, step
        // down 3 and step up 5; root 1 has seventh 7, step down 6 and step up 1; root 2 has
        // seventh 1, step down 7 and step up 2.
        const int below = seventhDegree == 1 ? 7 : seventhDegree - 1;
        chord->seventhResolution = TScaDeg(below, 0);
        chord->seventhStepDown = TScaDeg(below, 0);
        chord->seventhStepUp = TScaDeg(seventhDegree == 7 ? 1 : seventhDegree + 1, 0);
    }

    // One role is tested per chord, the first that applies: a standalone chord that may also start
    // a sequence isn't asked for such a sequence.
    if (chord->standalone) {
        // Percentages for either of the two groups are enough.
        if (!chord->groupPerc(chord->groupNums[0]) && !chord->groupPerc(chord->groupNums[1]))
            errors.append(QStringLiteral("Chord %1 is standalone, but niether group %2 nor %3 found")
                              .arg(number)
                              .arg(chord->groupNums[0])
                              .arg(chord->groupNums[1]));
    } else if (chord->sequenceStart) {
        // Only the first group is used for this search.
        if (sequences.sequencesStartingWith(chord, chord->groupNums[0], -1).isEmpty())
            errors.append(QStringLiteral("Chord %1 is sequence_start, not standalone, but no sequences begin with it.  "
                                         "Group 1 = %2.  Please add some... or, mark it as NOT sequence_start in the "
                                         "CHOPRO_CHORD table.")
                              .arg(number)
                              .arg(chord->groupNums[0]));
    } else if (chord->sequenceInt) {
        if (sequences.sequencesUsing(chord->chordNum).isEmpty())
            errors.append(QStringLiteral("Chord %1 is sequence_internal, not sequence_start, not standalone, but no "
                                         "sequences use it.  Please add some... or, mark it as NOT sequence_int in the "
                                         "CHOPRO_CHORD table.")
                              .arg(number));
    }

    // Advanced chords are taken by number and need no vocabulary.
    if (used && !chord->advanced
        && std::none_of(vocabs.cbegin(), vocabs.cend(),
                        [&](const THar_DBVocab *vocab) { return vocab->hasChord(chord->chordNum); }))
        errors.append(QStringLiteral("Chord %1 is useInProgression and not advanced, but is in no vocab.  Add it to a "
                                     "vocab, or mark it as advanced in the CHOPRO_CHORD table.")
                          .arg(number));
}

void THarData::checkConsistency(QStringList &errors)
{
    // chordIndex is a hash, so the order of the chord texts in errors isn't fixed.
    for (THar_DBChord *chord : std::as_const(chordIndex))
        checkChord(chord, errors);
    for (const THar_DBSequence *sequence : std::as_const(sequences))
        checkSequence(sequence, errors);
    for (const THar_DBVocab *vocab : std::as_const(vocabs))
        checkVocab(vocab, errors);
    for (const THar_DBPhrase *phrase : std::as_const(phrases))
        checkPhrase(phrase, errors);
    checkVocabDescriptions(errors);
}

void THarData::checkPhrase(const THar_DBPhrase *phrase, QStringList &errors) const
{
    const QString number = QString::number(phrase->phraseNum);
    // Two bar lines side by side enclose an empty bar.
    if (phrase->rhythm.contains(QLatin1String("||")))
        errors.append(QStringLiteral("Phrase %1 has double bar lines in rhythm").arg(number));
    if (phrase->barCount == 0.0)
        errors.append(QStringLiteral("Phrase %1 has no bars in rhythm %2").arg(number, phrase->rhythm));
    if (phrase->chordCount == 0)
        errors.append(QStringLiteral("Phrase %1 has no chords in rhythm %2").arg(number, phrase->rhythm));
}

void THarData::checkSequence(const THar_DBSequence *sequence, QStringList &errors) const
{
    const QString number = QString::number(sequence->sequenceNum);
    // Must return here: first() and last() below need at least one chord.
    if (sequence->chords.isEmpty()) {
        errors.append(QStringLiteral("Sequence %1 does not have any chords.").arg(number));
        return;
    }
    // Collects, for the chord at p, the notes that the voice-leading lines prescribe there, adds
    // its bass, and asks for one construction that holds them all together.
    for (qsizetype p = 0; p < sequence->chords.size(); ++p) {
        const THar_DBChord *chord = sequence->chords.at(p);
        QList<TScaDeg> degrees;
        for (const THar_DBVoicing *voicing : sequence->voicings) {
            const qsizetype count = voicing->notes.size();
            // notesBefore is the number of notes a line has ahead of the first chord. With
            // vlPosition -1 it is 1, so note 0 precedes the sequence and the chord at p = 0 takes
            // note 1.
            qsizetype i = p + voicing->notesBefore;
            if (chord->seventh && chord->inversion != 0 && i < count && voicing->notes.at(i) == chord->bass)
                errors.append(QStringLiteral("Sequence %1 chord %2 at position %3 has voiceleading specified for a "
                                             "seventh chord, that uses the bass notes.  This isn't necessary, as the "
                                             "bass line is fixed by the grammar of the sequence!")
                                  .arg(number)
                                  .arg(chord->chordNum)
                                  .arg(p + 1));
            // A line may also start later than the first chord. With vlPosition 2 the chord at p =
            // 2 takes note 0, while p = 0 and p = 1 give -2 and -1.
            if (voicing->vlPosition > 0)
                i -= voicing->vlPosition;
            // Outside this range the line says nothing about the chord. A '_' place inside it is
            // passed on as degree -1.
            if (i >= 0 && i < count)
                degrees.append(voicing->notes.at(i));
        }
        // The bass comes from the chord itself, so a position that no line covers is still tested
        // for it.
        degrees.append(chord->bass);
        if (!chord->constructions.anyValidConstructionHasAll(degrees))
            errors.append(QStringLiteral("Sequence %1 chord %2 at position %3 has voiceleading that isn't supported by "
                                         "any of the available constructions for the chord: %4")
                              .arg(number)
                              .arg(chord->chordNum)
                              .arg(p + 1)
                              .arg(TScaDeg::listText(degrees)));
    }
    const THar_DBChord *first = sequence->chords.first();
    if (!first->sequenceStart)
        errors.append(QStringLiteral("Sequence %1 chord %2 at the start is not marked 'sequence_start'.")
                          .arg(number)
                          .arg(first->chordNum));
    const THar_DBChord *last = sequence->chords.last();
    // Only the last chord's first group counts here, unlike for a standalone chord, where either
    // group will do.
    if (!last->groupPerc(last->groupNums[0]))
        errors.append(QStringLiteral("Sequence %1 chord %2 at the end isn't represented in our "
                                     "C_CHOPRO_GROUP_PERC table.  Either add the chord to the table, or put a chord on "
                                     "the end of the sequence that is in the table.")
                          .arg(number)
                          .arg(last->chordNum));
}

void THarData::checkVocab(const THar_DBVocab *vocab, QStringList &errors) const
{
    const QString number = QString::number(vocab->vocabNum);
    // Without chords the tests below would only add texts that follow from this one.
    if (vocab->chords.isEmpty()) {
        errors.append(QStringLiteral("Vocab %1 has no chords").arg(number));
        return;
    }
    if (sequences.finalCadencesFor(vocab).isEmpty())
        errors.append(QStringLiteral("Vocab %1 won't work with any final cadences").arg(number));
    if (sequences.internalCadencesFor(vocab).isEmpty())
        errors.append(QStringLiteral("Vocab %1 won't work with any internal cadences").arg(number));
    // Gathered apart from errors, which may already hold other texts, so that the closing text is
    // added only when this vocabulary has a group problem.
    QStringList groupTexts;
    vocab->chords.checkChordGroups(QStringLiteral("Vocab number ") + number, groupTexts);
    if (!groupTexts.isEmpty()) {
        errors.append(groupTexts);
        errors.append(QStringLiteral("Vocab %1 has chord groups active that cannot be used, as there are no chords in "
                                     "that group that are standalone or sequence_start")
                          .arg(number));
    }
    for (const THar_DBChord *chord : vocab->chords) {
        // Both tonalities are tested separately: a chord active in neither gives two texts for a
        // vocabulary used in both.
        if (vocab->major && !chord->major)
            errors.append(QStringLiteral("Vocab %1 has chord %2 that isn't active in MAJOR.  Perhaps remove the chord "
                                         "from the vocab.")
                              .arg(number)
                              .arg(chord->chordNum));
        if (vocab->minor && !chord->minor)
            errors.append(QStringLiteral("Vocab %1 has chord %2 that isn't active in MINOR.  Perhaps remove the chord "
                                         "from the vocab.")
                              .arg(number)
                              .arg(chord->chordNum));
    }
}

void THarData::checkVocabDescriptions(QStringList &errors) const
{
    // Every option that shapes the text is set here, so the comparison doesn't depend on the
    // defaults of TChordLabelOptions.
    TChordLabelOptions options;
    options.labelKind = TChordLabelOptions::lkNameInversion;
    options.terminology = TChordLabelOptions::tmSymbols;
    options.figuredBass = true;
    options.germanInversionNames = false;
    options.figuredSystem = FiguredSystemNS::FiguredSystem::Unknown;
    // Here 1 is major and 2 is minor, unlike chordTable, which takes 0 and 1. A vocabulary used in
    // both is compared once in each.
    for (int tonality : {1, 2}) {
        QList<std::pair<QString, int>> seen;
        for (const THar_DBVocab *vocab : vocabs) {
            if (!(tonality == 1 ? vocab->major : vocab->minor))
                continue;
            const QString description = vocab->chordsText(options, tonality);
            // Vocabularies without a description are left out, or they would all count as equal.
            if (description.isEmpty())
                continue;
            // Compares with all earlier vocabularies, so three equal ones give three texts: one
            // for the second and two for the third. "Earlier" follows the order of vocabs, which
            // the loader sorts by chord count and then by number.
            for (const auto &[earlier, earlierNum] : std::as_const(seen)) {
                if (earlier == description)
                    errors.append((tonality == 1 ? tr("Major vocab %1 has the same description %2 as vocab %3")
                                                 : tr("Minor vocab %1 has the same description %2 as vocab %3"))
                                      .arg(vocab->vocabNum)
                                      .arg(description)
                                      .arg(earlierNum));
            }
            // Added even when it repeats an earlier one, so that later vocabularies are reported
            // against it too.
            seen.append({description, vocab->vocabNum});
        }
    }
}
