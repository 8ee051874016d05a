// Stands in for the help viewer in tests: it records how it was started and every byte the
// help system writes to it, so that a test can read back the exact remote-control commands.
// KD_HELP_VIEWER_RECORD names the record files: <prefix>.args gets one line per start
// (arguments separated by tabs), <prefix>.stdin the raw bytes of the standard input.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

static bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

int main(int argc, char *argv[])
{
    const char *prefix = std::getenv("KD_HELP_VIEWER_RECORD");
    if (!prefix)
        return 2;
    const std::string base(prefix);

    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += '\t';
        line += argv[i];
    }
    line += '\n';
    const int argsFd = ::open((base + ".args").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (argsFd < 0 || !writeAll(argsFd, line.data(), line.size()))
        return 3;
    ::close(argsFd);

    const int stdinFd = ::open((base + ".stdin").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (stdinFd < 0)
        return 3;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0)
            break;
        if (!writeAll(stdinFd, buffer, size_t(count)))
            return 3;
    }
    ::close(stdinFd);
    return 0;
}
