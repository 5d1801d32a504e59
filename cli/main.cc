// pelkonv-cli: converts a log export to ADIF from the command line.

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "cli/command_line.h"
#include "cli/platform.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "cli/text_stream.h"
#include "pelkonv/error_report.h"
#include "pelkonv/log_converter.h"
#include "pelkonv/version.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitProblems = 3;
constexpr char kSummaryLost[] =
    "Pliki zostały zapisane, ale nie udało się wypisać podsumowania: ";

int Run(int argc, char* argv[], TTextStream& out, TTextStream& err) {
  const TCommandLine commandLine =
      ParseCommandLine(ProgramArguments(argc, argv));
  switch (commandLine.Action) {
    case TCommandLine::caHelp:
      out.Write(kUsage);
      out.Write("\n");
      out.Write(kHelp);
      return 0;
    case TCommandLine::caVersion:
      out.Write("pelkonv-cli (Pelkonv) ");
      out.WriteLine(pelkonv::kPelkonvVersion);
      out.Write(kLicence);
      return 0;
    case TCommandLine::caUsageError:
      err.Write("pelkonv-cli: ");
      err.WriteLine(commandLine.Error);
      err.Write(kUsage);
      return kExitUsage;
    case TCommandLine::caConvert:
    case TCommandLine::caCheck:
      break;
  }

  TTerminalUi ui(out, err, commandLine.ExportPath);
  pelkonv::TLogConverter converter(ui);
  const bool check = commandLine.Action == TCommandLine::caCheck;
  try {
    if (check) {
      converter.Check(commandLine.ExportPath, commandLine.Order,
                      commandLine.Target);
    } else {
      converter.Convert(commandLine.ExportPath, commandLine.Order,
                        commandLine.Target);
    }
  } catch (const std::bad_alloc&) {
    throw;  // reported by main
  } catch (const std::exception& failure) {
    // A failure's text may name a file, whose bytes a terminal must not
    // act on.
    const std::string text = pelkonv::ErrorReportText(failure.what());
    err.WriteLine(err.IsTerminal() ? EscapedText(text) : text);
    return kExitFailure;
  }
  if (ui.OutputError() != 0) {
    const std::string message =
        kSummaryLost + pelkonv::IoErrorText(ui.OutputError());
    err.WriteLine(pelkonv::ErrorReportText(message));
    return kExitFailure;
  }
  if (ui.Failed()) return kExitFailure;
  return check && ui.Problems() > 0 ? kExitProblems : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  TTextStream out(stdout);
  TTextStream err(stderr);
  try {
    return Run(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    err.WriteLine(pelkonv::ErrorReportText(pelkonv::OutOfMemoryText()));
    return kExitFailure;
  }
}
