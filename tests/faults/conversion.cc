/*
 * Runs the conversion program as a child in a prepared folder and reads back what it left there. A
 * TConversionFolder holds an export and known earlier outputs; ConversionArgs and
 * ConversionOptions turn it, with a fault plan and log, into a child's arguments and environment,
 * and Convert runs it. Outputs, Leftovers and TFaultLog's Fired then show the result, which tests
 * can hold against CleanConversion's cached run without faults. Reset puts the folder back for
 * another run, and Reproducer spells out a like setup as shell commands.
 */
#include "tests/faults/conversion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <map>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

// Reproducer writes these same texts with printf, so a change here has to be made there too.
const TOutputs kEarlierOutputs{"earlier ADIF\r\n", "earlier list\r\n"};
const TOutputs kEarlierStandardOutputs{"earlier ADIF\r\n", "earlier list\r\n",
                                       "earlier ADX\r\n"};

namespace {

const char kAdifName[] = "eksport.adi";
const char kAdxName[] = "eksport.adx";
const char kListName[] = "qsl_manager.txt";

std::string ReadOutput(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return "(a folder)";
  // symlink_status looks at the link itself, so a link to a missing file is not reported as
  // (none).
  if (!fs::exists(fs::symlink_status(path, error))) return "(none)";
  return ReadFile(path);
}

}  // namespace

std::string SmallExport() {
  static const std::string bytes = ReadFile(PELKONV_SMALL_EXPORT);
  return bytes;
}

std::string GeneratedExport(int records) {
  const TTempFolder folder;
  const TChildResult result =
      RunChild(PELKONV_GENERATE_EXPORT,
               {std::to_string(records), (folder / "export.txt").string()},
               {folder.Path(), {}, {}, {}, {}, {}});
  if (!result.Exited(0)) ADD_FAILURE() << "generate_export: " << result.How();
  return ReadFile(folder / "export.txt");
}

const TConversion& CleanConversion(const std::string& exportBytes,
                                   const std::string& exportName,
                                   const std::string& target) {
  // The key includes the full export bytes, so equal input runs the program once. Later insertions
  // into a std::map leave its elements in place, so references returned earlier stay valid.
  static std::map<std::tuple<std::string, std::string, std::string>,
                  TConversion>
      conversions;
  const auto key = std::make_tuple(exportBytes, exportName, target);
  const auto found = conversions.find(key);
  if (found != conversions.end()) return found->second;
  const TConversionFolder folder(exportBytes, exportName, target);
  // The constructor has put earlier outputs here, and the clean run is to start with none.
  // Removing an absent file, such as the ADX one for other targets, is no error.
  fs::remove(folder.Path() / kAdifName);
  fs::remove(folder.Path() / kAdxName);
  fs::remove(folder.Path() / kListName);
  const TChildResult result = Convert(folder);
  if (!result.Exited(0)) {
    ADD_FAILURE() << "a clean conversion failed: " << result.How() << ": "
                  << result.Err.substr(0, 1000);
  }
  return conversions[key] = {folder.Outputs(), result.Out, result.Err};
}

TConversionFolder::TConversionFolder(std::string exportBytes,
                                     std::string exportName,
                                     std::string target)
    : exportBytes_(std::move(exportBytes)),
      exportName_(std::move(exportName)),
      target_(std::move(target)) {
  WriteFile(folder_ / exportName_, exportBytes_);
  Reset();
}

const TOutputs& TConversionFolder::Earlier() const {
  return target_ == kAdif ? kEarlierStandardOutputs : kEarlierOutputs;
}

const TConversion& TConversionFolder::Clean() const {
  return CleanConversion(exportBytes_, exportName_, target_);
}

// Keeps the export and nothing else, then writes the earlier outputs anew. A second export that a
// test put in the folder goes too and must be written again after each call.
void TConversionFolder::Reset() const {
  for (const std::string& name : Names()) {
    // Names has already listed the folder, so removing entries does not disturb the walk;
    // remove_all also takes a folder standing in an output's place.
    if (name != exportName_) fs::remove_all(folder_ / name);
  }
  WriteFile(folder_ / kAdifName, Earlier().Adif);
  WriteFile(folder_ / kListName, Earlier().List);
  if (target_ == kAdif) WriteFile(folder_ / kAdxName, Earlier().Adx);
}

TOutputs TConversionFolder::Outputs() const {
  return {ReadOutput(folder_ / kAdifName), ReadOutput(folder_ / kListName),
          ReadOutput(folder_ / kAdxName)};
}

