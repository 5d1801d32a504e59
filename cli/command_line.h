#ifndef PELKONV_CLI_COMMAND_LINE_H_
#define PELKONV_CLI_COMMAND_LINE_H_

#include <string>
#include <vector>

#include "pelkonv/date_order.h"
#include "pelkonv/target.h"

// What the command line asks for.
struct TCommandLine {
  enum TAction { caConvert, caCheck, caHelp, caVersion, caUsageError };
  TAction Action = caConvert;
  pelkonv::TDateOrder Order = pelkonv::dfDDMMRR;
  bool AutoOrder = false;   // -d auto: the one order every date fits
  pelkonv::TTarget Target = pelkonv::tgDX4WIN;
  std::string ExportPath;  // byte for byte as given
  std::string StationCall;  // -s: a call sign, or empty
  std::string Error;       // for caUsageError: what was wrong
};

// pelkonv-cli [-c|--check] [-d|--date-order DD-MM-RR|MM-DD-RR|RR-MM-DD|auto]
// [-t|--target dx4win|adif] [-s|--station-callsign CALL] EXPORT, from the
// arguments after the program's name.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char kUsage[];
extern const char kHelp[];
// The copyright and licence, shown after the version.
extern const char kLicence[];

#endif  // PELKONV_CLI_COMMAND_LINE_H_
