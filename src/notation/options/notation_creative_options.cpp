/*
 * Makes the options record and its mode enum known to Qt's meta-type system when the application
 * object starts, and tells whether a question leaves the student anything to set up.
 */
#include "notation/options/notation_creative_options.h"

#include <QtCore/QCoreApplication>

namespace {

void registerCreativeOptionsTypes()
{
    qRegisterMetaType<TNotationCreativeOptions>("TNotationCreativeOptions");
    qRegisterMetaType<TNotationCreativeOptions::FeatureMode>("TNotationCreativeOptions::FeatureMode");
}

} // namespace

bool TNotationCreativeOptions::hasSetupOptions(bool textAlignmentCounts) const
{
    if (barsChangesAllowed != UseExtractValue || keyChangesAllowed != UseExtractValue
        || timeSigChangesAllowed != UseExtractValue || tempoAllowed)
        return true;
    // Alignment without any text allowed above or below leaves nothing to set up.
    return textAlignmentCounts && textAlignmentAllowed && (textAboveAllowed || textBelowAllowed);
}

Q_COREAPP_STARTUP_FUNCTION(registerCreativeOptionsTypes)
