// A stand-in for the client in the launcher's tests: it records how it was
// started (arguments, working folder, standard input and output, the
// environment) into the file named by QUILLANE_TEST_RECORD, writes a line
// to its standard error and ends with the status in QUILLANE_TEST_EXIT.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

std::string link(const char* path) {
  char buf[PATH_MAX];
  ssize_t n = ::readlink(path, buf, sizeof buf);
  return n < 0 ? std::string("?") : std::string(buf, size_t(n));
}

}  // namespace

int main(int argc, char** argv) {
  const char* record = std::getenv("QUILLANE_TEST_RECORD");
  if (record && *record) {
    std::FILE* f = std::fopen(record, "w");
    if (!f) return 100;
    for (int i = 1; i < argc; ++i) std::fprintf(f, "arg %s\n", argv[i]);
    char cwd[PATH_MAX];
    std::fprintf(f, "cwd %s\n", ::getcwd(cwd, sizeof cwd) ? cwd : "?");
    std::fprintf(f, "stdin %s\n", link("/proc/self/fd/0").c_str());
    std::fprintf(f, "stdout %s\n", link("/proc/self/fd/1").c_str());
    for (char** e = environ; *e; ++e) std::fprintf(f, "env %s\n", *e);
    std::fclose(f);
  }
  std::fprintf(stderr, "test client: standard error line\n");
  const char* status = std::getenv("QUILLANE_TEST_EXIT");
  return status ? std::atoi(status) : 0;
}
