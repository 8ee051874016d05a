/*
 * Runs the program as application 2, handing over productIdentityChoose.
 */
#include "application/program_identity.h"
#include "application/startup/program_main.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, 2, productIdentityChoose);
}
