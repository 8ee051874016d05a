#include "application/program_identity.h"
#include "application/startup/program_main.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, 2, [](TProgramIdentity &identity) {
        identity.logoName = QStringLiteral("Zentoria-Hero-DARK-RGB_8bit");
        identity.wordmarkName = QStringLiteral("header_wordmark_zen");
        identity.productKey = QStringLiteral("zentoria");
        identity.imageSuffix = QStringLiteral("_zen");
        identity.animationSuffix = QStringLiteral("_zen");
    });
}
