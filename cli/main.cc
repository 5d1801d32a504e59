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
#include "pelkonv/standard_files.h"
#include "pelkonv/version.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Comes only from a check that ran to its end and counted problems, so a script can tell that
// apart from a failed run (1) or a wrong call (2).
constexpr int kExitProblems = 3;
constexpr char kSummaryLost[] =
    "Pliki zostały zapisane, ale nie udało się wypisać podsumowania: ";

constexpr char kStationCallIgnored[] =
    "pelkonv-cli: znak stacji pominięto: plik dla DX4WIN nie ma na niego pola";

// Gives the exit code of the whole run. A failure of the conversion ends here as code 1 with its
// message on err, while running out of memory is passed on to main.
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
      // The message is escaped for a terminal alone; a file or a pipe gets its bytes unchanged.
      err.WriteLine(err.IsTerminal() ? EscapedText(commandLine.Error)
                                     : commandLine.Error);
      err.Write(kUsage);
      return kExitUsage;
    case TCommandLine::caConvert:
    case TCommandLine::caCheck:
      break;
  }

  TTerminalUi ui(out, err, commandLine.ExportPath, commandLine.AutoOrder);
  pelkonv::TLogConverter converter(ui);
  const bool check = commandLine.Action == TCommandLine::caCheck;
  // This is a warning, not an error: the run goes on with the call left unused.
  if (!commandLine.StationCall.empty() &&
      commandLine.Target != pelkonv::tgADIF) {
    err.WriteLine(kStationCallIgnored);
  }
  try {
    const pelkonv::TDateOrder order = commandLine.Order;
    if (check) {
      converter.Check(commandLine.ExportPath, order, commandLine.Target);
    } else {
      converter.Convert(commandLine.ExportPath, order, commandLine.Target,
                        commandLine.StationCall);
    }
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so without this earlier handler the next one
    // would take it and build new strings while memory is short.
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
  // Standard error closed on the way: its reader saw less than was said.
  if (ui.Failed() || err.Closed()) return kExitFailure;
  // Three problems give 3 after a check but 0 after a conversion.
  return check && ui.Problems() > 0 ? kExitProblems : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // This comes before the streams are built, because the TTextStream constructor already queries
  // its file.
  pelkonv::OpenMissingStandardFiles();
  IgnoreClosedPipes();
  TTextStream out(stdout);
  TTextStream err(stderr);
  try {
    const int code = Run(argc, argv, out, err);
    // What was printed did not all arrive (help, version, a message).
    out.Flush();
    // Short output may sit in stdio's buffer until the flush above, so a reader that has gone may
    // show only now. Code 0 then becomes 1; a code that already tells of something else is kept.
    if (code == 0 && out.Closed()) return kExitFailure;
    return code;
  } catch (const std::bad_alloc&) {
    // The streams are declared outside the try block, so err is still usable here.
    err.WriteLine(pelkonv::ErrorReportText(pelkonv::OutOfMemoryText()));
    return kExitFailure;
  }
}
