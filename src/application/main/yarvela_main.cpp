/*
 * Runs the program with the identity of application number 1.
 */
#include "application/program_identity.h"
#include "application/program_main.h"

int main(int argc, char **argv)
{
    TProgramIdentity identity(1);
    return runProgram(argc, argv, identity);
}
