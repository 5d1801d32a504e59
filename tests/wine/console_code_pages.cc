// Prints the input and output code pages of the console it runs in, for
// tests/wine/cli_test to see that pelkonv-cli.exe leaves them as they were.
#include <windows.h>

#include <cstdio>

int main() {
  std::printf("code pages: input %u, output %u\n", ::GetConsoleCP(),
              ::GetConsoleOutputCP());
  return 0;
}
