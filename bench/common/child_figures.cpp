// Runs a benchmark again as a child process and reads its figures back (see child_figures.h).
#include "bench/common/child_figures.h"

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

namespace bench {

// Forks, points the child's standard output at a pipe, and turns the text read from it into name
// and value pairs.
std::vector<std::pair<std::string, double>> childFigures(const char* self,
                                                         const std::string& argument) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return {};
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(self, self, "--measure", argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's copy of the write end must be closed first, or read would never report end of
    // file.
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    // Waiting comes after draining, since a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    std::vector<std::pair<std::string, double>> figures;
    std::istringstream lines(text);
    for (std::string name; lines >> name;) lines >> figures.emplace_back(name, 0).second;
    return figures;
}

}  // namespace bench
