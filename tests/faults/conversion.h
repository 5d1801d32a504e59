#ifndef PELKONV_TESTS_FAULTS_CONVERSION_H_
#define PELKONV_TESTS_FAULTS_CONVERSION_H_

#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/child.h"
#include "tests/support/temp_folder.h"

// The outputs of a conversion, or what stands under their names: the ADIF
// file and the list, and the ADX file of the standard ADIF target.
struct TOutputs {
  std::string Adif;
  std::string List;
  std::string Adx = "(none)";
  bool operator==(const TOutputs&) const = default;
};

// What stands under the output names before a test converts: for the
// DX4WIN target, which never touches an ADX file, no ADX file.
extern const TOutputs kEarlierOutputs;
// And for the standard ADIF target, an earlier ADX file as well.
extern const TOutputs kEarlierStandardOutputs;

// The targets of pelkonv-cli's --target.
inline constexpr char kDx4win[] = "dx4win";
inline constexpr char kAdif[] = "adif";

// The sample export of examples/: nine records, two with a QSL manager.
std::string SmallExport();
// An export of records records from the benchmark's generator.
std::string GeneratedExport(int records);

// What a clean conversion of an export gives: the outputs, the summary
// line and the warnings about its records (standard error). Converted once
// for each export, name and target, in a folder of its own.
struct TConversion {
  TOutputs Outputs;
  std::string Summary;
  std::string Warnings;
};
const TConversion& CleanConversion(
    const std::string& exportBytes,
    const std::string& exportName = "eksport.txt",
    const std::string& target = kDx4win);

// A temporary folder holding an export and earlier outputs beside it, and
// the target its conversions write.
class TConversionFolder {
 public:
  explicit TConversionFolder(std::string exportBytes = SmallExport(),
                             std::string exportName = "eksport.txt",
                             std::string target = kDx4win);

  const std::filesystem::path& Path() const { return folder_.Path(); }
  const std::string& ExportName() const { return exportName_; }
  const std::string& ExportBytes() const { return exportBytes_; }
  const std::string& Target() const { return target_; }
  // The earlier outputs that Reset puts there.
  const TOutputs& Earlier() const;
  // What a clean conversion of the folder's export gives.
  const TConversion& Clean() const;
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
  std::string target_;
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
// (PELKONV_FAULT_TRACE); without any, it runs without the interposer. The
// standard target's files are made at a fixed SOURCE_DATE_EPOCH, so that
// every run writes the same bytes.
TChildOptions ConversionOptions(const TConversionFolder& folder,
                                const std::string& plan = "",
                                const TFaultLog* log = nullptr,
                                const std::filesystem::path& trace = {});
// The arguments that convert the folder's export to its target.
std::vector<std::string> ConversionArgs(const TConversionFolder& folder);
// pelkonv-cli's path.
const std::string& Cli();

// Converts the folder's export under a plan and waits.
TChildResult Convert(const TConversionFolder& folder,
                     const std::string& plan = "",
                     const TFaultLog* log = nullptr);

// Shell commands that set up the small export's folder and convert it
// under plan, for a failure's report.
std::string Reproducer(const std::string& plan,
                       const std::string& target = kDx4win);

// A further command converting in the folder Reproducer set up.
std::string ReproducerThen(const std::string& plan,
                           const std::string& target = kDx4win);

// Joins plans with commas, leaving out empty ones.
std::string Plan(const std::vector<std::string>& plans);

// A plan that makes an ext4 or tmpfs folder behave like exFAT and FAT,
// which cannot hard-link (but report a missing file as missing first, like
// any file system).
inline constexpr char kNoLinks[] = "link:1+:EPERM:exists";

#endif  // PELKONV_TESTS_FAULTS_CONVERSION_H_
