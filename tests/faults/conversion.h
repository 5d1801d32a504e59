#ifndef PELKONV_TESTS_FAULTS_CONVERSION_H_
#define PELKONV_TESTS_FAULTS_CONVERSION_H_

#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/child.h"
#include "tests/support/temp_folder.h"

// The two outputs of a conversion, or what stands under their names.
struct TOutputs {
  std::string Adif;
  std::string List;
  bool operator==(const TOutputs&) const = default;
};

// What stands under the output names before a test converts.
extern const TOutputs kEarlierOutputs;

// The sample export of examples/: nine records, two with a QSL manager.
std::string SmallExport();
// An export of records records from the benchmark's generator.
std::string GeneratedExport(int records);

// What a clean conversion of an export gives: the outputs, the summary
// line and the warnings about its records (standard error). Converted once
// for each export and name, in a folder of its own.
struct TConversion {
  TOutputs Outputs;
  std::string Summary;
  std::string Warnings;
};
const TConversion& CleanConversion(
    const std::string& exportBytes,
    const std::string& exportName = "eksport.txt");

// A temporary folder holding an export and earlier outputs beside it.
class TConversionFolder {
 public:
  explicit TConversionFolder(std::string exportBytes = SmallExport(),
                             std::string exportName = "eksport.txt");

  const std::filesystem::path& Path() const { return folder_.Path(); }
  const std::string& ExportName() const { return exportName_; }
  const std::string& ExportBytes() const { return exportBytes_; }
  // Puts the earlier outputs back and removes everything but the export.
  void Reset() const;
  // What stands under the output names ("(none)" where nothing does, "(a
  // folder)" where a folder does).
  TOutputs Outputs() const;
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;
  // The names that start with ".pelkonv-".
  std::vector<std::string> Leftovers() const;

 private:
  TTempFolder folder_;
  std::string exportBytes_;
  std::string exportName_;
};

// Where a fault plan's log goes: a file in a folder of its own under /tmp,
// never on the volume a test converts on (TMPDIR), which may not even
// append as it should (fusefat).
class TFaultLog {
 public:
  TFaultLog();
  ~TFaultLog();
  TFaultLog(const TFaultLog&) = delete;
  TFaultLog& operator=(const TFaultLog&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Removes the lines of earlier runs.
  void Clear() const;
  // The lines of the faults that fired; only those of spec (as written in
  // the plan) when one is given.
  std::vector<std::string> Fired(const std::string& spec = "") const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

// Options for running pelkonv-cli in folder under a fault plan
// (PELKONV_FAULT), its log and a trace of every call counted
// (PELKONV_FAULT_TRACE); without any, it runs without the interposer.
TChildOptions ConversionOptions(const TConversionFolder& folder,
                                const std::string& plan = "",
                                const TFaultLog* log = nullptr,
                                const std::filesystem::path& trace = {});
// The arguments that convert the folder's export.
std::vector<std::string> ConversionArgs(const TConversionFolder& folder);
// pelkonv-cli's path.
const std::string& Cli();

// Converts the folder's export under a plan and waits.
TChildResult Convert(const TConversionFolder& folder,
                     const std::string& plan = "",
                     const TFaultLog* log = nullptr);

// Shell commands that set up the small export's folder and convert it
// under plan, for a failure's report.
std::string Reproducer(const std::string& plan);

// A further command converting in the folder Reproducer set up.
std::string ReproducerThen(const std::string& plan);

// Joins plans with commas, leaving out empty ones.
std::string Plan(const std::vector<std::string>& plans);

// A plan that makes an ext4 or tmpfs folder behave like exFAT and FAT,
// which can neither exchange two names nor hard-link (but report a missing
// file as missing first, like any file system).
inline constexpr char kNoExchangeNoLinks[] =
    "renameat2:1+:EINVAL:exists,link:1+:EPERM:exists";

#endif  // PELKONV_TESTS_FAULTS_CONVERSION_H_