std::vector<std::string> TConversionFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TConversionFolder::Leftovers() const {
  std::vector<std::string> leftovers;
  for (const std::string& name : Names()) {
    if (name.starts_with(".pelkonv-")) leftovers.push_back(name);
  }
  return leftovers;
}

TFaultLog::TFaultLog() {
  std::string pattern = "/tmp/pelkonv-faults-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a folder for the fault log";
  }
  folder_ = pattern;
  path_ = folder_ / "fault.log";
}

TFaultLog::~TFaultLog() {
  std::error_code error;
  fs::remove_all(folder_, error);
}

void TFaultLog::Clear() const { fs::remove(path_); }

std::vector<std::string> TFaultLog::Fired(const std::string& spec) const {
  std::vector<std::string> lines;
  if (!fs::exists(path_)) return lines;
  const std::string text = ReadFile(path_);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // The added space makes the whole spec match: names:1 does not pick up a line that begins
    // names:1+:delay. An empty spec takes each line.
    if (line.starts_with(spec + (spec.empty() ? "" : " "))) {
      lines.push_back(line);
    }
    start = end + 1;
  }
  return lines;
}

TChildOptions ConversionOptions(const TConversionFolder& folder,
                                const std::string& plan, const TFaultLog* log,
                                const fs::path& trace) {
  TChildOptions options{folder.Path(), {}, {}, {}, {}, {}};
  std::vector<std::string>& environment = options.Environment;
  // A fixed time for the ADIF target, so that runs can be compared byte for byte; ReproducerThen
  // repeats the value.
  if (folder.Target() == kAdif) {
    environment.push_back("SOURCE_DATE_EPOCH=1765800000");
  }
  if (!plan.empty()) environment.push_back("PELKONV_FAULT=" + plan);
  if (log != nullptr) {
    environment.push_back("PELKONV_FAULT_LOG=" + log->Path().string());
  }
  if (!trace.empty()) {
    environment.push_back("PELKONV_FAULT_TRACE=" + trace.string());
  }
  // Plain runs, CleanConversion's among them, go without the preloaded library.
  if (!plan.empty() || log != nullptr || !trace.empty()) {
    environment.push_back(std::string("LD_PRELOAD=") + PELKONV_INTERPOSER);
  }
  return options;
}

std::vector<std::string> ConversionArgs(const TConversionFolder& folder) {
  if (folder.Target() == kDx4win) return {folder.ExportName()};
  return {"--target", folder.Target(), folder.ExportName()};
}

const std::string& Cli() {
  static const std::string cli = PELKONV_CLI;
  return cli;
}

TChildResult Convert(const TConversionFolder& folder, const std::string& plan,
                     const TFaultLog* log) {
  // Cleared first, so that Fired afterwards tells of this run alone.
  if (log != nullptr) log->Clear();
  return RunChild(Cli(), ConversionArgs(folder),
                  ConversionOptions(folder, plan, log));
}

std::string Reproducer(const std::string& plan, const std::string& target) {
  return std::string("cd \"$(mktemp -d)\" && cp ") + PELKONV_SMALL_EXPORT +
         " eksport.txt && printf 'earlier ADIF\\r\\n' >eksport.adi && "
         "printf 'earlier list\\r\\n' >qsl_manager.txt && " +
         (target == kAdif ? "printf 'earlier ADX\\r\\n' >eksport.adx && "
                          : "") +
         ReproducerThen(plan, target);
}

std::string ReproducerThen(const std::string& plan,
                           const std::string& target) {
  // The semicolons let the exit code and the folder listing appear even when the conversion fails.
  return (target == kAdif ? "SOURCE_DATE_EPOCH=1765800000 " : "") +
         (plan.empty() ? std::string()
                       : "PELKONV_FAULT='" + plan +
                             "' LD_PRELOAD=" + PELKONV_INTERPOSER + " ") +
         PELKONV_CLI + (target == kAdif ? " --target adif" : "") +
         " eksport.txt; echo \"exit $?\"; ls -A";
}

// Empty plans are left out so that no stray comma appears: {"", "names:1+:delay"} gives
// names:1+:delay, and {"", ""} gives an empty string, for which ConversionOptions sets no
// PELKONV_FAULT.
std::string Plan(const std::vector<std::string>& plans) {
  std::string joined;
  for (const std::string& plan : plans) {
    if (plan.empty()) continue;
    if (!joined.empty()) joined += ',';
    joined += plan;
  }
  return joined;
}
