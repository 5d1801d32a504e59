// pelkonv-cli: converts a log export to ADIF from the command line.

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "cli/command_line.h"
#include "cli/platform.h"
#include "cli/terminal_ui.h"
#include "pelkonv/error_report.h"
#include "pelkonv/log_converter.h"
#include "pelkonv/version.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitProblems = 3;
constexpr char kSummaryLost[] =
    "Pliki zostały zapisane, ale nie udało się wypisać podsumowania: ";

int Run(int argc, char* argv[]) {
  const TCommandLine commandLine =
      ParseCommandLine(ProgramArguments(argc, argv));
  switch (commandLine.Action) {
    case TCommandLine::caHelp:
      std::fputs(kUsage, stdout);
      std::fputs("\n", stdout);
      std::fputs(kHelp, stdout);
      return 0;
    case TCommandLine::caVersion:
      std::printf("pelkonv-cli (Pelkonv) %s\n", pelkonv::kPelkonvVersion);
      return 0;
    case TCommandLine::caUsageError:
      std::fprintf(stderr, "pelkonv-cli: %s\n%s", commandLine.Error.c_str(),
                   kUsage);
      return kExitUsage;
    case TCommandLine::caConvert:
    case TCommandLine::caCheck:
      break;
  }

  TTerminalUi ui(stdout, stderr, commandLine.ExportPath);
  pelkonv::TLogConverter converter(ui);
  const bool check = commandLine.Action == TCommandLine::caCheck;
  try {
    if (check) {
      converter.Check(commandLine.ExportPath, commandLine.Order);
    } else {
      converter.Convert(commandLine.ExportPath, commandLine.Order);
    }
  } catch (const std::bad_alloc&) {
    throw;  // reported by main
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n",
                 pelkonv::ErrorReportText(failure.what()).c_str());
    return kExitFailure;
  }
  if (ui.OutputError() != 0) {
    const std::string message =
        kSummaryLost + pelkonv::IoErrorText(ui.OutputError());
    std::fprintf(stderr, "%s\n", pelkonv::ErrorReportText(message).c_str());
    return kExitFailure;
  }
  if (ui.Failed()) return kExitFailure;
  return check && ui.Problems() > 0 ? kExitProblems : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  PrepareConsole();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n",
                 pelkonv::ErrorReportText(pelkonv::OutOfMemoryText()).c_str());
    return kExitFailure;
  }
}
