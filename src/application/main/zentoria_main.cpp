#include "application/program_identity.h"
#include "application/program_main.h"

int main(int argc, char **argv)
{
    TProgramIdentity identity(2);
    identity.logoName = QStringLiteral("Zentoria-Hero-DARK-RGB_8bit");
    identity.wordmarkName = QStringLiteral("header_wordmark_zen");
    identity.productKey = QStringLiteral("zentoria");
    identity.imageSuffix = QStringLiteral("_zen");
    identity.animationSuffix = QStringLiteral("_zen");
    return runProgram(argc, argv, identity);
}
